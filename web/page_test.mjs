// page_test.mjs SITE CHROMIUM ROSTER_READER: the page for every player, in
// headless Chromium (browser_rig.mjs): the terminal whole and centred in
// every window from a phone to a 4K screen and at 200 % zoom, typing on a
// touch screen, screen-reader mode and the keyboard, axe-core's WCAG A and
// AA rules, offline visits and installing the page, and the weight of a
// first visit. Screenshots of each window go to screenshots/.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  HINT, Player, SITE, closeBrowser, firstScreen, openBrowser, serve, signInAndQuit, throughIntroduction,
} from './browser_rig.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const AXE = fs.readFileSync(path.join(HERE, 'node_modules/axe-core/axe.min.js'), 'utf8');
const FIRST_VISIT_BUDGET = 250000;  // bytes, as sent compressed, to either game's first screen

let site;
before(async () => { site = await serve(); });
after(() => site.server.close());

// A browser window at 200 % zoom is half as many CSS pixels each way, each
// drawn with twice the device pixels.
const WINDOWS = [
  { name: 'phone-390x844-touch', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: 'phone-360x640-touch', viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, shot: false },
  { name: 'window-1366x768', viewport: { width: 1366, height: 768 } },
  { name: 'window-1920x1080', viewport: { width: 1920, height: 1080 } },
  { name: 'window-1366x768-zoom-200', viewport: { width: 683, height: 384 }, deviceScaleFactor: 2 },
  { name: 'window-1366x768-zoom-150', viewport: { width: 911, height: 512 }, deviceScaleFactor: 1.5, shot: false },
  { name: 'screen-3840x2160', viewport: { width: 3840, height: 2160 }, shot: false },
];

// terminalPlace: where the terminal's 80 columns and 25 lines are drawn,
// and what is beside them.
function terminalPlace(player) {
  return player.page.evaluate(() => {
    const box = (selector) => {
      const element = document.querySelector(selector);
      const rect = element && element.getBoundingClientRect();
      return rect && rect.width > 0 ? { left: rect.left, right: rect.right, top: rect.top, bottom: rect.bottom } : null;
    };
    const terminal = window.thalorianPage.terminal;
    return {
      screen: box('.xterm-screen'),
      room: box('#room'),
      scrollBar: box('.xterm .scrollbar.vertical'),
      size: [terminal.cols, terminal.rows],
      window: { width: document.documentElement.clientWidth, height: innerHeight },
      pageWidth: document.documentElement.scrollWidth,
    };
  });
}

describe('every window', () => {
  for (const { name, shot = true, ...window } of WINDOWS) {
    test(`${name}: 80 columns and 25 lines, whole and centred`, async () => {
      const context = await openBrowser(window);
      try {
        const player = await Player.at(context, site.url);
        await player.start('adventure');
        await player.waitFor('Please change to full screen mode.');
        await player.press('Space');
        await player.waitFor('Morvantide');
        await player.page.clock.runFor(500);  // the terminal takes its size
        const place = await terminalPlace(player);
        assert.deepEqual(place.size, [80, 25]);
        const { screen, room } = place;
        assert.ok(screen.left >= 0 && screen.right <= place.window.width, `the terminal is wider than the window: ${JSON.stringify(place)}`);
        assert.ok(screen.top >= 0 && screen.bottom <= place.window.height, `the terminal is taller than the window: ${JSON.stringify(place)}`);
        assert.ok(place.pageWidth <= place.window.width, 'the page scrolls sideways');
        assert.ok(Math.abs((screen.left - room.left) - (room.right - screen.right)) <= 16, `off-centre: ${JSON.stringify(place)}`);
        if (place.scrollBar) assert.ok(place.scrollBar.left >= screen.right - 0.5, `the scroll bar covers column 80: ${JSON.stringify(place)}`);
        if (shot) await player.shoot(`${name}.png`, 'page');
      } finally {
        await closeBrowser(context);
      }
    });
  }

  test('on a touch screen a tap brings up the keyboard, and the page gives any key and Enter', async () => {
    const context = await openBrowser(WINDOWS[0]);
    try {
      const player = await Player.at(context, site.url);
      await player.page.tap('[data-game=adventure]');
      player.seen = 0;
      await player.waitFor('Please change to full screen mode.');
      await player.page.tap('#status');  // the keyboard goes away
      await player.page.tap('#terminal');
      assert.ok(await player.page.evaluate(() => document.activeElement.classList.contains('xterm-helper-textarea')),
        'a tap on the terminal does not give it the keyboard');
      await player.page.tap('[data-key=any]');
      await player.waitFor('Morvantide');
      await player.page.tap('[data-key=any]');
      await player.waitFor('Prepare yourself');
      await player.page.tap('[data-key=any]');
      await player.waitFor('emerge victorious...');
      await player.page.tap('[data-key=any]');
      await player.waitFor('Press any key to continue . . .');
      await player.page.tap('[data-key=any]');
      await player.waitFor('Enter your name: ');
      // What an on-screen keyboard sends: text as input, not as key presses.
      await player.page.keyboard.insertText('Tobias Wren');
      await player.page.tap('[data-key=enter]');
      await player.waitFor('Immortal Found.');
      assert.ok(await player.page.evaluate(() => document.activeElement.classList.contains('xterm-helper-textarea')),
        'a key of the page took the keyboard away');
    } finally {
      await closeBrowser(context);
    }
  });
});

// axeViolations: what axe-core finds against WCAG 2.x levels A and AA; its
// timers run on the page's clock, which the test runs for it.
async function axeViolations(player) {
  await player.page.evaluate(AXE);
  await player.page.evaluate(() => {
    window.axeFound = null;
    const rules = { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] } };
    window.axe.run(document, rules).then((found) => {
      window.axeFound = found.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
    });
  });
  await player.until(() => player.page.evaluate(() => window.axeFound !== null), 'axe-core\'s answer');
  return player.page.evaluate(() => window.axeFound);
}

// contrast: the contrast ratio of an element's text with the background
// it is drawn on.
function contrast(player, selector) {
  return player.page.evaluate((selector) => {
    const element = [...document.querySelectorAll(selector)].pop();
    const rgb = (color) => color.match(/[\d.]+/g).slice(0, 3).map(Number);
    const luminance = (color) => {
      const [r, g, b] = rgb(color).map((c) => {
        const s = c / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    let back = element;
    while (back && /rgba\(0, 0, 0, 0\)|transparent/.test(getComputedStyle(back).backgroundColor)) back = back.parentElement;
    const [a, b] = [luminance(getComputedStyle(element).color), luminance(getComputedStyle(back || document.body).backgroundColor)];
    return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
  }, selector);
}

// focusTrail: what Tab reaches, one press at a time, from where it is.
async function focusTrail(player, presses, key = 'Tab') {
  const trail = [];
  for (let press = 0; press < presses; ++press) {
    await player.press(key);
    trail.push(await player.page.evaluate(() => {
      const at = document.activeElement;
      if (at.classList.contains('xterm-helper-textarea')) return 'terminal';
      if (at.tagName === 'SUMMARY') return at.parentElement.id;
      return at.id || at.dataset.game || at.dataset.key || at.outerHTML.slice(0, 80);
    }));
  }
  return trail;
}

describe('screen readers and the keyboard', () => {
  let context;
  let player;
  before(async () => {
    context = await openBrowser({ viewport: { width: 1366, height: 768 } });
    player = await Player.at(context, site.url);
  });
  after(() => closeBrowser(context));

  test('the page, before, during and after a game, breaks no WCAG A or AA rule', async () => {
    assert.deepEqual(await axeViolations(player), []);
    await player.openSaves();
    await player.start('duel');
    await player.until(() => player.page.locator('#duel-setup').isVisible(), 'the duel\'s rosters');
    assert.deepEqual(await axeViolations(player), []);
    await player.page.click('#duel-cancel');
    await player.start('adventure');
    await player.waitFor('Please change to full screen mode.');
    await player.waitFor(HINT);
    assert.deepEqual(await axeViolations(player), []);
    // axe leaves disabled controls and the terminal's dim text to the eye.
    assert.ok(await contrast(player, '[data-game=duel]:disabled') >= 4.5, 'a disabled button is too faint');
    assert.match(await player.page.locator('.xterm-rows .xterm-dim').last().textContent(), /press a key/);
    assert.ok(await contrast(player, '.xterm-rows .xterm-dim') >= 4.5, 'the hint is too faint');
    await player.press('Space');
    await player.waitFor('Morvantide');
  });

  test('Escape, then Tab or Shift-Tab, leaves the terminal; every control is reached', async () => {
    await player.page.focus('.xterm-helper-textarea');
    await player.press('Escape');
    assert.deepEqual(await focusTrail(player, 1), ['saves']);
    await player.page.focus('.xterm-helper-textarea');
    await player.press('Escape');
    assert.deepEqual(await focusTrail(player, 1, 'Shift+Tab'), ['screen-reader']);
    // Tab alone is the game's while it runs.
    await player.page.focus('.xterm-helper-textarea');
    assert.deepEqual(await focusTrail(player, 1), ['terminal']);
    await player.page.keyboard.press('Control+C');
    await player.ended();
    // Between games, Tab goes through every control, the saved games' too.
    await player.openSaves();
    await player.page.focus('#again');
    const trail = await focusTrail(player, 22);
    const controls = await player.page.evaluate(() => [...document.querySelectorAll('button, input, summary')]
      .filter((c) => c.checkVisibility() && !c.disabled).length);
    for (const control of ['adventure', 'duel', 'screen-reader', 'terminal', 'saves']) assert.ok(trail.includes(control), `${control} is never reached: ${trail}`);
    assert.ok(new Set(trail).size >= controls, `not every control is reached: ${trail}`);
    await player.page.focus('[data-load="player1.dat"]');
    const pressed = async () => {
      await player.press('Enter');
      await player.page.clock.runFor(100);  // the button's click comes on the page's clock
    };
    const [chooser] = await Promise.all([player.page.waitForEvent('filechooser'), pressed()]);
    assert.ok(chooser, 'the load button does not open a file');
  });

  test('screen-reader mode, once chosen, puts the game\'s text in the accessibility tree', async () => {
    await player.page.check('#screen-reader');
    await player.page.reload();
    assert.ok(await player.page.isChecked('#screen-reader'), 'the choice was forgotten');
    await player.start('adventure');
    await player.waitFor('Please change to full screen mode.');
    await player.page.clock.runFor(1000);
    const session = await context.newCDPSession(player.page);
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const names = nodes.map((node) => (node.name && node.name.value) || '').join('\n');
    assert.match(names, /Please change to full screen mode\./);
    // Each new line is said aloud, after every clearing of the screen, and
    // the pictures' strokes are not.
    const said = () => player.page.locator('#spoken').evaluate((region) => [...region.children].map((line) => line.textContent));
    assert.deepEqual(await said(), ['Please change to full screen mode.']);
    await player.press('Space');
    await player.waitFor('Morvantide');
    await player.page.clock.runFor(1000);
    assert.deepEqual(await said(), ['Morvantide']);
    await player.press('Space');
    await player.waitFor('Prepare yourself for an adventure of epic proportions...');
    assert.deepEqual(await said(), ['Welcome to Thalorian the Console Adventure.  Prepare yourself for an adventure of epic proportions...']);
    assert.deepEqual(await axeViolations(player), []);
    await player.page.uncheck('#screen-reader');
  });
});

describe('offline and installed', () => {
  let copy;
  let copySite;
  before(async () => {
    // A site of its own, which the test changes as a new version would.
    copy = fs.mkdtempSync(path.join(os.tmpdir(), 'thalorian-site-'));
    fs.cpSync(SITE, copy, { recursive: true });
    copySite = await serve(copy);
  });
  after(() => {
    copySite.server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  });

  test('a page once played is kept: a reload offline plays, and a changed site replaces it', async () => {
    const context = await openBrowser();
    try {
      const player = await Player.at(context, copySite.url);
      await throughIntroduction(player);
      await signInAndQuit(player, 'Tobias Wren');
      await player.page.evaluate(() => navigator.serviceWorker.ready);
      await player.page.reload();  // the worker now serves the page
      assert.ok(await player.page.evaluate(() => navigator.serviceWorker.controller !== null), 'no worker keeps the page');
      await context.setOffline(true);
      await player.page.reload();
      await throughIntroduction(player);
      assert.match(await signInAndQuit(player, 'Tobias Wren'), /^The game has ended\. Your immortals are kept/);
      await context.setOffline(false);
      // A new version of the site: the worker takes it once the old page is gone.
      const page = path.join(copy, 'index.html');
      fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<h1>Thalorian</h1>', '<h1>Thalorian, again</h1>'));
      execFileSync(process.execPath, [path.join(HERE, 'offline_files.mjs'), path.join(HERE, 'service_worker.js'), copy]);
      await player.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        const next = registration.installing || registration.waiting;
        if (next && next.state !== 'installed') await new Promise((done) => next.addEventListener('statechange', () => next.state === 'installed' && done()));
      });
      await player.page.close();
      const later = await Player.at(context, copySite.url);
      await later.page.reload();
      assert.equal(await later.page.locator('h1').textContent(), 'Thalorian, again');
    } finally {
      await closeBrowser(context);
    }
  });

  test('the page can be installed as an app, with its manifest and icon', async () => {
    const context = await openBrowser();
    try {
      const player = await Player.at(context, site.url);
      const session = await context.newCDPSession(player.page);
      const manifest = await session.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      assert.equal(JSON.parse(manifest.data).name, 'Thalorian');
      await player.start('adventure');
      await player.waitFor('Please change to full screen mode.');
      await player.page.evaluate(() => navigator.serviceWorker.ready);
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    } finally {
      await closeBrowser(context);
    }
  });
});

describe('a first visit', () => {
  for (const game of ['adventure', 'duel']) {
    test(`fetches at most ${FIRST_VISIT_BUDGET} bytes to the ${game}'s first screen`, async () => {
      const { bytes, ms } = await firstScreen(site.url, game);
      console.log(`# ${game}: ${bytes} bytes, ${Math.round(ms)} ms to the first screen`);
      assert.ok(bytes <= FIRST_VISIT_BUDGET, `${bytes} bytes`);
    });
  }
});

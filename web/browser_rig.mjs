// What the browser tests share: the site served as a static host serves
// it, a browser of its own per test with the page's clock stopped at a
// fixed moment (so that the dice are fixed) and run forward by the test,
// never slept through, and a player who types into the page's terminal and
// reads its screen. Screenshots go to `screenshots/` beside the site.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serveSite } from './serve.mjs';

export const [SITE, CHROMIUM, ROSTER_READER] = process.argv.slice(2);
export const SHOTS = path.join(path.dirname(path.resolve(SITE)), 'screenshots');
const START = new Date('2031-03-14T09:00:00Z');
const STOPPED_AFTER_MS = 60000;
export const STEP_MS = 250;  // the clock runs forward this much between looks at the screen
const PATIENCE = 2000;       // looks before a wait gives up: minutes of the game's time
export const HINT = '(press a key)';
const CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// The line that lets a test read the page's terminal (window.thalorianPage),
// added to the page only where a test serves it: the published page has no
// such hook.
const TERMINAL_HOOK = '\nwindow.thalorianPage = { terminal };  // for the browser tests alone\n';
let testSite = null;  // the site with the hook, made once per run

// withTerminalHook: `folder`'s page, with the hook added.
function withTerminalHook(folder) {
  const pageFile = path.join(folder, 'page.js');
  const text = fs.readFileSync(pageFile, 'utf8');
  if (!text.endsWith(TERMINAL_HOOK)) fs.writeFileSync(pageFile, text + TERMINAL_HOOK);
  return folder;
}

// testCopy: a copy of the site beside its screenshots, with the hook.
function testCopy() {
  if (testSite === null) {
    testSite = fs.mkdtempSync(path.join(os.tmpdir(), 'thalorian-tested-site-'));
    fs.cpSync(SITE, testSite, { recursive: true });
    process.on('exit', () => fs.rmSync(testSite, { recursive: true, force: true }));
  }
  return withTerminalHook(testSite);
}

// serve: the site (a copy of it; or `folder`, which a test made its own) on
// a free port of 127.0.0.1, until `after` closes it.
export async function serve(folder = null) {
  fs.mkdirSync(SHOTS, { recursive: true });
  return serveSite(folder === null ? testCopy() : withTerminalHook(folder), 0);
}

// openBrowser: a browser of its own, with a new empty profile and the
// page's clock stopped at START. `blockSiteData` sets the browser's own
// setting that keeps no data for any site; `options` go to the context
// (window size, touch, zoom).
export async function openBrowser({ blockSiteData = false, clock = true, ...options } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'thalorian-chromium-'));
  if (blockSiteData) {
    fs.mkdirSync(path.join(profile, 'Default'));
    const preferences = { profile: { default_content_setting_values: { cookies: 2 } } };
    fs.writeFileSync(path.join(profile, 'Default', 'Preferences'), JSON.stringify(preferences));
  }
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS, acceptDownloads: true, ...options,
  });
  if (clock) {
    // The fake clock runs from START as soon as it is installed: it stops a
    // moment later, at a time no slow machine has passed yet.
    await context.clock.install({ time: START });
    await context.clock.pauseAt(new Date(START.getTime() + STOPPED_AFTER_MS));
  }
  context.profile = profile;
  return context;
}

export async function closeBrowser(context) {
  await context.close();
  fs.rmSync(context.profile, { recursive: true, force: true, maxRetries: 5 });
}

// A player at one tab: types, reads the screen, waits as the game's time runs.
export class Player {
  constructor(page) {
    this.page = page;
    this.seen = 0;  // how much of the screen's text the waits have passed
    this.errors = [];  // what the page left unhandled
  }

  static async at(context, url) {
    const page = await context.newPage();
    const player = new Player(page);
    page.on('pageerror', (error) => player.errors.push(error));
    await page.goto(url);
    return player;
  }

  // screen: every line the terminal holds, scrolled off or not.
  screen() {
    return this.page.evaluate(() => {
      const buffer = window.thalorianPage.terminal.buffer.active;
      let text = '';
      for (let i = 0; i < buffer.length; ++i) {
        const next = buffer.getLine(i + 1);
        const wraps = next !== undefined && next.isWrapped;  // a long line goes on below
        text += buffer.getLine(i).translateToString(!wraps) + (wraps ? '' : '\n');
      }
      return text.replace(/\n+$/, '');
    });
  }

  status() {
    return this.page.locator('#status').textContent();
  }

  // waitFor: run the clock until `text` shows up after what was seen already.
  async waitFor(text) {
    for (let look = 0; look < PATIENCE; ++look) {
      const screen = await this.screen();
      const at = screen.indexOf(text, this.seen);
      if (at >= 0) {
        this.seen = at + text.length;
        return screen;
      }
      await this.page.clock.runFor(STEP_MS);
    }
    assert.fail(`"${text}" never came; the screen ends:\n${(await this.screen()).slice(-600)}`);
  }

  // until: run the clock until `check` holds.
  async until(check, what) {
    for (let look = 0; look < PATIENCE; ++look) {
      if (await check()) return;
      await this.page.clock.runFor(STEP_MS);
    }
    assert.fail(`${what} never came; the screen ends:\n${(await this.screen()).slice(-600)}`);
  }

  // ended: run the clock until the page says the game is over.
  async ended() {
    await this.until(() => this.page.locator('#again').isVisible(), 'the end of the game');
    return this.status();
  }

  async start(game) {
    await this.page.click(`[data-game=${game}]`);
    this.seen = 0;
  }

  type(text) {
    return this.page.keyboard.type(text);
  }

  press(key) {
    return this.page.keyboard.press(key);
  }

  async shoot(name, what = '#terminal') {
    await this.page.clock.runFor(100);  // the terminal draws on its next frames
    const shot = path.join(SHOTS, name);
    if (what === 'page') await this.page.screenshot({ path: shot });
    else await this.page.locator(what).screenshot({ path: shot });
  }

  // savesDone: run the clock until the saved games' line has its answer.
  async savesDone() {
    const saves = this.page.locator('#saves-status');
    await this.until(async () => !(await saves.textContent()).endsWith('...'), 'the saved games\' answer');
    return saves.textContent();
  }

  async openSaves() {
    await this.page.locator('#saves').evaluate((details) => { details.open = true; });
  }

  // download: a saved file as the page's button hands it over.
  async download(name) {
    await this.openSaves();
    const [file] = await Promise.all([this.page.waitForEvent('download'), this.page.click(`[data-download="${name}"]`)]);
    return fs.readFileSync(await file.path());
  }

  // choose: the file the player picks in the chooser that `button` opens.
  async choose(button, name, bytes) {
    const [chooser] = await Promise.all([this.page.waitForEvent('filechooser'), this.page.click(button)]);
    await chooser.setFiles({ name, mimeType: 'application/octet-stream', buffer: bytes });
  }

  // tryLoad: a file given to the page's load button; the page's answer.
  async tryLoad(name, bytes, fileName = name) {
    await this.openSaves();
    await this.choose(`[data-load="${name}"]`, fileName, bytes);
    return this.savesDone();
  }

  // load: a file given to the page's load button; resolves once it is in.
  async load(name, bytes) {
    assert.match(await this.tryLoad(name, bytes), new RegExp(`loaded as ${name}`));
  }
}

// readRoster: the records of a roster file as the terminal edition reads
// them, or null when it refuses the file.
export function readRoster(bytes) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'thalorian-roster-')), 'roster.dat');
  fs.writeFileSync(file, bytes);
  return JSON.parse(execFileSync(ROSTER_READER, [file], { encoding: 'latin1' }));
}

// rosterText: a roster file's text, with its running tamper check.
export function rosterText(records) {
  let total = 0;
  let text = '';
  for (const r of records) {
    const numbers = [r.maxHealth, r.health, r.attack, r.defense, r.speed, r.age, r.alignment, r.kills, r.alive];
    total = (total + r.maxHealth + r.health + r.attack + r.defense + r.speed + r.kills + r.alive) | 0;
    text += [r.name, r.nickname, ...numbers, total].join('\n') + '\n';
  }
  return Buffer.from(text);
}

const immortal = (name, nickname, maxHealth, health, attack, defense, speed, kills) =>
  ({ name, nickname, maxHealth, health, attack, defense, speed, age: 100, alignment: 0, kills, alive: 1 });
export const HERO = immortal('Hero', 'Hero', 100000, 100000, 1000, 1000, 5, 3);
export const WEAKLING = immortal('Weak Ling', 'Weakling', 1, 1, 1, 10, 1, 2);

// throughIntroduction: from the start of the adventure to its name prompt,
// each key pressed where the story waits for one.
export async function throughIntroduction(player) {
  await player.start('adventure');
  await player.waitFor('Please change to full screen mode.');
  await player.press('Space');
  await player.waitFor('Morvantide');
  await player.press('Space');
  await throughRest(player);
}

// throughRest: from the title's key to the name prompt.
export async function throughRest(player) {
  await player.waitFor('Prepare yourself for an adventure of epic proportions...');
  await player.press('Space');
  await player.waitFor('emerge victorious...');
  await player.press('Space');
  await player.waitFor('Press any key to continue . . .');
  await player.press('Space');
  await player.waitFor('Enter your name: ');
}

// signInAndQuit: from the name prompt, an immortal of the roster signed in
// and the game quit, which saves it.
export async function signInAndQuit(player, name) {
  await player.type(`${name}\n`);
  await player.waitFor('Immortal Found.');
  await player.press('Space');
  await player.waitFor('Destination: ');
  await player.type('q\n');
  return player.ended();
}

// duelToTheEnd: from the duel's opening to its end: both players sign in,
// stab, take heads, and press a key wherever the battle waits silently.
export async function duelToTheEnd(player, first, second, shot = null) {
  await player.waitFor('Prepare to battle.');
  await player.press('Space');
  await player.press('Enter');
  await player.waitFor('Player 1 enter your name: ');
  await player.type(`${first}\n`);
  await player.waitFor('Immortal Found.');
  await player.press('Space');
  await player.press('Enter');
  await player.waitFor('Player 2 enter your name: ');
  await player.type(`${second}\n`);
  await player.waitFor('Immortal Found.');
  await player.press('Space');
  await fightToTheEnd(player, shot);
}

// fightToTheEnd: both players stab, take heads, and press a key wherever
// the battle waits silently (where the hint comes), until the game ends.
async function fightToTheEnd(player, shot) {
  let fought = false;
  for (let move = 0; move < 200 && !(await player.page.locator('#again').isVisible()); ++move) {
    const screen = (await player.screen()).slice(player.seen);
    if (/4\. Run Away$/.test(screen)) {
      if (!fought && shot) await player.shoot(shot);
      fought = true;
      await player.type('1\n');
    } else if (/\(Y\/N\): $/.test(screen)) {
      await player.type('y\n');
    } else if (screen.endsWith(HINT)) {
      await player.press('Space');
    } else {
      await player.page.clock.runFor(STEP_MS);
      continue;
    }
    player.seen += screen.length;
  }
  assert.ok(fought, 'no fight was seen');
}

// firstScreen: a visit to `url` in a fresh browser that picks `game` as soon as the
// page can take the click: the bytes fetched (as sent, compressed) and the
// milliseconds from the navigation to the game's first screen: its first
// text, or for the duel of a new browser, the rosters it asks for.
export async function firstScreen(url, game) {
  const context = await openBrowser({ clock: false });
  try {
    await context.addInitScript((picked) => {
      document.addEventListener('DOMContentLoaded', () => document.querySelector(`[data-game=${picked}]`).click());
      const look = () => {
        const page = window.thalorianPage;
        const text = page && page.terminal.buffer.active.getLine(0).translateToString(true) !== '';
        const panel = document.getElementById('duel-setup');
        if (text || (panel && !panel.hidden)) {
          window.firstText = performance.now();
          return;
        }
        requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }, game);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.firstText !== undefined);
    return await page.evaluate(() => {
      const fetched = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .filter((entry) => entry.responseEnd <= window.firstText);
      return { bytes: fetched.reduce((sum, entry) => sum + entry.transferSize, 0), ms: window.firstText };
    });
  } finally {
    await closeBrowser(context);
  }
}

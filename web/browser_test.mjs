// browser_test.mjs SITE CHROMIUM ROSTER_READER: the browser edition played
// in headless Chromium, as a player plays it: keys typed into the page's
// terminal, the screen read from the terminal's buffer, the page's clock
// stopped at a fixed moment (so that the dice are fixed) and run forward
// by the test, never slept through. Screenshots go beside SITE.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serveSite } from './serve.mjs';

const [SITE, CHROMIUM, ROSTER_READER] = process.argv.slice(2);
const SHOTS = path.join(path.dirname(path.resolve(SITE)), 'screenshots');
const START = new Date('2031-03-14T09:00:00Z');
const STOPPED_AFTER_MS = 60000;
const STEP_MS = 250;         // the clock runs forward this much between looks at the screen
const PATIENCE = 2000;       // looks before a wait gives up: minutes of the game's time
const HINT = '(press a key)';
const CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

let site;
before(async () => {
  site = await serveSite(SITE);
  fs.mkdirSync(SHOTS, { recursive: true });
});
after(() => site.server.close());

// openBrowser: a browser of its own, with a new empty profile and the
// page's clock stopped at START.
async function openBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'thalorian-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS, acceptDownloads: true,
  });
  // The fake clock runs from START as soon as it is installed: it stops a
  // moment later, at a time no slow machine has passed yet.
  await context.clock.install({ time: START });
  await context.clock.pauseAt(new Date(START.getTime() + STOPPED_AFTER_MS));
  context.profile = profile;
  return context;
}

async function closeBrowser(context) {
  await context.close();
  fs.rmSync(context.profile, { recursive: true, force: true, maxRetries: 5 });
}

// A player at one tab: types, reads the screen, waits as the game's time runs.
class Player {
  constructor(page) {
    this.page = page;
    this.seen = 0;  // how much of the screen's text the waits have passed
  }

  static async at(context) {
    const page = await context.newPage();
    page.on('pageerror', (error) => { throw error; });
    await page.goto(site.url);
    return new Player(page);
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

  // ended: run the clock until the page says the game is over.
  async ended() {
    for (let look = 0; look < PATIENCE; ++look) {
      if (await this.page.locator('#again').isVisible()) return this.status();
      await this.page.clock.runFor(STEP_MS);
    }
    assert.fail(`the game never ended; the screen ends:\n${(await this.screen()).slice(-600)}`);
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

  async shoot(name) {
    await this.page.clock.runFor(100);  // the terminal draws on its next frames
    await this.page.locator('#terminal').screenshot({ path: path.join(SHOTS, name) });
  }

  // download: a saved file as the page's button hands it over.
  async download(name) {
    const [file] = await Promise.all([this.page.waitForEvent('download'), this.page.click(`[data-download="${name}"]`)]);
    return fs.readFileSync(await file.path());
  }

  // load: a file given to the page's load button; resolves once it is in.
  async load(name, bytes) {
    const saves = this.page.locator('#saves-status');
    await this.page.setInputFiles(`[data-load="${name}"]`, { name, mimeType: 'application/octet-stream', buffer: bytes });
    for (let look = 0; look < PATIENCE && (await saves.textContent()).endsWith('...'); ++look) {
      await this.page.clock.runFor(STEP_MS);
    }
    assert.match(await saves.textContent(), new RegExp(`loaded as ${name}`));
  }
}

// readRoster: the records of a roster file as the terminal edition reads
// them, or null when it refuses the file.
function readRoster(bytes) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'thalorian-roster-')), 'roster.dat');
  fs.writeFileSync(file, bytes);
  return JSON.parse(execFileSync(ROSTER_READER, [file], { encoding: 'latin1' }));
}

// rosterText: a roster file's text, with its running tamper check.
function rosterText(records) {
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
const HERO = immortal('Hero', 'Hero', 100000, 100000, 1000, 1000, 5, 3);
const WEAKLING = immortal('Weak Ling', 'Weakling', 1, 1, 1, 10, 1, 2);

// throughIntroduction: from the start of the adventure to its name prompt,
// each key pressed where the story waits for one.
async function throughIntroduction(player) {
  await player.start('adventure');
  await player.waitFor('Please change to full screen mode.');
  await player.press('Space');
  await player.waitFor('Morvantide');
  await player.press('Space');
  await throughRest(player);
}

// throughRest: from the title's key to the name prompt.
async function throughRest(player) {
  await player.waitFor('Prepare yourself for an adventure of epic proportions...');
  await player.press('Space');
  await player.waitFor('emerge victorious...');
  await player.press('Space');
  await player.waitFor('Press any key to continue . . .');
  await player.press('Space');
  await player.waitFor('Enter your name: ');
}

describe('a browser that refuses storage', () => {
  test('says so before the game starts, and the game still plays', async () => {
    const context = await openBrowser();
    try {
      await context.addInitScript(() => {
        IDBFactory.prototype.open = () => {
          throw new DOMException('The user denied permission to access the database.', 'SecurityError');
        };
      });
      const player = await Player.at(context);
      await player.start('adventure');
      await player.waitFor('Please change to full screen mode.');
      assert.match(await player.status(), /^This browser refuses to keep saved games \(.*denied permission.*\)/);
    } finally {
      await closeBrowser(context);
    }
  });
});

describe('the adventure', () => {
  let context;
  let player;
  before(async () => {
    context = await openBrowser();
    player = await Player.at(context);
  });
  after(() => closeBrowser(context));

  test('a new immortal is made by typing, then quit and saved', async () => {
    await player.start('adventure');
    await player.waitFor('Please change to full screen mode.');
    await player.press('Space');
    await player.waitFor('Morvantide');
    await player.shoot('title.png');
    await player.press('Space');
    await player.waitFor('Prepare yourself for an adventure of epic proportions...');
    await player.press('Space');
    await player.waitFor('emerge victorious...');
    await player.press('Space');
    // A key pressed while the closing words are said waits for the pause
    // prompt, which takes it unseen; the name prompt follows by itself.
    await player.waitFor('Remember Thalorian... ');
    await player.press('k');
    await player.waitFor('Press any key to continue . . .\nEnter your name: ');
    await player.type('Nobody\n');
    await player.waitFor('Would you like to create a new player?(Y/N): ');
    await player.type('y\n');
    await player.waitFor('Enter character name: ');
    await player.type('New Mam');
    await player.press('Backspace');
    await player.type('n\n');
    await player.waitFor('Enter nickname: ');
    assert.match(await player.screen(), /\nEnter character name: New Man\nEnter nickname: $/);
    await player.type('Newt\n');
    await player.waitFor('Enter age: ');
    await player.type('120\n');
    await player.waitFor('Generating Immortal...');
    await player.press('Space');
    await player.waitFor('Destination: ');
    await player.type('q\n');
    assert.equal(await player.ended(), 'The game has ended. Your immortals are kept in this browser.');
  });

  test('after a reload the same immortal signs in', async () => {
    await player.page.reload();
    await throughIntroduction(player);
    await player.type('New Man\n');
    await player.waitFor('Immortal Found.');
    await player.press('Space');
    await player.waitFor('Destination: ');
    await player.type('q\n');
    assert.match(await player.ended(), /^The game has ended\./);
  });

  test('the downloaded roster is the terminal edition\'s; a tampered one is refused and kept', async () => {
    const roster = readRoster(await player.download('immortals.dat'));
    assert.equal(roster.length, 12);
    assert.deepEqual([roster[11].name, roster[11].nickname, roster[11].age, roster[11].alive], ['New Man', 'Newt', 120, 1]);

    const tampered = Buffer.from(rosterText([HERO, WEAKLING]).toString().replace('\n1000\n', '\n1001\n'));
    await player.load('immortals.dat', tampered);
    await player.start('adventure');
    await player.waitFor('You have cheated. Goodbye.');
    assert.match(await player.ended(), /^The game has ended\./);
    assert.deepEqual(await player.download('immortals.dat'), tampered);
  });

  test('a hint appears at a silent key wait and is gone after the key', async () => {
    await player.load('immortals.dat', rosterText([HERO, WEAKLING]));
    await player.start('adventure');
    await player.waitFor('Please change to full screen mode.');
    await player.page.clock.runFor(2500);
    assert.ok(!(await player.screen()).includes(HINT));
    await player.waitFor(HINT);
    assert.match(await player.screen(), /full screen mode\.\n\(press a key\)$/);
    await player.press('Space');
    await player.waitFor('Morvantide');
    assert.ok(!(await player.screen()).includes(HINT));
    await player.press('Space');
    await player.page.close();
  });

  test('a second tab on the same roster is told the game is open elsewhere', async () => {
    const first = await Player.at(context);
    await first.start('adventure');
    await first.waitFor('Please change to full screen mode.');
    const second = await Player.at(context);
    await second.start('adventure');
    await second.waitFor('thalorian: immortals.dat is in use by another game');
    assert.equal(await second.ended(), 'This game is already open in another tab. Finish it there, then start it again here.');
    // The first tab plays on and saves as ever.
    await first.press('Space');
    await first.waitFor('Morvantide');
    await first.press('Space');
    await throughRest(first);
    await first.type('Hero\n');
    await first.waitFor('Immortal Found.');
    await first.press('Space');
    await first.waitFor('Destination: ');
    await first.type('q\n');
    assert.equal(await first.ended(), 'The game has ended. Your immortals are kept in this browser.');
    assert.deepEqual(readRoster(await first.download('immortals.dat')).map((r) => r.name), ['Hero', 'Weak Ling']);
  });
});

describe('the duel', () => {
  let context;
  before(async () => { context = await openBrowser(); });
  after(() => closeBrowser(context));

  test('a duel is fought to a beheading and both player files are saved', async () => {
    const player = await Player.at(context);
    await player.load('player1.dat', rosterText([HERO]));
    await player.load('player2.dat', rosterText([WEAKLING]));
    await player.start('duel');
    await player.waitFor('Prepare to battle.');
    await player.press('Space');
    await player.press('Enter');
    await player.waitFor('Player 1 enter your name: ');
    await player.type('Hero\n');
    await player.waitFor('Immortal Found.');
    await player.press('Space');
    await player.press('Enter');
    await player.waitFor('Player 2 enter your name: ');
    await player.type('Weak Ling\n');
    await player.waitFor('Immortal Found.');
    await player.press('Space');
    await fightToTheEnd(player);
    assert.match(await player.screen(), /You cut off Weakling's head\./);
    assert.equal(await player.ended(), 'The game has ended. Your immortals are kept in this browser.');
    const first = readRoster(await player.download('player1.dat'));
    const second = readRoster(await player.download('player2.dat'));
    assert.deepEqual([first[0].name, first[0].kills, first[0].alive], ['Hero', 4, 1]);
    assert.deepEqual([second[0].name, second[0].alive], ['Weak Ling', 0]);
  });
});

// fightToTheEnd: both players stab, take heads, and press a key wherever
// the battle waits silently (where the hint comes), until the game ends.
async function fightToTheEnd(player) {
  let shot = false;
  for (let move = 0; move < 200 && !(await player.page.locator('#again').isVisible()); ++move) {
    const screen = (await player.screen()).slice(player.seen);
    if (/4\. Run Away$/.test(screen)) {
      if (!shot) await player.shoot('fight.png');
      shot = true;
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
  assert.ok(shot, 'no fight was seen');
}

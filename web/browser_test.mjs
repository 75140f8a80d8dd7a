// browser_test.mjs SITE CHROMIUM ROSTER_READER: the browser edition played
// in headless Chromium, as a player plays it (browser_rig.mjs): new
// immortals and duels saved and read back, and nothing lost: not to a
// browser that keeps no site data, a save storage refuses, a page left
// mid-game, a damaged file loaded over a good roster, a copy with Ctrl-C,
// or a stray key after the last screen.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  HERO, HINT, Player, WEAKLING, closeBrowser, duelToTheEnd, openBrowser, readRoster, rosterText, serve,
  signInAndQuit, throughIntroduction, throughRest,
} from './browser_rig.mjs';

let site;
before(async () => { site = await serve(); });
after(() => site.server.close());

// downloadsOf: the files the page hands over while `action` runs.
async function downloadsOf(player, count, action) {
  const files = [];
  const arrived = new Promise((done) => player.page.on('download', async (file) => {
    files.push({ name: file.suggestedFilename(), bytes: fs.readFileSync(await file.path()) });
    if (files.length === count) done();
  }));
  const result = await action();
  await arrived;
  return { result, files: Object.fromEntries(files.map((file) => [file.name, file.bytes])) };
}

// keepInStorage: a file changed where the browser keeps it, past the page's
// checks, as a hand in the browser's storage would (the saves folder's
// database, one record per file).
function keepInStorage(player, path, bytes) {
  return player.page.evaluate(([path, bytes]) => new Promise((done, failed) => {
    const opened = indexedDB.open(path.slice(0, path.lastIndexOf('/')));
    opened.onerror = () => failed(opened.error);
    opened.onsuccess = () => {
      const store = opened.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const file = { timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(bytes) };
      store.put(file, path).onsuccess = () => done();
    };
  }), [path, [...bytes]]);
}

// The page's words for a browser that keeps nothing, and none of the
// browser's own error words.
function assertSaysNothingIsKept(status) {
  assert.match(status, /nothing can be kept in this browser/i);
  assert.doesNotMatch(status, /Error|denied|undefined/);
}

describe('a browser that keeps no site data', () => {
  let context;
  before(async () => { context = await openBrowser({ blockSiteData: true }); });
  after(() => closeBrowser(context));

  test('the adventure plays, says so, and hands over its roster when it saves', async () => {
    const player = await Player.at(context, site.url);
    await throughIntroduction(player);
    assertSaysNothingIsKept(await player.status());
    const { result, files } = await downloadsOf(player, 1, () => signInAndQuit(player, 'Tobias Wren'));
    await player.waitFor('File could not be opened.');
    assert.match(result, /could not be kept in this browser.*immortals\.dat is downloaded/);
    assert.equal(readRoster(files['immortals.dat']).length, 11);
    // The roster goes on for the rest of the visit: the same immortal signs in.
    await throughIntroduction(player);
    await downloadsOf(player, 1, () => signInAndQuit(player, 'Tobias Wren'));
    assert.deepEqual(player.errors, []);
  });

  test('the duel plays with rosters given for this visit, and hands over both files', async () => {
    const player = await Player.at(context, site.url);
    await player.start('duel');
    await player.choose('[data-roster="player1.dat"] [data-choice=file]', 'hero.dat', rosterText([HERO]));
    await player.until(async () => /Player 1 has a roster/.test(await player.page.locator('#duel-status').textContent()), 'player 1\'s roster');
    await player.page.click('[data-roster="player2.dat"] [data-choice=built-in]');
    await player.until(async () => /Both players are ready/.test(await player.page.locator('#duel-status').textContent()), 'both rosters');
    await player.page.click('#duel-start');
    const { files } = await downloadsOf(player, 2, () => duelToTheEnd(player, 'Hero', 'Rupert Ashgrove'));
    assert.equal(readRoster(files['player1.dat'])[0].kills, 4);
    assert.equal(readRoster(files['player2.dat']).length, 11);
    assert.deepEqual(player.errors, []);
  });
});

describe('a browser whose storage throws', () => {
  test('says so in plain words before the game starts, and the game still plays', async () => {
    const context = await openBrowser();
    try {
      await context.addInitScript(() => {
        IDBFactory.prototype.open = () => {
          throw new DOMException('The user denied permission to access the database.', 'SecurityError');
        };
      });
      const player = await Player.at(context, site.url);
      await player.start('adventure');
      await player.waitFor('Please change to full screen mode.');
      assertSaysNothingIsKept(await player.status());
      await player.press('Space');
      await player.waitFor('Morvantide');
      assert.deepEqual(player.errors, []);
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
    player = await Player.at(context, site.url);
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
    assert.match(await signInAndQuit(player, 'New Man'), /^The game has ended\./);
  });

  test('while a game runs, the page says it saves at the end and asks before it is left', async () => {
    await player.start('adventure');
    await player.waitFor('Please change to full screen mode.');
    assert.match(await player.status(), /saves when it ends/);
    const asked = new Promise((answer) => player.page.once('dialog', async (dialog) => {
      await dialog.dismiss();  // the player stays
      answer(dialog.type());
    }));
    await player.page.close({ runBeforeUnload: true });
    assert.equal(await asked, 'beforeunload');
    await player.press('Space');
    await player.waitFor('Morvantide');
    await player.press('Space');
    await throughRest(player);
    await signInAndQuit(player, 'New Man');
    // Over, the game lets the page go without a word.
    player.page.once('dialog', () => assert.fail('asked after the game had ended'));
    await player.page.reload();
  });

  test('a damaged file is refused with its reason and replaces nothing', async () => {
    const good = await player.download('immortals.dat');
    const roster = rosterText([HERO, WEAKLING]);
    const damaged = [
      ['tampered.dat', Buffer.from(roster.toString().replace('\n1000\n', '\n1001\n'))],
      ['cut.dat', roster.subarray(0, roster.length - 30)],
      ['picture.png', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13])],
    ];
    for (const [name, bytes] of damaged) {
      assert.match(await player.tryLoad('immortals.dat', bytes, name),
        new RegExp(`^${name} was not loaded, as the game refuses it: .*; immortals\\.dat is as it was\\.$`));
      assert.deepEqual(await player.download('immortals.dat'), good, name);
    }
  });

  test('a file loaded over a roster keeps that roster, which can be restored', async () => {
    const good = await player.download('immortals.dat');
    const other = rosterText([HERO, WEAKLING]);
    assert.match(await player.tryLoad('immortals.dat', other), /loaded as immortals\.dat: 2 immortals\. The roster it replaced is kept/);
    assert.deepEqual(await player.download('immortals.dat'), other);
    await player.page.click('[data-restore="immortals.dat"]');
    assert.match(await player.savesDone(), /The previous immortals\.dat is back/);
    assert.deepEqual(await player.download('immortals.dat'), good);
    // The restore can be undone in turn.
    await player.page.click('[data-restore="immortals.dat"]');
    await player.savesDone();
    assert.deepEqual(await player.download('immortals.dat'), other);
  });

  test('a tampered roster in storage is refused by the game and kept', async () => {
    const tampered = Buffer.from(rosterText([HERO, WEAKLING]).toString().replace('\n1000\n', '\n1001\n'));
    await keepInStorage(player, '/thalorian/immortals.dat', tampered);
    await player.start('adventure');
    await player.waitFor('You have cheated. Goodbye.');
    assert.match(await player.ended(), /^The game has ended\./);
    assert.deepEqual(await player.download('immortals.dat'), tampered);
  });

  test('the last screen stays through stray keys, until Play again itself is pressed', async () => {
    const last = await player.screen();
    assert.notEqual(await player.page.evaluate(() => document.activeElement.id), 'again');
    for (const key of ['Space', 'Enter', 'a', 'Escape']) await player.press(key);
    await player.page.clock.runFor(1000);
    assert.equal(await player.screen(), last);
    await player.page.focus('#again');
    await player.press('Space');
    await player.page.clock.runFor(1000);
    assert.equal(await player.screen(), last);
    await player.press('Enter');
    player.seen = 0;
    await player.waitFor('You have cheated. Goodbye.');
    // A fresh screen: what the game found in the roster, then its words.
    assert.match(await player.screen(), /^thalorian: refused immortals\.dat: [^\n]+\nYou have cheated\. Goodbye\./);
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
  });

  test('Ctrl-C copies the text selected, and without a selection ends the game', async () => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.url });
    await player.page.evaluate(() => window.thalorianPage.terminal.selectAll());
    await player.press('Control+C');
    const copied = await player.page.evaluate(() => navigator.clipboard.readText());
    assert.match(copied, /Please change to full screen mode\./);
    assert.ok(!(await player.page.locator('#again').isVisible()), 'the copy ended the game');
    await player.page.evaluate(() => window.thalorianPage.terminal.clearSelection());
    await player.press('Control+C');
    assert.match(await player.ended(), /^Interrupted: the game ended without saving/);
    await player.page.close();
  });

  test('a save that storage refuses is handed over as a file at once', async () => {
    const tab = await Player.at(context, site.url);
    await throughIntroduction(tab);
    await tab.type('Hero\n');
    await tab.waitFor('Immortal Found.');
    await tab.press('Space');
    await tab.waitFor('Destination: ');
    await tab.page.evaluate(() => {
      IDBDatabase.prototype.transaction = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    const { result, files } = await downloadsOf(tab, 1, async () => {
      await tab.type('q\n');
      return tab.ended();
    });
    await tab.waitFor('File could not be opened.');
    assert.match(result, /could not be kept in this browser.*immortals\.dat is downloaded/);
    assert.deepEqual(readRoster(files['immortals.dat']).map((r) => r.name), ['Hero', 'Weak Ling']);
    await tab.page.close();
  });

  test('a second tab on the same roster is told the game is open elsewhere', async () => {
    const first = await Player.at(context, site.url);
    await first.start('adventure');
    await first.waitFor('Please change to full screen mode.');
    const second = await Player.at(context, site.url);
    await second.start('adventure');
    await second.waitFor('thalorian: immortals.dat is in use by another game');
    assert.equal(await second.ended(), 'This game is already open in another tab. Finish it there, then start it again here.');
    // The first tab plays on and saves as ever.
    await first.press('Space');
    await first.waitFor('Morvantide');
    await first.press('Space');
    await throughRest(first);
    assert.equal(await signInAndQuit(first, 'Hero'), 'The game has ended. Your immortals are kept in this browser.');
    assert.deepEqual(readRoster(await first.download('immortals.dat')).map((r) => r.name), ['Hero', 'Weak Ling']);
  });
});

describe('the duel', () => {
  let context;
  before(async () => { context = await openBrowser(); });
  after(() => closeBrowser(context));

  test('a first visit is told what the duel needs and offered rosters for both players', async () => {
    const player = await Player.at(context, site.url);
    await player.start('duel');
    const panel = player.page.locator('#duel-setup');
    await player.until(() => panel.isVisible(), 'the duel\'s rosters');
    assert.match(await panel.textContent(), /Player 1: no roster yet .*Player 2: no roster yet/s);
    assert.equal(await player.screen(), '', 'the duel started without rosters');
    await player.page.click('[data-roster="player1.dat"] [data-choice=adventure]');
    await player.until(async () => /No adventure roster/.test(await panel.textContent()), 'the answer');
    await player.page.click('[data-roster="player1.dat"] [data-choice=built-in]');
    await player.choose('[data-roster="player2.dat"] [data-choice=file]', 'weakling.dat', rosterText([WEAKLING]));
    await player.until(async () => /Both players are ready/.test(await panel.textContent()), 'both rosters');
    assert.match(await panel.textContent(), /ready, player1\.dat with 11 immortals.*ready, player2\.dat with 1 immortals/s);
    await player.page.click('#duel-start');
    assert.ok(!(await panel.isVisible()));
    await duelToTheEnd(player, 'Tobias Wren', 'Weak Ling');
    assert.equal(await player.ended(), 'The game has ended. Your immortals are kept in this browser.');
    assert.deepEqual(readRoster(await player.download('player2.dat'))[0].alive, 0);
    await player.page.close();
  });

  test('a duel is fought to a beheading and both player files are saved', async () => {
    const player = await Player.at(context, site.url);
    await player.load('player1.dat', rosterText([HERO]));
    await player.load('player2.dat', rosterText([WEAKLING]));
    await player.start('duel');
    await duelToTheEnd(player, 'Hero', 'Weak Ling', 'fight.png');
    assert.match(await player.screen(), /You cut off Weakling's head\./);
    assert.equal(await player.ended(), 'The game has ended. Your immortals are kept in this browser.');
    const first = readRoster(await player.download('player1.dat'));
    const second = readRoster(await player.download('player2.dat'));
    assert.deepEqual([first[0].name, first[0].kills, first[0].alive], ['Hero', 4, 1]);
    assert.deepEqual([second[0].name, second[0].alive], ['Weak Ling', 0]);
  });
});

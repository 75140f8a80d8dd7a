// The page: the terminal, the choice of game, the end of each game, and the
// rosters that the page moves in and out of the browser's storage
// (saves.js). Each game is a fresh module instance whose keys, screen and
// saves the GameHost serves; it is fetched only when first played.
import { Terminal } from './xterm.js';
import { GameHost } from './game_host.js';
import { GAMES, fetchAhead, startGame } from './games.js';
import * as saves from './saves.js';
import { keepFitted, likelyFontSize } from './terminal_fit.js';
import { keepKeysForThePage, touchKeys } from './page_keys.js';
import { DuelSetup } from './duel_setup.js';
import { Spoken } from './spoken.js';
import { keepForOffline, keepForOfflineSoon } from './offline.js';

const room = document.getElementById('room');
const terminal = new Terminal({
  cols: 80,
  rows: 25,
  convertEol: true,
  scrollback: 1000,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
  fontSize: likelyFontSize(room),
  // The dim hint, like every text, stands out at least 4.5:1.
  minimumContrastRatio: 4.5,
  theme: { background: '#000000', foreground: '#c0c0c0' },
});
terminal.open(document.getElementById('terminal'));
terminal.textarea.setAttribute('aria-describedby', 'how');

const status = document.getElementById('status');
const again = document.getElementById('again');
const gameButtons = document.querySelectorAll('[data-game]');
let host = null;   // the game now running, or the last one
let lastGame = null;

const playing = () => host !== null && !host.over;
const spoken = new Spoken(document.getElementById('spoken'));
function typeIntoGame(keys) {
  if (!playing()) return;
  spoken.typedByPlayer(keys);
  host.type(keys);
}
terminal.onData(typeIntoGame);
keepKeysForThePage(terminal, playing);
touchKeys(terminal, room, typeIntoGame);
keepFitted(terminal, room);
keepForOfflineSoon();
saves.wakeStorage([saves.ADVENTURE_FOLDER, saves.DUEL_FOLDER]);

// A game that ends after waiting ends inside a promise: the way out of
// the game, exit(), is no error of the page.
window.addEventListener('unhandledrejection', (event) => {
  if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
});

// A game saves when it ends, as at a terminal: leaving before then would
// lose it, so the browser asks first.
window.addEventListener('beforeunload', (event) => {
  if (!playing()) return;
  event.preventDefault();
  event.returnValue = '';
});

function say(text) {
  status.textContent = text;
}

// Screen reader mode: the terminal's text in the page's accessibility tree,
// each new line announced; remembered where the browser lets the page.
const readerMode = document.getElementById('screen-reader');
function useReaderMode(on) {
  terminal.options.screenReaderMode = on;
  spoken.setOn(on);
  document.body.classList.toggle('reader', on);
}
readerMode.checked = remembered('screen-reader') === 'on';
useReaderMode(readerMode.checked);
readerMode.addEventListener('change', () => {
  useReaderMode(readerMode.checked);
  remember('screen-reader', readerMode.checked ? 'on' : 'off');
});

function remembered(key) {
  try {
    return localStorage.getItem(`thalorian.${key}`);
  } catch {
    return null;  // a browser that keeps nothing for this page
  }
}

function remember(key, value) {
  try {
    localStorage.setItem(`thalorian.${key}`, value);
  } catch {
    // forgotten after this visit
  }
}

// Rosters when the browser keeps nothing for this page: what the player
// loaded or a game saved stays for this visit, and each game finds it.
let storageRefused = false;
const visitRosters = new Map();

const FOLDERS = {
  'immortals.dat': saves.ADVENTURE_FOLDER,
  'player1.dat': saves.DUEL_FOLDER,
  'player2.dat': saves.DUEL_FOLDER,
};

const NO_SITE_DATA = 'this browser keeps no data for this page (its settings block site data)';
const NOTHING_KEPT = `Nothing can be kept in this browser: ${NO_SITE_DATA}. You can play, and when a game `
  + 'saves, the page hands you its roster as a file to keep.';

// savedRoster: a roster as storage (or this visit) holds it, or null.
async function savedRoster(name) {
  try {
    return await saves.readSaved(FOLDERS[name], name);
  } catch (error) {
    if (!(error instanceof saves.StorageRefused)) throw error;
    storageRefused = true;
    return visitRosters.get(name) || null;
  }
}

// putRoster: a roster the game has read put in place of a player's own;
// resolves to the words that say how many immortals it holds, and where.
async function putRoster(name, bytes) {
  try {
    const immortals = await saves.replaceSaved(FOLDERS[name], name, bytes);
    return `${immortals} immortals`;
  } catch (error) {
    if (!(error instanceof saves.StorageRefused)) throw error;
    storageRefused = true;
    const immortals = await saves.checkRoster(bytes);
    visitRosters.set(name, bytes);
    return `${immortals} immortals, for this visit only: ${NO_SITE_DATA}`;
  }
}

// chooseFile: a file the player picks, or null.
function chooseFile() {
  return new Promise((chosen) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.hidden = true;
    const done = (file) => {
      input.remove();
      chosen(file);
    };
    input.addEventListener('change', () => done(input.files[0] || null));
    input.addEventListener('cancel', () => done(null));
    document.body.append(input);
    input.click();
  });
}

// offerSaves: saves that never reached storage, handed to the player as
// files at once, with a button each to have them again.
const offer = document.getElementById('offer');
function offerSaves(files) {
  offer.replaceChildren();
  for (const [name, bytes] of files) {
    if (storageRefused) visitRosters.set(name, bytes);
    saves.download(name, bytes);
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = `Download ${name} again`;
    button.addEventListener('click', () => saves.download(name, bytes));
    offer.append(button);
  }
  const names = [...files.keys()].join(' and ');
  return `This game could not be kept in this browser, so the page hands it to you: ${names} `
    + `${files.size > 1 ? 'are' : 'is'} downloaded as a file. Load it here, or into the terminal edition, to play on.`;
}

// endingWords: what the page says when a game is over.
function endingWords(game, code, how) {
  if (how === 'interrupted') return 'Interrupted: the game ended without saving, as Ctrl-C ends it at a terminal.';
  if (game.refusedInUse) return 'This game is already open in another tab. Finish it there, then start it again here.';
  if (code !== 0 && game.saves.size > 0) return offerSaves(game.saves);
  const kept = game.stored ? ' Your immortals are kept in this browser.' : '';
  if (code === 0) return 'The game has ended.' + kept;
  return 'The game has stopped; its last words are above.' + kept;
}

const PLAYING_WORDS = 'The game saves when it ends: leaving or reloading the page before then loses this game.';

function setPlaying(on) {
  for (const button of gameButtons) button.disabled = on;
  again.hidden = on;
}

// run: one game, from a fresh module to its end. The last screen stays
// until the player starts another game himself.
async function run(name) {
  if (playing()) return;
  const game = GAMES[name];
  lastGame = name;
  setPlaying(true);
  offer.replaceChildren();
  say('Loading the game...');
  terminal.reset();
  spoken.clear();
  terminal.focus();
  const thisGame = new GameHost(terminal, [game.folder], {
    savesLoaded(refused, fs) {
      if (refused) storageRefused = true;
      say(storageRefused ? `${NOTHING_KEPT} ${PLAYING_WORDS}` : PLAYING_WORDS);
      if (storageRefused) for (const [file, bytes] of visitRosters) if (FOLDERS[file] === game.folder) fs.writeFile(file, bytes);
    },
    firstText: keepForOffline,
    wrote: (bytes) => spoken.heard(bytes),
    waiting: () => spoken.waiting(),
    ended(code, how) {
      say(endingWords(thisGame, code, how));
      setPlaying(false);
    },
  });
  host = thisGame;
  try {
    await startGame(name, {
      page: thisGame,
      stdout: (byte) => thisGame.write(byte),
      stderr: (byte) => thisGame.write(byte),
      onExit: (code) => thisGame.finish(code, 'exit'),
      onAbort: () => thisGame.finish(134, 'abort'),
      print() {},
      printErr() {},
    });
  } catch (error) {
    if (!thisGame.over) {
      thisGame.finish(1, 'abort');
      say(`The game could not be loaded: ${error.message}. Reload the page to try again.`);
    }
  }
}

// The duel first makes sure that each player has a roster.
const duelSetup = new DuelSetup(document.getElementById('duel-setup'), {
  async found(name) {
    const bytes = await savedRoster(name);
    if (!bytes) return null;
    try {
      return await saves.checkRoster(bytes);
    } catch {
      return null;
    }
  },
  builtIn: () => saves.builtInRoster(),
  file: async () => {
    const file = await chooseFile();
    return file && new Uint8Array(await file.arrayBuffer());
  },
  async adventure() {
    const bytes = await savedRoster('immortals.dat');
    if (!bytes) throw new Error('No adventure roster is kept in this browser yet: play the adventure first, or pick another.');
    return bytes;
  },
  put: putRoster,
}, () => run('duel'));

async function start(name) {
  if (playing()) return;
  if (name !== 'duel') return run(name);
  say('');
  try {
    return await duelSetup.open();
  } catch (error) {
    say(`The duel could not be prepared: ${error.message}.`);
    return null;
  }
}

for (const button of gameButtons) {
  button.addEventListener('click', () => start(button.dataset.game));
  // A pointer on the way to a game, or the focus on it, fetches it ahead.
  for (const intent of ['pointerenter', 'pointerdown', 'focus']) {
    button.addEventListener(intent, () => fetchAhead(button.dataset.game), { once: true });
  }
}
// Play again takes a click or Enter, never a stray Space.
again.addEventListener('click', () => start(lastGame));
for (const type of ['keydown', 'keyup']) {
  again.addEventListener(type, (event) => {
    if (event.key === ' ') event.preventDefault();
  });
}

// The saved games' buttons: each says how it went on the line below them.
const savesStatus = document.getElementById('saves-status');

async function act(what, action) {
  savesStatus.textContent = `${what}...`;
  try {
    savesStatus.textContent = (await action()) || '';
  } catch (error) {
    savesStatus.textContent = `${what}: ${error.message}.`;
  }
}

function onEach(selector, key, words, action) {
  for (const button of document.querySelectorAll(selector)) {
    const name = button.dataset[key];
    button.addEventListener('click', () => act(words(name), () => action(name)));
  }
}

onEach('[data-download]', 'download', (name) => `Downloading ${name}`, async (name) => {
  const bytes = await savedRoster(name);
  if (!bytes) return `No ${name} is kept in this browser yet.`;
  saves.download(name, bytes);
  return `${name} downloaded.`;
});

onEach('[data-load]', 'load', (name) => `Loading ${name}`, async (name) => {
  const file = await chooseFile();
  if (!file) return '';
  try {
    const held = await putRoster(name, new Uint8Array(await file.arrayBuffer()));
    return `${file.name} loaded as ${name}: ${held}. The roster it replaced is kept: restore it if you change your mind.`;
  } catch (error) {
    if (error instanceof saves.RosterRefused) return `${file.name} was not loaded, as ${error.message}; ${name} is as it was.`;
    throw error;
  }
});

onEach('[data-from-adventure]', 'fromAdventure', (name) => `Copying the adventure's roster to ${name}`, async (name) => {
  const bytes = await savedRoster('immortals.dat');
  if (!bytes) return 'No adventure roster is kept in this browser yet.';
  const held = await putRoster(name, bytes);
  return `The adventure's roster is now ${name}: ${held}.`;
});

onEach('[data-restore]', 'restore', (name) => `Restoring the previous ${name}`, async (name) => {
  try {
    await saves.restorePrevious(FOLDERS[name], name);
  } catch (error) {
    if (error instanceof saves.StorageRefused) return `Nothing to restore: ${NO_SITE_DATA}.`;
    throw error;
  }
  return `The previous ${name} is back; the one it replaced is now the previous one.`;
});

terminal.focus();

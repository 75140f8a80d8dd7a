// The page: the terminal, the choice of game, the end of each game, and the
// buttons that move rosters (saves.js). Each game is a fresh module
// instance whose keys, screen and saves the GameHost serves.
import { Terminal } from './xterm.js';
import createAdventure from './thalorian.js';
import createDuel from './thalorian_duel.js';
import { GameHost } from './game_host.js';
import * as saves from './saves.js';

const GAMES = {
  adventure: { create: createAdventure, wasm: 'thalorian.wasm', folder: saves.ADVENTURE_FOLDER },
  duel: { create: createDuel, wasm: 'thalorian_duel.wasm', folder: saves.DUEL_FOLDER },
};
// Both games come with the page, so that a loaded page plays on offline.
for (const game of Object.values(GAMES)) {
  game.binary = fetch(game.wasm).then((answer) => {
    if (!answer.ok) throw new Error(`${game.wasm}: ${answer.status}`);
    return answer.arrayBuffer();
  });
}

const terminal = new Terminal({
  cols: 80,
  rows: 25,
  convertEol: true,
  scrollback: 1000,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
  fontSize: 16,
  theme: { background: '#000000', foreground: '#c0c0c0' },
});
terminal.open(document.getElementById('terminal'));
window.thalorianPage = { terminal };  // where a test reads the screen

const status = document.getElementById('status');
const again = document.getElementById('again');
const gameButtons = document.querySelectorAll('[data-game]');
let host = null;   // the game now running, or the last one
let lastGame = null;

terminal.onData((data) => host && host.type(data));

// A game that ends after waiting ends inside a promise: the way out of
// the game, exit(), is no error of the page.
window.addEventListener('unhandledrejection', (event) => {
  if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
});

function say(text) {
  status.textContent = text;
}

function setPlaying(playing) {
  for (const button of gameButtons) button.disabled = playing;
  again.hidden = playing;
}

// endingWords: what the page says when a game is over.
function endingWords(game, status, how) {
  if (how === 'interrupted') return 'Interrupted: the game ended without saving, as Ctrl-C ends it at a terminal.';
  if (game.refusedInUse) return 'This game is already open in another tab. Finish it there, then start it again here.';
  const kept = game.stored ? ' Your immortals are kept in this browser.' : '';
  if (status === 0) return 'The game has ended.' + kept;
  return 'The game has stopped; its last words are above.' + kept;
}

async function start(name) {
  if (host && !host.over) return;
  const game = GAMES[name];
  lastGame = name;
  setPlaying(true);
  say('');
  terminal.reset();
  terminal.focus();
  const thisGame = new GameHost(terminal, [game.folder], {
    savesLoaded(refused) {
      if (refused) say(`This browser refuses to keep saved games (${refused}): you can play, but nothing can be saved.`);
    },
    ended(code, how) {
      say(endingWords(thisGame, code, how));
      setPlaying(false);
      again.focus();
    },
  });
  host = thisGame;
  try {
    await game.create({
      page: thisGame,
      wasmBinary: await game.binary,
      stdout: (byte) => thisGame.write(byte),
      stderr: (byte) => thisGame.write(byte),
      onExit: (code) => thisGame.finish(code, 'exit'),
      onAbort: () => thisGame.finish(134, 'abort'),
      print() {},
      printErr() {},
    });
  } catch (error) {
    if (!thisGame.over) thisGame.finish(1, 'abort');
  }
}

for (const button of gameButtons) button.addEventListener('click', () => start(button.dataset.game));
again.addEventListener('click', () => start(lastGame));

// Moving rosters: each button says how it went on the line below them.
const savesStatus = document.getElementById('saves-status');

async function act(what, action) {
  savesStatus.textContent = `${what}...`;
  try {
    savesStatus.textContent = (await action()) || '';
  } catch (error) {
    savesStatus.textContent = `${what}: ${error.message}.`;
  }
}

const FILES = {
  'immortals.dat': saves.ADVENTURE_FOLDER,
  'player1.dat': saves.DUEL_FOLDER,
  'player2.dat': saves.DUEL_FOLDER,
};

for (const button of document.querySelectorAll('[data-download]')) {
  const name = button.dataset.download;
  button.addEventListener('click', () => act(`Downloading ${name}`, async () => {
    const bytes = await saves.readSaved(GAMES.duel, FILES[name], name);
    if (!bytes) return `No ${name} is kept in this browser yet.`;
    saves.download(name, bytes);
    return `${name} downloaded.`;
  }));
}

for (const input of document.querySelectorAll('[data-load]')) {
  const name = input.dataset.load;
  input.addEventListener('change', () => act(`Loading ${name}`, async () => {
    const file = input.files[0];
    input.value = '';
    if (!file) return '';
    await saves.writeSaved(GAMES.duel, FILES[name], name, new Uint8Array(await file.arrayBuffer()));
    return `${file.name} loaded as ${name}.`;
  }));
}

for (const button of document.querySelectorAll('[data-from-adventure]')) {
  const name = button.dataset.fromAdventure;
  button.addEventListener('click', () => act(`Copying the adventure's roster to ${name}`, async () => {
    const bytes = await saves.readSaved(GAMES.duel, saves.ADVENTURE_FOLDER, 'immortals.dat');
    if (!bytes) return 'No adventure roster is kept in this browser yet.';
    await saves.writeSaved(GAMES.duel, saves.DUEL_FOLDER, name, bytes);
    return `The adventure's roster is now ${name}.`;
  }));
}

terminal.focus();

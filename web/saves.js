// The page's work on rosters in the browser's storage: the same bytes as
// the terminal edition's files, so that a roster goes from one edition to
// the other and back. A file from outside is first read by the game's own
// reader, and put in place only when the game would play it; the roster it
// replaces is kept as the previous one, which the player can restore. Each
// task opens the saves folders as storage holds them, through a game module
// that is never started.
import { holdLock, savedFileLock } from './game_host.js';
import { anyLoadedGame, startGame } from './games.js';

export { ADVENTURE_FOLDER, DUEL_FOLDER } from './games.js';
// PREVIOUS_FOLDER: the roster each file held before the page last replaced it.
const PREVIOUS_FOLDER = '/thalorian_previous';
const CANDIDATE = '/tmp/candidate.dat';  // a file being judged, in the module's own memory
const ROSTER_REFUSED = -1;               // the game's answers of web/page_rosters.h
const ROSTER_UNREADABLE = -2;

// StorageRefused: the browser keeps nothing for this site.
export class StorageRefused extends Error {
  constructor(why) {
    super('this browser keeps no saved games for this page');
    this.why = why;
  }
}

// RosterRefused: a file the game would not play, and why.
export class RosterRefused extends Error {}

// openModule: a game module, never started, with the saves folders laid
// out from storage.
async function openModule(folders) {
  let refused = '';
  let files = null;
  const page = { savesFolders: folders, savesLoaded: (why, fs) => { refused = why; files = fs; } };
  const module = await startGame(anyLoadedGame(), { noInitialRun: true, page, print() {}, printErr() {} });
  if (refused) throw new StorageRefused(refused);
  return { module, fs: files };
}

function readIfThere(fs, path) {
  try {
    return fs.readFile(path);
  } catch {
    return null;
  }
}

// putFile: a file written so that storage takes it: dated after the one it
// replaces.
function putFile(fs, path, bytes) {
  let when = Date.now();
  try {
    when = Math.max(when, fs.stat(path).mtime.getTime() + 1);
  } catch {
    // a new file
  }
  fs.writeFile(path, bytes);
  fs.utime(path, when, when);
}

function store(fs) {
  return new Promise((done, failed) => fs.syncfs(false, (refused) => {
    if (refused) failed(new StorageRefused(String(refused)));
    else done();
  }));
}

// immortalsIn: how many immortals the game reads from `bytes`; a
// RosterRefused error when it would refuse them.
function immortalsIn(module, bytes) {
  module.FS.writeFile(CANDIDATE, bytes);
  const found = module.ccall('RosterFileImmortals', 'number', ['string'], [CANDIDATE]);
  module.FS.unlink(CANDIDATE);
  if (found === ROSTER_REFUSED) {
    throw new RosterRefused('the game refuses it: it was changed by hand, cut short or damaged, or it is no roster file');
  }
  if (found === ROSTER_UNREADABLE) throw new RosterRefused('it cannot be read');
  return found;
}

// wakeStorage: open each saves folder's database once, so that the first
// game, which waits for it before its first word, finds it made. A browser
// that keeps nothing for the page says so to the game itself.
export function wakeStorage(folders) {
  for (const folder of folders) {
    try {
      const opening = indexedDB.open(folder);
      opening.onsuccess = () => opening.result.close();
      opening.onerror = (event) => event.preventDefault();
    } catch {
      // told to the player when a game starts
    }
  }
}

// judgingModule: a game module that only judges files: no saves folder.
function judgingModule() {
  const page = { savesFolders: [] };
  return startGame(anyLoadedGame(), { noInitialRun: true, page, print() {}, printErr() {} });
}

// checkRoster: how many immortals the game reads from `bytes`; a
// RosterRefused error when it would refuse them.
export async function checkRoster(bytes) {
  return immortalsIn(await judgingModule(), bytes);
}

// readSaved: a saved file's bytes, or null when storage holds none.
export async function readSaved(folder, name) {
  const { fs } = await openModule([folder]);
  return readIfThere(fs, name);
}

// The page's own changes to storage, one at a time in every tab: each
// writes back a whole saves folder, which would drop the file another had
// just put there.
const PAGE_WORK_LOCK = 'thalorian:page-work';
let pageWork = Promise.resolve();

function oneAtATime(task) {
  const turn = pageWork.then(() => acrossTabs(task));
  pageWork = turn.catch(() => {});
  return turn;
}

// acrossTabs: `task` while no other tab's page changes storage; at once in
// a browser that has no locks, or refuses them.
function acrossTabs(task) {
  if (!navigator.locks) return task();
  let ran = false;
  return navigator.locks.request(PAGE_WORK_LOCK, () => {
    ran = true;
    return task();
  }).catch((error) => {
    if (ran) throw error;
    return task();
  });
}

// withFileHeld: `task` on the saves folders while no game holds the file.
function withFileHeld(folder, name, task) {
  return oneAtATime(() => changeHeldFile(folder, name, task));
}

async function changeHeldFile(folder, name, task) {
  const release = await holdLock(savedFileLock(folder + '/' + name));
  if (!release) throw new Error(`${name} is in use by a game in this or another tab`);
  try {
    const opened = await openModule([folder, PREVIOUS_FOLDER]);
    const result = await task(opened, `${folder}/${name}`, `${PREVIOUS_FOLDER}/${name}`);
    await store(opened.fs);
    return result;
  } finally {
    release();
  }
}

// replaceSaved: `bytes` in place of a saved file once the game has read
// them; the file they replace becomes the previous one. Resolves to the
// number of immortals they hold.
export function replaceSaved(folder, name, bytes) {
  return withFileHeld(folder, name, ({ module, fs }, path, previous) => {
    const immortals = immortalsIn(module, bytes);
    const old = readIfThere(fs, path);
    if (old !== null) putFile(fs, previous, old);
    putFile(fs, path, bytes);
    return immortals;
  });
}

// restorePrevious: the previous roster back in place of the file, which
// becomes the previous one in turn, so that a restore can be undone.
export function restorePrevious(folder, name) {
  return withFileHeld(folder, name, ({ fs }, path, previous) => {
    const kept = readIfThere(fs, previous);
    if (kept === null) throw new Error(`no previous ${name} is kept in this browser`);
    const now = readIfThere(fs, path);
    if (now !== null) putFile(fs, previous, now);
    putFile(fs, path, kept);
  });
}

// builtInRoster: the roster a new adventure starts with, as a file's bytes.
export async function builtInRoster() {
  const module = await judgingModule();
  if (module.ccall('WriteBuiltInRoster', 'number', ['string'], [CANDIDATE]) !== 0) {
    throw new Error('the built-in immortals could not be written');
  }
  return module.FS.readFile(CANDIDATE);
}

// download: hand the player a file under its own name.
export function download(name, bytes) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// The page's buttons that move rosters in and out of the browser's storage:
// the same bytes as the terminal edition's files, so that a roster goes
// from one edition to the other and back. Each opens the saves folders as
// storage holds them, through a game module that is never started.
import { holdLock, savedFileLock } from './game_host.js';

export const ADVENTURE_FOLDER = '/thalorian';
export const DUEL_FOLDER = '/thalorian_duel';

// openFolder: one saves folder, fresh from storage.
async function openFolder(game, folder) {
  let fs = null;
  let refused = '';
  const page = { savesFolders: [folder], savesLoaded: (why, files) => { refused = why; fs = files; } };
  await game.create({ noInitialRun: true, wasmBinary: await game.binary, page, print() {}, printErr() {} });
  if (refused) throw new Error(`this browser refuses to keep saved games (${refused})`);
  return fs;
}

// readSaved: a saved file's bytes, or null when storage holds none.
export async function readSaved(game, folder, name) {
  const fs = await openFolder(game, folder);
  try {
    return fs.readFile(name);
  } catch {
    return null;
  }
}

// writeSaved: a file put in place of a saved one, while no game holds it;
// dated after the one it replaces, or storage would not take it.
export async function writeSaved(game, folder, name, bytes) {
  const release = await holdLock(savedFileLock(folder + '/' + name));
  if (!release) throw new Error(`${name} is in use by a game in this or another tab`);
  try {
    const fs = await openFolder(game, folder);
    let when = Date.now();
    try {
      when = Math.max(when, fs.stat(name).mtime.getTime() + 1);
    } catch {
      // a new file
    }
    fs.writeFile(name, bytes);
    fs.utime(name, when, when);
    const refused = await new Promise((done) => fs.syncfs(false, done));
    if (refused) throw new Error(`the browser's storage refused it (${refused})`);
  } finally {
    release();
  }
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

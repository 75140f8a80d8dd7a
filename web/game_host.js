// What a game running in the page sees of it (the game's Module.page): the
// keys typed into the terminal, the screen, the locks
// that keep its saved files to this tab, and its saves folder in the
// browser's storage. toolkit/page_bridge_web.cpp is the game's side.

const INTERRUPT = 0x03;  // Ctrl-C, which ends a game at a terminal too

// savedFileLock: the name that holds one saved file against other tabs.
export function savedFileLock(path) {
  return 'thalorian:' + path;
}

// holdLock: the lock of that name for as long as the game runs; null when
// another tab holds it. A browser without locks, or one that refuses them
// to this site (as it does when it keeps no site data), lets every game
// play: with no storage there is no file for two tabs to share.
export function holdLock(name) {
  if (!navigator.locks) return Promise.resolve(() => {});
  return new Promise((answer) => {
    let held = false;
    navigator.locks.request(name, { ifAvailable: true }, (lock) => {
      if (!lock) return answer(null);
      held = true;
      return new Promise((release) => answer(release));
    }).catch(() => held || answer(() => {}));
  });
}

export class GameHost {
  // terminal: the page's xterm; savesFolders: the game's folder first;
  // events: savesLoaded(refused, fs), firstText(), wrote(bytes), waiting(),
  // ended(status, how).
  constructor(terminal, savesFolders, events) {
    this.terminal = terminal;
    this.savesFolders = savesFolders;
    this.events = events;
    this.typed = [];         // bytes typed and not yet read by the game
    this.waiting = null;     // the game's read waiting for a byte
    this.screen = [];        // bytes the game wrote, not yet on the terminal
    this.releases = [];      // the locks on the game's saved files
    this.refusedInUse = false;
    this.stored = false;     // a save reached the browser's storage
    this.saves = new Map();  // each file's last save, by name, until it is stored
    this.over = false;
    this.shown = false;      // the game's first text is on the screen
    this.encoder = new TextEncoder();
  }

  // type: keys pressed in the terminal, kept until the game reads them.
  type(text) {
    if (this.over) return;
    for (const byte of this.encoder.encode(text)) {
      if (byte === INTERRUPT) return this.interrupt();
      this.typed.push(byte);
    }
    if (this.waiting && this.typed.length) this.waiting(this.typed.shift());
  }

  // nextByte: the next byte typed, or -1 when none comes in time (a
  // negative time waits for ever).
  nextByte(milliseconds) {
    this.flush();
    if (!this.typed.length) this.events.waiting();
    if (this.typed.length) return Promise.resolve(this.typed.shift());
    return new Promise((resolve) => {
      let timer = null;
      const answer = (byte) => {
        this.waiting = null;
        if (timer !== null) clearTimeout(timer);
        resolve(byte);
      };
      if (milliseconds >= 0) timer = setTimeout(() => this.over || answer(-1), milliseconds);
      this.waiting = answer;
    });
  }

  // sleep: a pause in the story; a game that was interrupted never wakes.
  sleep(milliseconds) {
    this.flush();
    return new Promise((wake) => setTimeout(() => this.over || wake(), milliseconds));
  }

  // write: one byte of the game's output; the terminal gets them in runs.
  write(byte) {
    if (byte === null || this.over) return;
    if (this.screen.length === 0) queueMicrotask(() => this.flush());
    this.screen.push(byte);
  }

  flush() {
    if (this.screen.length === 0) return;
    const bytes = Uint8Array.from(this.screen);
    this.terminal.write(bytes);
    this.events.wrote(bytes);
    this.screen = [];
    if (!this.shown) this.events.firstText();
    this.shown = true;
  }

  async holdSavedFile(folder, path) {
    const absolute = path.startsWith('/') ? path : folder.replace(/\/$/, '') + '/' + path;
    const release = await holdLock(savedFileLock(absolute));
    if (!release) {
      this.refusedInUse = true;
      return false;
    }
    this.releases.push(release);
    return true;
  }

  releaseSavedFiles() {
    for (const release of this.releases) release();
    this.releases = [];
  }

  // storeSavedFiles: the saves folder into the browser's storage; '' when
  // it is there, or the browser's reason.
  storeSavedFiles(fs) {
    return new Promise((done) => {
      const answer = (refused) => {
        if (this.over) return;  // an interrupted game goes no further
        if (!refused) this.stored = true;
        done(refused ? String(refused) : '');
      };
      try {
        fs.syncfs(false, answer);
      } catch (refused) {
        answer(refused);  // storage that throws rather than answers
      }
    });
  }

  // noteSave: the text a save is writing; the page hands it to the player
  // if the game ends without having stored it.
  noteSave(name, bytes) {
    this.saves.set(name, bytes);
  }

  savesLoaded(refused, fs) {
    this.events.savesLoaded(refused, fs);
  }

  // finish: the game is over, however it ended; its files are free again.
  finish(status, how) {
    if (this.over) return;
    this.flush();
    this.over = true;
    this.releaseSavedFiles();
    this.events.ended(status, how);
  }

  interrupt() {
    this.terminal.write('^C\r\n');
    this.finish(130, 'interrupted');
  }
}

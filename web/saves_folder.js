// Built into each game's script. Before the game starts, its saves folder
// is laid out from the browser's storage and made the game's current
// folder, so that the game reads and writes its files by their bare names
// as it does at a terminal. The page says what happens (Module.page). A
// module that only judges files for the page has no saves folder.
Module['preRun'] = [function () {
  answerRefusedStorage();
  const folders = Module.page.savesFolders;
  if (folders.length === 0) return;
  for (const folder of folders) {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
  }
  FS.chdir(folders[0]);
  addRunDependency('saves');
  FS.syncfs(true, (refused) => {
    Module.page.savesLoaded(refused ? String(refused) : '', FS);
    removeRunDependency('saves');
  });
}];

// A game that waited for the player ends when its last wait is over: its
// status goes to exit() as if it had never waited, so that the page hears
// how it ended (Module.onExit).
Module['postRun'] = [function () {
  if (Asyncify.currData) Asyncify.whenDone().then((status) => exit(status));
}];

// answerRefusedStorage: the saves folder's storage answers a browser's
// refusal with the browser's reason. Left alone, it looks for the reason
// where there is none, and the game waits for ever for storage that never
// answers.
function answerRefusedStorage() {
  const openDatabase = IDBFS.getDB;
  IDBFS.getDB = (name, answer) => {
    const browser = IDBFS.indexedDB;
    IDBFS.indexedDB = () => ({
      open(...database) {
        const request = browser().open(...database);
        request.addEventListener('error', (event) => {
          event.preventDefault();
          event.stopImmediatePropagation();
          answer(request.error || new Error('the browser refused its storage'));
        });
        return request;
      },
    });
    try {
      openDatabase(name, answer);
    } finally {
      IDBFS.indexedDB = browser;
    }
  };
}

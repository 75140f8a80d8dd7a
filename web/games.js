// The two games, fetched only when first wanted: a visit that plays the
// adventure never fetches the duel. Each game's code is compiled once and
// started as often as the page needs it: for each game played, and, never
// started, for the saves buttons' work on the files of storage.

export const ADVENTURE_FOLDER = '/thalorian';
export const DUEL_FOLDER = '/thalorian_duel';

export const GAMES = {
  adventure: { script: './thalorian.js', wasm: 'thalorian.wasm', folder: ADVENTURE_FOLDER },
  duel: { script: './thalorian_duel.js', wasm: 'thalorian_duel.wasm', folder: DUEL_FOLDER },
};

const loaded = new Map();  // each game's factory and compiled code, once asked for

// fetchGame: a game's factory and its compiled code.
function fetchGame(name) {
  if (!loaded.has(name)) {
    const game = GAMES[name];
    const code = fetch(game.wasm).then((answer) => {
      if (!answer.ok) throw new Error(`${game.wasm}: ${answer.status}`);
      return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(answer)
        : answer.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
    });
    const factory = import(game.script).then((module) => module.default);
    const both = Promise.all([factory, code]);
    both.catch(() => loaded.delete(name));  // a failed fetch is tried again next time
    loaded.set(name, both);
  }
  return loaded.get(name);
}

// fetchAhead: start fetching a game the player is about to pick.
export function fetchAhead(name) {
  fetchGame(name).catch(() => {});  // a failure is told when the game starts
}

// startGame: a new instance of the game, with `settings` for its module
// (its page, its output, whether it runs at once); resolves once it is
// ready, or, for a game that runs, once it first waits.
export async function startGame(name, settings) {
  const [create, code] = await fetchGame(name);
  return create({
    ...settings,
    instantiateWasm(imports, ready) {
      WebAssembly.instantiate(code, imports).then((instance) => ready(instance, code));
      return {};
    },
  });
}

// anyLoadedGame: the name of a game already fetched, or the lighter one.
export function anyLoadedGame() {
  return loaded.has('adventure') && !loaded.has('duel') ? 'adventure' : 'duel';
}

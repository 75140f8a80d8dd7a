// Before the duel: each player needs a roster of his own, and a first
// visit has none. The page says so before the duel starts and offers, for
// each player, the adventure's built-in immortals, a roster file, or the
// adventure's roster as this browser keeps it.

const PLAYERS = ['player1.dat', 'player2.dat'];

export class DuelSetup {
  // panel: the section of index.html; rosters: the page's roster work
  // (found(name), builtIn(), file(), adventure(), put(name, bytes)), each
  // answering in words on failure; start(): the duel itself.
  constructor(panel, rosters, start) {
    this.panel = panel;
    this.rosters = rosters;
    this.start = start;
    this.status = panel.querySelector('#duel-status');
    for (const player of panel.querySelectorAll('[data-roster]')) {
      for (const button of player.querySelectorAll('[data-choice]')) {
        button.addEventListener('click', () => this.choose(player.dataset.roster, button.dataset.choice));
      }
    }
    panel.querySelector('#duel-start').addEventListener('click', () => this.begin());
    panel.querySelector('#duel-cancel').addEventListener('click', () => this.close());
  }

  // open: the duel at once when both players have a roster; otherwise the
  // panel, which says what is missing.
  async open() {
    const found = await this.look();
    if (found.every((immortals) => immortals !== null)) return this.start();
    this.panel.hidden = false;
    this.status.textContent = '';
    this.panel.querySelector('h2').focus();
    return null;
  }

  close() {
    this.panel.hidden = true;
  }

  begin() {
    this.close();
    this.start();
  }

  // look: each player's roster as found, shown beside his name.
  async look() {
    const found = [];
    for (const name of PLAYERS) {
      const immortals = await this.rosters.found(name);
      const state = this.panel.querySelector(`[data-roster="${name}"] [data-state]`);
      state.textContent = immortals === null ? `no roster yet (${name})` : `ready, ${name} with ${immortals} immortals`;
      found.push(immortals);
    }
    return found;
  }

  async choose(name, choice) {
    this.status.textContent = 'One moment...';
    try {
      const bytes = await this.rosters[choice === 'built-in' ? 'builtIn' : choice]();
      if (!bytes) {
        this.status.textContent = '';
        return;
      }
      await this.rosters.put(name, bytes);
      const found = await this.look();
      const player = name === PLAYERS[0] ? 'Player 1' : 'Player 2';
      const ready = found.every((immortals) => immortals !== null);
      this.status.textContent = `${player} has a roster.` + (ready ? ' Both players are ready: start the duel.' : '');
      if (ready) this.panel.querySelector('#duel-start').focus();
    } catch (error) {
      this.status.textContent = error.message;
    }
  }
}

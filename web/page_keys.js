// The keys that belong to the page rather than to the game: Escape, then
// Tab or Shift-Tab, leaves the terminal (and Tab alone when no game runs);
// Ctrl-C copies text selected in the terminal, and only without a
// selection goes to the game, where it ends it as at a terminal. On a
// touch screen, a tap on the terminal brings up the on-screen keyboard,
// and two buttons give the keys it may lack: any key, and Enter.

const MODIFIERS = new Set(['Shift', 'Control', 'Alt', 'Meta']);  // held with Tab, they keep the way out open
const ANY_KEY = '\x1b';  // a lone ESC: a key at a key wait, nothing in a typed line
const ENTER = '\r';

// keepKeysForThePage: the terminal hands these keys to the browser;
// `playing` says whether a game is running.
export function keepKeysForThePage(terminal, playing) {
  let leaving = false;  // Escape was pressed: a Tab next leaves the terminal
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.type !== 'keydown') return !(event.key === 'Escape' || (event.key === 'Tab' && !playing()));
    if (MODIFIERS.has(event.key)) return true;
    const wasLeaving = leaving;
    leaving = false;
    if (event.key === 'Tab') return !(wasLeaving || !playing());
    if (event.key === 'Escape') {
      leaving = true;
      return false;
    }
    const copying = event.ctrlKey && !event.altKey && !event.shiftKey && event.key.toLowerCase() === 'c';
    return !(copying && terminal.hasSelection());
  });
}

// touchKeys: a tap on the terminal gives it the keyboard; the buttons
// `[data-key]` type their key into it without taking the focus away, so
// that the on-screen keyboard stays up.
export function touchKeys(terminal, box, type) {
  box.addEventListener('click', () => terminal.focus());
  for (const button of document.querySelectorAll('[data-key]')) {
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      type(button.dataset.key === 'enter' ? ENTER : ANY_KEY);
      terminal.focus();
    });
  }
}

// The terminal's size on the page: its 80 columns and 25 lines always fit
// the room the page gives it, from a phone to a large screen at any zoom,
// by the size of its font.

const SMALLEST_FONT = 4;
// A monospace cell is about 0.6 of the font size wide and 1.2 high.
const CELL_WIDTH = 0.6;
const CELL_HEIGHT = 1.2;  // below this a terminal is no longer worth drawing
const FONT_STEP = 0.25;   // the finest change of size tried when it must shrink

// fitTerminal: the largest font at which the whole terminal fits `room`.
export function fitTerminal(terminal, room) {
  const screen = terminal.element && terminal.element.querySelector('.xterm-screen');
  if (!screen || room.clientWidth === 0) return;
  const style = getComputedStyle(room);
  const width = room.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const height = room.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
  const drawn = () => ({ width: screen.offsetWidth, height: screen.offsetHeight });
  const now = drawn();
  if (now.width === 0 || now.height === 0) return;
  // The cells grow with the font nearly in proportion; rounding to whole
  // pixels is then taken back one small step at a time.
  let size = terminal.options.fontSize * Math.min(width / now.width, height / now.height);
  size = Math.max(SMALLEST_FONT, Math.floor(size / FONT_STEP) * FONT_STEP);
  terminal.options.fontSize = size;
  for (let fits = drawn(); (fits.width > width || fits.height > height) && size > SMALLEST_FONT; fits = drawn()) {
    size -= FONT_STEP;
    terminal.options.fontSize = size;
  }
}

// likelyFontSize: a first guess at the size that fits `room`, so that the
// terminal is not drawn first at a size it will not keep.
export function likelyFontSize(room) {
  const guess = Math.min(room.clientWidth / (80 * CELL_WIDTH), room.clientHeight / (25 * CELL_HEIGHT));
  return Math.max(SMALLEST_FONT, Math.floor(guess / FONT_STEP) * FONT_STEP) || 16;
}

// keepFitted: fit the terminal now and whenever its room changes size.
export function keepFitted(terminal, room) {
  const fit = () => fitTerminal(terminal, room);
  new ResizeObserver(fit).observe(room);
  window.addEventListener('resize', fit);
  if (document.fonts) document.fonts.ready.then(fit);
  fit();
}

// What a screen reader says of a game, in screen-reader mode: each line of
// the story as it comes, and a prompt once the game waits for the answer.
// The terminal's own announcements fall silent after twenty lines, and the
// game clears its screen with twenty-five: these never do. A line of the
// pictures' strokes alone is left out, and so is the player's own typing,
// which his screen reader says already. A key the player presses starts
// what is said anew.

// Terminal control sequences: colours, the cursor's moves, erasing.
const CONTROL_SEQUENCE = /\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b[@-Z\\-_]|[\x00-\x08\x0b-\x1f\x7f]/g;
const MOST_LINES = 60;  // what stays in the region: about two screens

export class Spoken {
  // region: the page's live region, which screen readers say as it grows.
  constructor(region) {
    this.region = region;
    this.on = false;
    this.decoder = new TextDecoder();
    this.line = '';    // the story's current line, not said yet
    this.typed = [];   // characters typed, whose echo is not to be said again
  }

  setOn(on) {
    this.on = on;
    this.clear();
  }

  clear() {
    this.region.replaceChildren();
    this.line = '';
  }

  // typedByPlayer: keys the player pressed.
  typedByPlayer(text) {
    if (!this.on) return;
    this.region.replaceChildren();
    for (const character of text) if (character >= ' ') this.typed.push(character);
  }

  // heard: bytes the game wrote to the screen.
  heard(bytes) {
    if (!this.on) return;
    const text = this.decoder.decode(bytes, { stream: true }).replace(CONTROL_SEQUENCE, '');
    for (const character of text) {
      // A typed line's echo comes first, key by key; anything else means
      // the key went to a key wait, which echoes nothing.
      if (this.typed.length > 0 && character === this.typed[0]) {
        this.typed.shift();
        continue;
      }
      this.typed = [];
      if (character === '\n') {
        this.say(this.line);
        this.line = '';
      } else {
        this.line += character;
      }
    }
  }

  // waiting: the game waits for a key or a line: its prompt is said, and
  // whatever the game was to echo of the keys has come.
  waiting() {
    if (!this.on) return;
    this.typed = [];
    this.say(this.line);
    this.line = '';
  }

  say(line) {
    const words = line.trim();
    if (!/[\p{L}\p{N}]/u.test(words)) return;  // a blank line, or a picture's strokes
    const said = document.createElement('p');
    said.textContent = words;
    this.region.append(said);
    while (this.region.childElementCount > MOST_LINES) this.region.firstElementChild.remove();
  }
}

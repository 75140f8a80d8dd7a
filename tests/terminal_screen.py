"""A small terminal screen: enough of a VT100 to replay what a program wrote
to its pseudo-terminal and read the screen it leaves.

It knows printable text (a wide character takes two columns, a combining
mark none), CR, LF, BS, cursor forward and back (CUF, CUB), erasing in a
line (EL), the dim rendition (SGR 2, 22, 0), saving and restoring the cursor
(DECSC, DECRC), wrapping at the right margin and scrolling at the bottom.
Anything else it refuses, so that a test learns what it does not know.
"""
import unicodedata

BLANK = (" ", False)  # a cell: its text and whether it is dim


def width(character):
    """Columns a character takes, as the games count them."""
    if unicodedata.combining(character) or unicodedata.category(character) in ("Me", "Cf"):
        return 0
    return 2 if unicodedata.east_asian_width(character) in ("W", "F") else 1


class Screen:
    def __init__(self, rows=24, columns=80):
        self.rows, self.columns = rows, columns
        self.cells = [[BLANK] * columns for _ in range(rows)]
        self.row = self.column = 0
        self.dim = False
        self.wrap_pending = False  # the last column is written; the next character wraps
        self.saved = (0, 0, False, False)

    def feed(self, output):
        """Replay output: text of one character a byte (Latin-1), as the
        drivers keep it, holding UTF-8."""
        text = output.encode("latin-1").decode("utf-8")
        at = 0
        while at < len(text):
            character = text[at]
            at += 1
            if character == "\x1b":
                at = self.escape(text, at)
            elif character == "\r":
                self.column, self.wrap_pending = 0, False
            elif character == "\n":
                self.line_feed()
            elif character == "\b":
                self.column, self.wrap_pending = max(self.column - 1, 0), False
            elif character == "\a":
                pass
            elif ord(character) < 0x20 or 0x7F <= ord(character) < 0xA0:
                raise ValueError("control character %r on the screen" % character)
            else:
                self.put(character)
        return self

    # --- what the screen shows ------------------------------------------------

    def lines(self):
        """The text of every row, trailing blanks dropped."""
        return ["".join(text for text, _ in row).rstrip() for row in self.cells]

    def text(self):
        """The rows down to the last one with text, one line each."""
        lines = self.lines()
        while lines and not lines[-1]:
            lines.pop()
        return "\n".join(lines)

    def dim_text(self):
        """The dim characters of each row that has any."""
        return {r: "".join(text for text, dim in row if dim)
                for r, row in enumerate(self.cells) if any(dim for _, dim in row)}

    def state(self):
        """Everything a player could see: every cell and the cursor."""
        return self.cells, (self.row, self.column)

    # --- the operations ---------------------------------------------------------

    def line_feed(self):
        self.wrap_pending = False
        if self.row + 1 < self.rows:
            self.row += 1
        else:
            self.cells = self.cells[1:] + [[BLANK] * self.columns]

    def put(self, character):
        columns = width(character)
        if columns == 0:  # drawn on the character before it
            row, column = self.row, self.column - (0 if self.wrap_pending else 1)
            while column > 0 and self.cells[row][column][0] == "":
                column -= 1
            text, dim = self.cells[row][max(column, 0)]
            self.cells[row][max(column, 0)] = (text + character, dim)
            return
        if self.wrap_pending or self.column + columns > self.columns:
            self.column = 0
            self.line_feed()
        row = self.cells[self.row]
        if row[self.column][0] == "" and self.column > 0:
            row[self.column - 1] = BLANK  # half of a wide character overwritten
        end = self.column + columns
        if end < self.columns and row[end][0] == "":
            row[end] = BLANK
        row[self.column] = (character, self.dim)
        if columns == 2:
            row[self.column + 1] = ("", self.dim)
        if end >= self.columns:
            self.column, self.wrap_pending = self.columns - 1, True
        else:
            self.column = end

    def escape(self, text, at):
        """Carry out the escape sequence after ESC at `at`; where it ends."""
        kind = text[at]
        if kind == "7":
            self.saved = (self.row, self.column, self.dim, self.wrap_pending)
            return at + 1
        if kind == "8":
            self.row, self.column, self.dim, self.wrap_pending = self.saved
            return at + 1
        if kind != "[":
            raise ValueError("escape sequence ESC %r unknown to the screen" % kind)
        end = at + 1
        while not 0x40 <= ord(text[end]) <= 0x7E:
            end += 1
        self.control(text[at + 1:end], text[end])
        return end + 1

    def control(self, parameters, final):
        numbers = [int(p) if p else 0 for p in parameters.split(";")]
        count = max(numbers[0], 1)
        if final == "C":
            self.column, self.wrap_pending = min(self.column + count, self.columns - 1), False
        elif final == "D":
            self.column, self.wrap_pending = max(self.column - count, 0), False
        elif final == "K":
            row = self.cells[self.row]
            span = {0: range(self.column, self.columns), 1: range(0, self.column + 1),
                    2: range(self.columns)}[numbers[0]]
            for column in span:
                row[column] = BLANK
            self.wrap_pending = False
        elif final == "m":
            for number in numbers:
                if number == 2:
                    self.dim = True
                elif number in (0, 22):
                    self.dim = False
                else:
                    raise ValueError("rendition %d unknown to the screen" % number)
        else:
            raise ValueError("control sequence ESC [%s%s unknown to the screen" % (parameters, final))


def screen_of(output, rows=24, columns=80):
    """The screen a program's whole output leaves."""
    return Screen(rows, columns).feed(output)

"""Hardening runs of the built games, each in a folder of its own, with the
pauses skipped and the dice fixed by the clock: the player's input cut short
anywhere, the program killed at any moment (saves included), hostile typing
at every kind of prompt, and hostile numbers in roster files that pass the
tamper check.

Usage: hardening_test.py THALORIAN THALORIAN_DUEL LIBNO_PAUSES [unittest args]
HARDENING_SAMPLES (a whole number, default 1) multiplies the randomly drawn
cut positions inside lines and kill moments, for a longer search."""
import collections
import os
import random
import re
import shutil
import subprocess
import sys
import time
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_files import as_bytes, files_in, is_temporary_of, new_folder, write_file  # noqa: E402
from game_run import (GAMES, close_pipes, game_environment, play_piped, start_piped, take_arguments,  # noqa: E402
                      type_all)
from roster_check import immortal, read_rosters, roster_text  # noqa: E402

ADVENTURE = DUEL = NO_PAUSES = None
SAMPLES = max(1, int(os.environ.get("HARDENING_SAMPLES", "1")))
CLOCK = 1000  # the calendar second that seeds the dice of a scripted run
RUN_LIMIT = 10  # seconds: every run must end by itself well within this
INT_MAX, INT_MIN = 2**31 - 1, -2**31
MEGABYTE = 1 << 20
FOLDER_PREFIX = "thalorian-hard-"


def lines(*typed):
    return "".join(line + "\n" for line in typed)


class Run:
    """What one run showed and left in its folder."""

    def __init__(self, piped, folder):
        self.status, self.out, self.err = piped
        self.files = files_in(folder)
        saved = [name for name in self.files if name.endswith(".dat")]
        self.rosters = dict(zip(saved, read_rosters([os.path.join(folder, name) for name in saved])))


def play_in(folder, program, typed, clock=CLOCK):
    return Run(play_piped([program], typed, folder, game_environment(NO_PAUSES, clock), RUN_LIMIT), folder)


def play(program, files, typed, clock=CLOCK):
    """One run on `typed` in a fresh folder that holds `files` (name: text)."""
    folder = new_folder(FOLDER_PREFIX, files)
    try:
        return play_in(folder, program, typed, clock)
    finally:
        shutil.rmtree(folder)


def play_all(program, jobs):
    """play for each (files, typed, clock), two at a time."""
    with ThreadPoolExecutor(max_workers=2) as pool:
        return list(pool.map(lambda job: play(program, *job), jobs))


def encoded(files):
    return {name: as_bytes(text) for name, text in files.items()}


class Hardening(unittest.TestCase):
    def program(self, which):
        return {"adventure": ADVENTURE, "duel": DUEL}[which]

    def assert_sound(self, run, start):
        """Status 0, nothing on standard error, no temporary file left, and
        every roster file either as it was or a complete one that passes
        the check."""
        self.assertEqual(run.status, 0, run.out[-300:])
        self.assertEqual(run.err, "")
        self.assertEqual([name for name in run.files if name.endswith(".tmp")], [])
        for name, data in run.files.items():
            if data != start.get(name):
                self.assertIsNotNone(run.rosters[name], name)


# Lord Keeper owns the boathouse (slot 0): he outranks a new character, so no
# stranger ever comes for him, and he is only talked to. Weak Ling falls to
# any blow that lands, and Hero lands every blow but a roll of 1.
KEEPER = immortal("Lord Keeper", "Keeper", 5000, 5000, 200, 200, 30)
PREY = immortal("Weak Ling", "Weakling", 1, 1, 1, 0, 0)
HERO = immortal("Hero", "Hero", 100000, 100000, 1000, 1000, 5, kills=3)
# Stabs, and yes to the head question; whatever a fight leaves over is a
# wrong key at the destination menu.
BLOWS = "1 1 1 1 1 1 1 1"
# At the card table, no to every question: stand, and when the priest doubts,
# take his advice and hit; then no more hands.
ONE_HAND = "n" * 30

ADVENTURE_START = {"immortals.dat": roster_text([KEEPER, PREY])}
ADVENTURE_GAME = lines(
    "Newbie", "y", "New Man", "Newt", "25",        # a new character
    "s", "1", "2", "n", "2", "2", "1", "3",        # Weak Ling's dossier; call and challenge him
    "b", "2",                                      # only talk to the boathouse's owner
    *["c", "y", ONE_HAND] * 3,                     # three visits of training
    "r", BLOWS, "u", BLOWS,                        # the challenge is kept at one of them
    "q")
DUEL_START = {"player1.dat": roster_text([KEEPER, HERO]), "player2.dat": roster_text([PREY])}
DUEL_GAME = lines("", "Hero", "", "Weak Ling", BLOWS)


# How every question to the player ends: most prompts with a blank, the
# church's question and the attack menus with a line break.
PROMPT_ENDS = (": ", "(Y/N) ", "(Y/N)\n", "4. Run Away\n", "2. Groin\n")


class EndOfInput(Hardening):
    """The scripted games, cut at every line boundary and at sampled places
    inside lines: end of input at the destination menu saves like Q, at any
    other read it ends the game at once with one line break and no file."""

    def cuts(self, typed):
        rng = random.Random(len(typed))
        at_boundary = [0] + [i + 1 for i, c in enumerate(typed) if c == "\n"]
        inside = []
        for begin, end in zip(at_boundary, at_boundary[1:]):
            if end - begin > 2:
                inside += rng.sample(range(begin + 1, end - 1), min(SAMPLES, end - begin - 2))
        return [(cut, True) for cut in at_boundary] + [(cut, False) for cut in inside]

    def ended_at_a_prompt(self, run):
        """What the run showed before the one line break that ends it, which
        must end with a question to the player."""
        self.assertTrue(run.out.endswith("\n"))
        shown = run.out[:-1]
        self.assertTrue(shown.endswith(PROMPT_ENDS), run.out[-200:])
        return shown

    def cut_runs(self, program, start, typed):
        cuts = self.cuts(typed)
        return zip(cuts, play_all(program, [(start, typed[:cut], CLOCK) for cut, _ in cuts]))

    def test_adventure(self):
        full = play(ADVENTURE, ADVENTURE_START, ADVENTURE_GAME)
        self.assert_sound(full, ADVENTURE_START)
        for text, times in (("Kill Count: 0", 2), ("Ring\a", 3), ("He walks back into his boathouse.", 1),
                            ("Your Victories: ", 3), ("You cut off Weakling's head.", 1)):
            self.assertEqual(full.out.count(text), times, text)
        _, prey, player = full.rosters["immortals.dat"]
        self.assertEqual((prey["alive"], player["name"], player["kills"]), (0, "New Man", 1))
        start = encoded(ADVENTURE_START)
        for (cut, at_boundary), run in self.cut_runs(ADVENTURE, ADVENTURE_START, ADVENTURE_GAME):
            with self.subTest(typed=ADVENTURE_GAME[:cut][-40:]):
                self.assert_sound(run, start)
                if run.out.endswith("Destination: \n\n"):
                    names = [record["name"] for record in run.rosters["immortals.dat"]]
                    self.assertEqual(names[:2], ["Lord Keeper", "Weak Ling"])
                    self.assertEqual(len(names), 3)
                    shown = run.out[:-2]
                else:
                    self.assertEqual(run.files, start)
                    shown = self.ended_at_a_prompt(run)
                    self.assertFalse(shown.endswith("Destination: "), "the menu did not save")
                if at_boundary:
                    # The same game up to the read that met the end of input.
                    self.assertTrue(full.out.startswith(shown), run.out[-200:])

    def test_duel(self):
        full = play(DUEL, DUEL_START, DUEL_GAME)
        self.assert_sound(full, DUEL_START)
        self.assertEqual(full.out.count("You cut off Weakling's head."), 1)
        self.assertEqual(full.rosters["player2.dat"][0]["alive"], 0)
        start = encoded(DUEL_START)
        for (cut, at_boundary), run in self.cut_runs(DUEL, DUEL_START, DUEL_GAME):
            with self.subTest(typed=DUEL_GAME[:cut]):
                self.assert_sound(run, start)
                self.assertIn(run.files, (start, full.files))
                if run.files == full.files:
                    self.assertEqual(run.out, full.out)
                else:
                    shown = self.ended_at_a_prompt(run)
                    if at_boundary:
                        self.assertTrue(full.out.startswith(shown), run.out[-200:])


def preys(first, count):
    return [immortal("Prey %d" % n, "Prey", 1, 1, 1, 0, 0) for n in range(first, first + count)]


class Crashes(Hardening):
    """The scripted games killed at random moments over a whole run, and at
    moments in the final save (50-record rosters make it longer): each roster
    file left is the old one or the complete new one, and a save's file left
    beside it does not confuse the next run, which saves as it would without
    it and removes what the killed game left."""

    def reference(self, program, files, typed):
        key = (program, tuple(sorted(files.items())))
        if key not in self.references:
            self.references[key] = play(program, files, typed).files
        return self.references[key]

    def launch(self, program, folder, typed, in_save):
        """Starts the game on `typed`; when `in_save`, returns once all its
        output has come."""
        env = game_environment(NO_PAUSES, CLOCK)
        # A game killed while a sanitizer build checks for leaks at exit has
        # its checker complain about the vanished process; what a killed run
        # must show is its files, so that exit-time check is left out here.
        env["ASAN_OPTIONS"] += ":detect_leaks=0"
        game = start_piped([program], folder, env, stdout=subprocess.PIPE if in_save else subprocess.DEVNULL)
        type_all(game, typed)
        if in_save:
            self.wait_for_output(game, self.output_length)
        return game

    def wait_for_output(self, game, length):
        """Reads the run's output until `length` bytes have come: from then
        on the game only saves and ends."""
        got = 0
        while got < length:
            chunk = os.read(game.stdout.fileno(), 65536)
            if not chunk:
                break
            got += len(chunk)

    def killed_run(self, program, start, typed, delay, in_save):
        """Kills the game `delay` seconds after its start, or after all its
        output when `in_save`; returns the folder it leaves."""
        folder = new_folder(FOLDER_PREFIX, start)
        game = self.launch(program, folder, typed, in_save)
        time.sleep(delay)
        game.kill()
        game.wait(RUN_LIMIT)
        err = game.stderr.read()
        close_pipes(game)
        self.assertEqual(err, b"")
        return folder

    def measure(self, program, start, typed):
        """How long a whole run takes, and how long its save and exit take
        after the last output (the longest of three runs each)."""
        whole, tail = [], []
        for _ in range(3):
            for in_save in (False, True):
                folder = new_folder(FOLDER_PREFIX, start)
                began = time.monotonic()
                game = self.launch(program, folder, typed, in_save)
                shown = time.monotonic()
                game.wait(RUN_LIMIT)
                (tail if in_save else whole).append(time.monotonic() - (shown if in_save else began))
                close_pipes(game)
                shutil.rmtree(folder)
        return max(whole), max(tail)

    def check_crashes(self, program, start, typed, again):
        self.references = {}
        typed = typed.encode()
        start = encoded(start)
        full = play(program, start, typed)
        self.assert_sound(full, start)
        self.assertNotEqual(full.files, start)
        self.output_length = len(full.out.encode("latin-1"))
        whole, tail = self.measure(program, start, typed)
        count = 20 * SAMPLES
        rng = random.Random(CLOCK)
        moments = [(whole * 1.2 * (k + rng.random()) / count, False) for k in range(count)]
        moments += [(tail * (k / count) ** 2, True) for k in range(count)]
        self.stories = collections.Counter()
        for number, (delay, in_save) in enumerate(moments):
            folder = self.killed_run(program, start, typed, delay, in_save)
            try:
                with self.subTest(delay=delay, in_save=in_save):
                    self.check_leftovers(program, folder, start, full.files, again, number)
            finally:
                shutil.rmtree(folder)
        if len(start) > 1:
            print("\n%d kills of the duel, what the next game saw: %s" % (len(moments), dict(self.stories)),
                  file=sys.stderr)

    def check_leftovers(self, program, folder, old, new, again, number):
        left = files_in(folder)
        self.assertEqual(set(old) - set(left), set(), sorted(left))
        for name in set(left) - set(old):
            self.assertTrue(any(is_temporary_of(roster, name) or name == roster + ".commit" for roster in old),
                            sorted(left))
        # What the next game sees: a duel's files are one story, both old or
        # both new, once it has finished what the killed game began.
        self.assertEqual(play_in(folder, program, "").status, 0)
        rosters = {name: data for name, data in files_in(folder).items() if name in old}
        self.assertEqual(set(rosters), set(old), sorted(left))
        story = tuple(sorted(set("new" if data == new[name] else "old" for name, data in rosters.items())))
        self.stories[story] += 1
        self.assertEqual(len(story), 1, "half a pair saved")
        for name, data in rosters.items():
            self.assertIn(data, (old[name], new[name]), name)
            if not any(is_temporary_of(name, other) for other in left):
                # As a kill in the middle of the save would leave one: the
                # other version, whole or cut in half.
                other = new[name] if data == old[name] else old[name]
                write_file(folder, name + ".Kill3d.saving", other if number % 2 else other[:len(other) // 2])
        after = play_in(folder, program, again)
        self.assertEqual((after.status, after.err), (0, ""))
        self.assertEqual(after.files, self.reference(program, rosters, again))

    def test_adventure(self):
        start = {"immortals.dat": roster_text([KEEPER, HERO] + preys(3, 48))}
        typed = lines("Hero", "s", "2", "3", "1", "3", "r", BLOWS, "u", BLOWS, "q")
        self.check_crashes(ADVENTURE, start, typed, lines("Hero", "q"))

    def test_duel(self):
        start = {"player1.dat": roster_text([HERO] + preys(2, 49)), "player2.dat": roster_text(preys(1, 50))}
        typed = lines("", "Hero", "", "Prey 1", BLOWS)
        self.check_crashes(DUEL, start, typed, lines("", "Hero", "", "Prey 2", BLOWS))


HOSTILE_START = {"immortals.dat": roster_text([KEEPER, HERO, PREY])}
CLASH = {"player1.dat": roster_text([HERO]), "player2.dat": roster_text([PREY])}
NEW_CHARACTER = "Nobody\ny\nNew Man\nNewt\n"

# (what, program, files, typed, texts shown with how often, (slot, fields) of the saved roster)
HOSTILE_INPUT = [
    ("a name of 1 MB", "adventure", HOSTILE_START, "x" * MEGABYTE + "\nn\nHero\nq\n",
     {"Name does not exist. Would you like to create a new player?(Y/N): Enter your name: "
      "Immortal Found.": 1}, None),
    ("a name with NUL and control bytes", "adventure", HOSTILE_START, "He\0ro\1\a\x1b[A\x7f\xff\nn\nHero\nq\n",
     {"Name does not exist. ": 1, "Immortal Found.": 1}, None),
    ("lone carriage returns", "adventure", HOSTILE_START, "\r\nn\r\n\rHero\r\r\n\r\rq\r",
     {"Name does not exist. ": 1, "Immortal Found.": 1, "Do not undertand.": 0}, None),
    ("a name with CR LF", "adventure", HOSTILE_START, "Hero\r\nq\r\n", {"Immortal Found.": 1}, None),
    ("a new character with CR LF", "adventure", HOSTILE_START, NEW_CHARACTER.replace("\n", "\r\n") + "25\r\nq\r\n",
     {"Make New Character": 1}, (3, {"name": "New Man", "nickname": "Newt", "age": 25})),
    ("an age beyond 32 bits, signed, zero-padded", "adventure", HOSTILE_START,
     NEW_CHARACTER + "99999999999\n4294967321\n-99999999999\n-1\n+00004000\nq\n",
     {"Must be between 0 and 4000.": 4}, (3, {"name": "New Man", "age": 4000})),
    ("the bar's menu", "adventure", HOSTILE_START, "Hero\ns\n99999999999\n-2\n+0\n\0\n" + "0" * MEGABYTE + "3\nq\n",
     {"Must be between 1 and 3.": 4, "\"Alright, see you later.\"": 1}, None),
    ("the phone book", "adventure", HOSTILE_START, "Hero\ns\n2\n4\n-4294967295\n+03\n2\n3\nq\n",
     {"Must be between 1 and 3.": 2, "You decide to phone Weak Ling.": 1, "talk to you later": 1}, None),
    ("Y/N answers", "adventure", HOSTILE_START,
     "Nobody\n\1\nNobody\n\0\nNobody\nn" + "z" * MEGABYTE + "\nn\nHero\ns\n1\n3\n\x7f\n3\nc\n\x1b\nq\n",
     {"Would you like to create a new player?(Y/N): Enter your name: ": 4,
      "Thankyou for using the Kill Computer.": 1, "You decide to leave the church.": 1}, None),
    ("destination keys", "adventure", HOSTILE_START, "Hero\n\1\0\xff\x1b[A\r\n" + " \t" * (MEGABYTE // 2) + "q\n",
     {"Do not undertand. Try again.": 6}, (1, {"name": "Hero", "kills": 3})),
    ("a battle's keys, menus and head question", "duel", CLASH,
     "y" * MEGABYTE + "\nHero\r\n\0\nWeak Ling\r\n"
     "99999999999 -1 +0 00003 -4294967295 2 " + BLOWS + "\n",
     {"Player 1 enter your name: Name does not exist. Player 1 enter your name: Immortal Found.": 1,
      "Player 2 enter your name: Immortal Found.": 1, "Must be between 1 and 4.": 3,
      "Must be between 1 and 2.": 1, "You cut off Weakling's head.": 1}, None),
]


class HostileInput(Hardening):
    """Typing no player should type, at every kind of prompt: the game
    answers with its own messages and plays on."""

    def test_every_kind_of_prompt(self):
        for what, program, start, typed, texts, record in HOSTILE_INPUT:
            with self.subTest(what):
                run = play(self.program(program), start, typed)
                self.assert_sound(run, encoded(start))
                for text, times in texts.items():
                    self.assertEqual(run.out.count(text), times, text)
                if record is not None:
                    slot, fields = record
                    saved = run.rosters["immortals.dat"][slot]
                    self.assertEqual({key: saved[key] for key in fields}, fields)

    def test_cr_lf_line_ends_play_the_same_game(self):
        for program, start, typed in ((ADVENTURE, ADVENTURE_START, ADVENTURE_GAME), (DUEL, DUEL_START, DUEL_GAME)):
            with self.subTest(program=os.path.basename(program)):
                plain = play(program, start, typed)
                crlf = play(program, start, typed.replace("\n", "\r\n"))
                self.assert_sound(crlf, encoded(start))
                self.assertEqual((crlf.out, crlf.files), (plain.out, plain.files))


def fighter(name, stats):
    max_health, health, attack, defense, speed, alignment, kills = stats
    return immortal(name, name.split()[0], max_health, health, attack, defense, speed,
                    alignment=alignment, kills=kills)


# maxHealth, health, attack, defense, speed, alignment, kills
NORMAL = (100, 100, 10, 12, 5, 0, 3)
HOSTILE_STATS = {
    "zero stats": (0, 10, 0, 0, 0, 0, 0),
    "negative stats": (-50, 20, -5, -7, -3, 0, 0),
    "alignment -20": (100, 100, 10, 12, 5, -20, 3),
    "alignment at the top": (100, 100, 10, 12, 5, INT_MAX, 3),
    "alignment at the bottom": (100, 100, 10, 12, 5, INT_MIN, 3),
    "everything at the top": (INT_MAX,) * 7,
    "everything at the bottom": (INT_MIN,) * 7,
}
PAIRS = ([(name, stats, "normal", NORMAL) for name, stats in HOSTILE_STATS.items()] +
         [("normal", NORMAL, name, stats) for name, stats in HOSTILE_STATS.items()] +
         [(a, HOSTILE_STATS[a], b, HOSTILE_STATS[b])
          for a in ("everything at the top", "everything at the bottom")
          for b in ("everything at the top", "everything at the bottom")])
# Attacks, then attempts to run away, then attempts at the neck: most fights
# end within one visit, however the numbers stand.
FIGHT = "1 " * 6 + "4 " * 4 + "3 1 " * 20
# Filler ranks below everyone (power at the 32-bit bottom), so the player
# ranks second at worst and no stranger comes; each Giant's power is at the
# 32-bit top, so with both the player ranks third at least.
FILLER = immortal("Filler", "Filler", 0, 1, INT_MIN, 0, 0)
GIANTS = [immortal(name, name, 0, 1, INT_MAX, 0, 0) for name in ("Giant One", "Giant Two")]
# The player's and the foe's dossiers, a call to the foe, training, and four
# visits (the first to the meeting place keeps the appointment).
ARRANGED = lines("Testee", "s", "1", "2", "n", "1", "3", "n", "2", "3", "1", "3",
                 "c", "y", ONE_HAND, *["r", FIGHT, "u", FIGHT] * 2, "q")
# Four visits where only strangers may wait, then the call and two more.
AMBUSHED = lines("Testee", *["r", FIGHT, "u", FIGHT] * 4, "s", "2", "3", "1", "3",
                 *["r", FIGHT, "u", FIGHT], "q")


class HostileRosters(Hardening):
    """Rosters that pass the check but hold stats of 0, negative or at the
    32-bit ends, for the player, his foe, the strangers made from him, and
    both fighters of a duel."""

    def check_pairs(self, program, rosters, typed, clocks):
        jobs, labels = [], []
        for player, player_stats, foe, foe_stats in PAIRS:
            start = rosters(fighter("Testee", player_stats), fighter("Foe Man", foe_stats))
            for clock in clocks:
                jobs.append((start, typed, clock))
                labels.append((player, foe, clock))
        runs = play_all(program, jobs)
        for (player, foe, clock), (start, _, _), run in zip(labels, jobs, runs):
            with self.subTest(player=player, foe=foe, clock=clock):
                self.assert_sound(run, encoded(start))
        return list(zip(labels, runs))

    def test_adventure_arranged_fights(self):
        runs = self.check_pairs(ADVENTURE, lambda player, foe: {"immortals.dat": roster_text([FILLER, player, foe])},
                                ARRANGED, (1, 2))
        for (player, foe, clock), run in runs:
            with self.subTest(player=player, foe=foe, clock=clock):
                self.assertTrue("I have been waiting for you Testee." in run.out, run.out[-300:])
                self.assertFalse("must kill you now" in run.out, run.out[-300:])
                # Played to its save: the player quit, or lost his head.
                self.assertTrue(run.out.endswith(("Destination: \n\n", "There can be only one.\n\n\n")),
                                run.out[-300:])

    def test_adventure_ambushes(self):
        runs = self.check_pairs(ADVENTURE,
                                lambda player, foe: {"immortals.dat": roster_text([GIANTS[0], player, foe, GIANTS[1]])},
                                AMBUSHED, (1, 2, 3))
        for player in ["normal"] + list(HOSTILE_STATS):
            with self.subTest(player=player):
                self.assertTrue(any("must kill you now" in run.out for (who, _, _), run in runs if who == player))

    def test_duel(self):
        runs = self.check_pairs(DUEL, lambda player, foe: {"player1.dat": roster_text([player]),
                                                           "player2.dat": roster_text([foe])},
                                lines("", "Testee", "", "Foe Man", FIGHT, FIGHT, FIGHT), (1, 2))
        for (player, foe, clock), run in runs:
            with self.subTest(player=player, foe=foe, clock=clock):
                # The battle's end is saved: a beheading, or both healed.
                first, second = run.rosters["player1.dat"][0], run.rosters["player2.dat"][0]
                self.assertTrue(not (first["alive"] and second["alive"]) or
                                all(x["health"] == x["maxHealth"] for x in (first, second)), run.out[-300:])


if __name__ == "__main__":
    ADVENTURE, DUEL, NO_PAUSES = take_arguments(GAMES)
    unittest.main()

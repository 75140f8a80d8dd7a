"""End-to-end runs of the built games with piped input, each in a folder of
its own: what a player who pipes a script into them would see and keep."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_files import GameFolder  # noqa: E402
from game_run import GAMES, game_environment, play_piped, take_arguments  # noqa: E402
from roster_check import immortal, read_roster, roster_text  # noqa: E402

ADVENTURE = DUEL = NO_PAUSES = None


class Played(GameFolder):
    """Runs of the built games with their input piped in."""

    def play(self, program, typed, err=""):
        run = play_piped([program], typed, self.folder, game_environment(NO_PAUSES), timeout=120)
        self.assertEqual(run.err, err)
        return run.status, run.out


# What standard error says of a roster whose check total was changed.
TAMPERED = "%s: refused %s: the check total of its last record does not match its records\n"


# Hero: so strong that nothing but a roll of 1 keeps his blade off anyone.
HERO = immortal("Hero", "Hero", 100000, 100000, 1000, 1000, 5, kills=3)
WEAKLING = immortal("Weak Ling", "Weakling", 1, 1, 1, 10, 1, alignment=-40, kills=2)
BYSTANDER = immortal("Old Guard", "Guard", 30, 30, 1, 11, 2)
FALLEN = immortal("Fallen One", "Fallen", 30, -4, 1, 11, 2, alive=0)


class Adventure(Played):
    def test_new_character_is_saved_with_the_built_in_roster_on_quit(self):
        status, shown = self.play(ADVENTURE, "Newbie\ny\nNew Man\nNewt\n25\nq\n")
        self.assertEqual(status, 0)
        self.assertIn("------------------Make New Character------------------", shown)
        roster = self.saved_roster("immortals.dat")
        self.assertEqual([r["name"] for r in roster][:2], ["Tobias Wren", "Emmet Pryce"])
        self.assertEqual(len(roster), 12)
        self.assertEqual((roster[11]["name"], roster[11]["nickname"], roster[11]["age"]),
                         ("New Man", "Newt", 25))
        self.assertEqual(sorted(os.listdir(self.folder)), ["immortals.dat"])

    def test_tampered_roster_is_refused_and_kept(self):
        text = roster_text([HERO, WEAKLING]).replace("\n1000\n", "\n1001\n", 1)
        self.write("immortals.dat", text)
        status, shown = self.play(ADVENTURE, "Hero\nq\n", TAMPERED % ("thalorian", "immortals.dat"))
        self.assertEqual((status, shown), (0, "You have cheated. Goodbye.\n"))
        self.assertEqual(self.read("immortals.dat"), text.encode())

    def test_a_fight_that_ends_the_game_is_saved(self):
        # Call Weak Ling (entry 3) and challenge him; he names one of the two
        # places, so visit both, swinging until he falls; then take his head.
        # He is the last one alive but Hero, so the game ends there.
        swings = "1\n" * 40
        typed = "Hero\ns\n2\n3\n1\n3\nr\n" + swings + "u\n" + swings + "q\n"
        self.write("immortals.dat", roster_text([FALLEN, HERO, WEAKLING]))
        status, shown = self.play(ADVENTURE, typed)
        self.assertEqual(status, 0)
        self.assertIn("You cut off Weakling's head.", shown)
        roster = self.saved_roster("immortals.dat")
        hero, weak = roster[1], roster[2]
        self.assertEqual(weak["alive"], 0)
        self.assertEqual(hero["kills"], 4)
        self.assertEqual(hero["alignment"], 10)
        self.assertEqual(hero["health"], hero["maxHealth"])
        self.assertIn("You are the final one... You have won the prize.", shown)
        self.assertTrue(shown.endswith("\t\t\t\tTHE END\n" + "\n" * 24), shown[-200:])
        self.assertEqual(roster[0], FALLEN)

    def test_end_of_input_at_the_menu_saves_like_quit(self):
        status, shown = self.play(ADVENTURE, "Tobias Wren\n")
        self.assertEqual(status, 0)
        self.assertTrue(shown.endswith("(Q)uit\nDestination: \n\n"))
        self.assertEqual(len(read_roster(self.path("immortals.dat"))), 11)

    def test_end_of_input_elsewhere_ends_without_saving(self):
        for typed in ("", "Tobias Wren\ns\n", "Nobody\n", "Nobody\ny\nA Name\n"):
            with self.subTest(typed=typed):
                status, shown = self.play(ADVENTURE, typed)
                self.assertEqual(status, 0)
                self.assertTrue(shown.endswith(": \n"), shown[-80:])
                self.assertFalse(os.path.exists(self.path("immortals.dat")))


class Duel(Played):
    def files(self, first, second):
        if first is not None:
            self.write("player1.dat", first)
        if second is not None:
            self.write("player2.dat", second)

    def test_refusals_write_nothing(self):
        good = roster_text([HERO])
        tampered = good.replace("\n1000\n", "\n999\n", 1)
        dead = roster_text([dict(WEAKLING, alive=0)])
        refused = {n: TAMPERED % ("thalorian_duel", "player%d.dat" % n) for n in (1, 2)}
        cases = [
            ("both tampered", tampered, tampered, "Player 1 cheated.\nPlayer 2 cheated.\n", refused[1] + refused[2]),
            ("player 2 tampered", good, tampered, "Player 2 cheated.\n", refused[2]),
            ("player 1 missing", None, good, "Player1.dat is missing.\n", ""),
            ("player 2 all dead", good, dead, "Player 2 has no living immortal.\n", ""),
        ]
        for what, first, second, said, err in cases:
            with self.subTest(what):
                for name in ("player1.dat", "player2.dat"):
                    if os.path.exists(self.path(name)):
                        os.remove(self.path(name))
                self.files(first, second)
                status, shown = self.play(DUEL, "\nHero\n\nHero\n", err)
                self.assertEqual(status, 0)
                self.assertTrue(shown.endswith("Prepare to battle.\n\n" + said + "Exiting program.\n"), shown)
                self.assertEqual(os.path.exists(self.path("player1.dat")), first is not None)
                if first is not None:
                    self.assertEqual(self.read("player1.dat"), first.encode())
                self.assertEqual(self.read("player2.dat"), second.encode())

    def test_a_full_battle_rewrites_both_files(self):
        self.files(roster_text([BYSTANDER, HERO]), roster_text([WEAKLING]))
        status, shown = self.play(DUEL, "\nHero\n\nWeak Ling\n" + "1\n" * 60)
        self.assertEqual(status, 0)
        self.assertIn("You cut off Weakling's head.", shown)
        first, second = self.saved_roster("player1.dat"), self.saved_roster("player2.dat")
        self.assertEqual(first[0], BYSTANDER)
        hero = first[1]
        self.assertEqual((hero["kills"], hero["alignment"], hero["alive"]), (4, 10, 1))
        self.assertEqual(hero["health"], hero["maxHealth"])
        self.assertEqual(hero["maxHealth"], 100000)
        self.assertEqual(second[0]["alive"], 0)
        self.assertLessEqual(second[0]["health"], 0)


if __name__ == "__main__":
    ADVENTURE, DUEL, NO_PAUSES = take_arguments(GAMES)
    unittest.main()

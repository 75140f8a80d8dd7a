# Both built games played through a real pseudo-terminal: key waits, line
# reads, Ctrl-C and Ctrl-Z as a player meets them at a shell. Uses the
# no_pauses library of programs.cmake so that no pause is slept through.
add_games_suite(Terminal.Programs terminal_test.py 180)

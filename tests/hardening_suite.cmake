# Hardening runs of both built games: input cut short anywhere, kills at any
# moment (saves included), hostile typing and hostile roster files. Pauses
# are skipped by the preloaded no_pauses library (programs.cmake builds it).
# HARDENING_SAMPLES=n in the environment draws n times the random samples.
add_games_suite(Hardening.Programs hardening_test.py 600)

# What both built games say to --help, --version and a wrong argument.
add_games_suite(Programs.Options options_test.py 60)

// thalorian_duel: the two-player battle edition.
#include "duel/duel.h"

int main() { return RunDuel(); }

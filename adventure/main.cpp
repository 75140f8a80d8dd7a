// thalorian: the single-player adventure.
#include "adventure/travel.h"

int main() { return RunThalorian(); }

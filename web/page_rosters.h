#ifndef THALORIAN_WEB_PAGE_ROSTERS_H
#define THALORIAN_WEB_PAGE_ROSTERS_H

// What the page asks the game about roster files before it puts one in
// place of a player's own: answered by the game's own reader and writer,
// so that the page never judges a file otherwise than the game that will
// play it. Called from the page (web/saves.js) on a game module that is
// never started.

extern "C" {

// RosterFileImmortals: how many immortals the game reads from the file at
// `path`; ROSTER_REFUSED when the game refuses it (changed by hand, cut
// short, not a roster at all), ROSTER_UNREADABLE when it cannot be read.
int RosterFileImmortals(const char* path);

// WriteBuiltInRoster: the roster a new adventure starts with, as a roster
// file at `path`; 0 when it is written.
int WriteBuiltInRoster(const char* path);

}

const int ROSTER_REFUSED = -1;
const int ROSTER_UNREADABLE = -2;

#endif

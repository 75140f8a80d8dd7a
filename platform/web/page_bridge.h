#ifndef THALORIAN_PLATFORM_WEB_PAGE_BRIDGE_H
#define THALORIAN_PLATFORM_WEB_PAGE_BRIDGE_H

#include <string>

// The browser edition's one door to the page around the game
// (web/game_host.js): the keys typed into the page's terminal, the pauses,
// and the saved games' folder kept in the browser's storage. Each call that waits lets the page run meanwhile; the game's
// code goes on exactly where it stopped.

// PAGE_WAIT_FOREVER: wait for a key however long it takes.
const int PAGE_WAIT_FOREVER = -1;

// PageNextByte: the next byte typed into the page, typed ahead or not, or
// -1 when none comes within `milliseconds`.
int PageNextByte(int milliseconds);

// PageSleep: a pause of the story, while the page goes on.
void PageSleep(int milliseconds);

// PageHoldSavedFile: hold a saved game's name against games in other tabs
// for the rest of this game; false when another tab's game holds it.
bool PageHoldSavedFile(const std::string& path);

// PageReleaseSavedFiles: let go of every name this game holds.
void PageReleaseSavedFiles();

// PageStoreSavedFiles: the saves folder as it now is, kept in the browser's
// storage; false, with the browser's reason, when the browser refuses.
bool PageStoreSavedFiles(std::string& reason);

// PageNoteSave: the whole text a save is about to write to the file
// `name`, so that the page can hand it to the player as a file should the
// save not reach the browser's storage.
void PageNoteSave(const std::string& name, const std::string& text);

#endif

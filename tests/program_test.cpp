#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "toolkit/program.h"

// The files a game names to the player show his home folder as ~, and only
// a path inside it.
TEST(PathForPlayer, WritesTheHomeFolderAsATildeAndNothingElse) {
    struct Case {
        const char* home;  // nullptr: no HOME at all
        const char* path;
        const char* shown;
    };
    const Case cases[] = {
        {"/home/ann", "/home/ann/.local/share/thalorian/immortals.dat", "~/.local/share/thalorian/immortals.dat"},
        {"/home/ann", "/home/anne/immortals.dat", "/home/anne/immortals.dat"},
        {"/home/ann", "/home/ann", "/home/ann"},
        {"/home/ann", "immortals.dat", "immortals.dat"},
        {"/home/ann", "saves/home/ann/player1.dat", "saves/home/ann/player1.dat"},
        {"/", "/immortals.dat", "/immortals.dat"},
        {"", "/immortals.dat", "/immortals.dat"},
        {nullptr, "/home/ann/immortals.dat", "/home/ann/immortals.dat"},
    };
    const char* found = std::getenv("HOME");
    const std::string home = found == nullptr ? "" : found;
    for (const Case& c : cases) {
        if (c.home == nullptr) {
            unsetenv("HOME");
        } else {
            setenv("HOME", c.home, 1);
        }
        EXPECT_EQ(PathForPlayer(c.path), c.shown) << "HOME " << (c.home ? c.home : "unset") << ", " << c.path;
    }
    if (found == nullptr) {
        unsetenv("HOME");
    } else {
        setenv("HOME", home.c_str(), 1);
    }
}

#ifndef THALORIAN_TESTS_ADVENTURE_FIXTURES_H
#define THALORIAN_TESTS_ADVENTURE_FIXTURES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "adventure/blackjack.h"
#include "adventure/challenge.h"
#include "adventure/presence_picture.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/rig.h"

// FreshRun: the adventure's state as a new run starts it: empty tables, no
// challenge arranged and no training hands counted.
inline void FreshRun() {
    FreshGame();
    challenge = Challenge();
    playerWins = dealerWins = draws = 0;
}

// BuiltInRun: a fresh run on the built-in roster, the player in `player`'s slot.
inline void BuiltInRun(int32_t player) {
    FreshRun();
    BuildDefaultRoster();
    currentPlayer = player;
}

// ParisRegulars: a fresh run where the player, Mara Quill, ranks third
// behind the boathouse owner Tobias Wren and Dorian Vell; each scene gives
// Hesper Lune the stats it needs.
inline void ParisRegulars(const Stats& hesper) {
    FreshRun();
    Fill(Roster[0], "Tobias Wren", "Wren", {1721, 1725, 98, 109, 23, 409, 10000, 165, true});
    Fill(Roster[1], "Mara Quill", "Mara", {100, 100, 4, 12, 3, 30, 0, 0, true});
    Fill(Roster[2], "Dorian Vell", "Dorian", {200, 200, 10, 20, 5, 300, -100, 7, true});
    Fill(Roster[3], "Hesper Lune", "Hesper", hesper);
    currentPlayer = 1;
}

inline void ExpectChallenge(bool pending, int32_t place, int32_t opponent) {
    EXPECT_EQ(challenge.pending, pending);
    EXPECT_EQ(challenge.place, place);
    EXPECT_EQ(challenge.opponent, opponent);
}

// Presence: what sensing another immortal looks like in a transcript.
inline std::string Presence() {
    std::string text;
    for (int copy = 0; copy < 4; ++copy) text += PictureText(PRESENCE_PICTURE);
    return text + Clear();
}

#endif

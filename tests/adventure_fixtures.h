#ifndef THALORIAN_TESTS_ADVENTURE_FIXTURES_H
#define THALORIAN_TESTS_ADVENTURE_FIXTURES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "adventure/challenge.h"
#include "adventure/presence_picture.h"
#include "adventure/tallies.h"
#include "immortals/default_roster.h"
#include "immortals/tables.h"
#include "tests/fixtures.h"
#include "tests/rig.h"

// FreshRun: the adventure's state as a new run starts it: empty tables, no
// challenge arranged and no training hands counted.
inline void FreshRun() {
    FreshGame();
    ClearChallenge();
    StartSeries();
}

// BuiltInRun: a fresh run on the built-in roster; the player plays `player`'s
// slot, which is returned.
inline int32_t BuiltInRun(int32_t player) {
    FreshRun();
    BuildDefaultRoster();
    return player;
}

// The slot of Mara Quill, the player of ParisRegulars.
const int32_t MARA_SLOT = 1;

// ParisRegulars: a fresh run where the player, Mara Quill, ranks third
// behind the boathouse owner Tobias Wren and Dorian Vell; each scene gives
// Hesper Lune the stats it needs.
inline void ParisRegulars(const Stats& hesper) {
    FreshRun();
    Fill(Roster[0], "Tobias Wren", "Wren", {1721, 1725, 98, 109, 23, 409, 10000, 165, true});
    Fill(Roster[MARA_SLOT], "Mara Quill", "Mara", {100, 100, 4, 12, 3, 30, 0, 0, true});
    Fill(Roster[2], "Dorian Vell", "Dorian", {200, 200, 10, 20, 5, 300, -100, 7, true});
    Fill(Roster[3], "Hesper Lune", "Hesper", hesper);
}

// ArrangeFightAt: the immortal in `opponent`'s slot waits at `place`, as if
// the player had phoned him and the dice had named it.
inline void ArrangeFightAt(int32_t opponent, Place place) {
    Scene arranging("", {{2, place == Place::PLACE_ROOFTOP ? 1 : 0}});
    arranging.Run([&] { ArrangeFight(opponent); });
}

inline void ExpectChallenge(bool pending, Place place, int32_t opponent) {
    const Challenge& challenge = CurrentChallenge();
    EXPECT_EQ(challenge.pending, pending);
    EXPECT_EQ(challenge.place, place);
    EXPECT_EQ(challenge.opponent, opponent);
}

// CountHands: the card table's tallies as a series under way left them.
inline void CountHands(int32_t playerWins, int32_t dealerWins, int32_t draws) {
    Scene settling;
    settling.Run([&] {
        for (int32_t i = 0; i < playerWins; ++i) SettleHand(17, 20);
        for (int32_t i = 0; i < dealerWins; ++i) SettleHand(20, 17);
        for (int32_t i = 0; i < draws; ++i) SettleHand(22, 22);
    });
}

// Presence: what sensing another immortal looks like in a transcript.
inline std::string Presence() {
    const std::string picture = PictureText(PRESENCE_PICTURE);
    return picture + picture + picture + picture + Clear();
}

#endif

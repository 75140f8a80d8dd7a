/*
 * Fills in a caller-supplied Immortal as a random challenger scaled to the player. Each stat is
 * drawn with random(n), which yields 0 to n-1, from the player's own value. The challenger is
 * always alive and at full health.
 */
#include "combat/challengers.h"

#include "toolkit/dice.h"
#include "toolkit/numbers.h"

namespace {

// Must equal the number of names in STRANGERS. The array is declared with this size, so a shorter
// list would leave empty entries that random(76) could pick.
const int32_t CHALLENGER_NAMES = 76;

// Swordsmen nobody in Paris has heard of: none shares a name with an
// immortal the player knows.
const char* const STRANGERS[CHALLENGER_NAMES] = {
    "Anton Verlaque",  "Basile Fontenoy",   "Celeste Harrow",   "Damien Szabo",
    "Elias Brandt",    "Fenna Hollis",      "Gaspard Lemaire",  "Hugo Marchetti",
    "Ines Carvalho",   "Jonas Ekdahl",      "Katarin Volkova",  "Lucan Mereweather",
    "Mireille Dautun", "Nils Haugen",       "Octave Renard",    "Perrin Ashdown",
    "Quentin Lavoie",  "Rosalind Keel",     "Stellan Rask",     "Tamsin Crowe",
    "Ugo Bellandi",    "Valery Orlov",      "Wendel Marsh",     "Xavier Duclos",
    "Yvette Marchal",  "Zoltan Farkas",     "Alaric Strand",    "Bram Kessler",
    "Corin Talbot",    "Delphine Roux",     "Edmund Greaves",   "Flavian Costa",
    "Greta Lindqvist", "Hollis Vane",       "Isidore Blanchard", "Jasper Quill",
    "Konrad Weiss",    "Leopold Fairfax",   "Magnus Thorvald",  "Nadia Petrescu",
    "Orson Hale",      "Piers Callow",      "Raoul Desmarais",  "Sabine Klee",
    "Tobin Rusk",      "Ulric Mannheim",    "Vidar Sand",       "Wilhelmina Stroud",
    "Yannick Morvan",  "Zora Cormac",       "Armand Villiers",  "Benedek Horvath",
    "Cyprien Gault",   "Dorrin Falk",       "Esme Wardell",     "Florian Brecht",
    "Corvane",         "Mattias",           "Ysmay",            "Brannoch",
    "Tiberon",         "Kestrel",           "Oriel",            "Vesna",
    "Halvard",         "Lorcan",            "Severin",          "Marisol",
    "Rainier",         "Ulrike",            "Quillon",          "Thorne",
    "Harald the Grim", "Osric the Pale",    "Bertrand the Bold", "Emeric the Unbowed",
};

// UpTo: a number from 1 to the player's own value.
int32_t UpTo(int32_t playersValue) { return Wrap32(int64_t{random(playersValue)} + 1); }

}  // namespace

void MakeChallenger(Immortal& stranger, const Immortal& player) {
    // random(76) gives 0 to 75, so every name can come up.
    stranger.name = STRANGERS[random(CHALLENGER_NAMES)];
    // The nickname is the full name, so the narration calls him by it.
    stranger.nickname = stranger.name;
    stranger.maxHealth = UpTo(player.maxHealth);
    stranger.health = stranger.maxHealth;
    stranger.attack = UpTo(player.attack);
    // Defense comes from the player's defense but is not capped by it. With a player defense of
    // 14, random gives 0 to 13, halved to 0 to 6, plus 10 gives 10 to 16.
    stranger.defense = Wrap32(int64_t{random(player.defense)} / 2 + 10);
    stranger.speed = UpTo(player.speed);
    // Gives an age from 20 to 519.
    stranger.age = random(500) + 20;
    // With a player alignment of 10, random(30) gives 0 to 29, halved to 0 to 14, and negated to
    // -14 to 0.
    stranger.alignment = -(random(Wrap32(int64_t{player.alignment} + 20)) / 2);
    // Gives 0 to the player's kills plus 9. The loser's kills later feed the quickening screen.
    stranger.kills = random(Wrap32(int64_t{player.kills} + 10));
    stranger.alive = true;
}

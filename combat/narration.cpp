#include "combat/narration.h"

#include <climits>
#include <ostream>

#include "toolkit/console.h"

namespace {

// ShareOf: a value as a whole percentage of maximum health, held to the
// 32-bit range; no maximum health gives 0.
int32_t ShareOf(int32_t value, int32_t maxHealth) {
    if (maxHealth == 0) return 0;
    const double share = static_cast<double>(value) / maxHealth * 100.0;
    if (share >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (share <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int32_t>(share);
}

}  // namespace

String DamageWords(int32_t damage, const Immortal& victim) {
    const int32_t p = ShareOf(damage, victim.maxHealth);
    if (p >= 70) return "with a awsomely powerful hit! Much damage is inflicted";
    if (p >= 50) return "with an excellent hit.  Much pain has been inflicted";
    if (p >= 30) return "with a well placed attack";
    if (p >= 15) return "with an average attack";
    if (p >= 6) return "with a meager attack.  Almost no damage is inflicted";
    return "with a pathetic attack.  Absolutely pathetic";
}

namespace {

// The words for each band of remaining health, about oneself and another.
struct HealthWords {
    int32_t from;
    const char* aboutYou;
    const char* aboutHim;
};

const HealthWords HEALTH_BANDS[] = {
    {99, "You are in perfect health.", " is in perfect health."},
    {76, "You are in good health.", " is in good health."},
    {51, "You are injured.", " is injured."},
    {26, "You are severily injured.", " is severily injured."},
    {INT_MIN, "You are almost dead.", " is almost dead."},
};

const HealthWords& BandFor(int32_t p) {
    int band = 0;
    while (p < HEALTH_BANDS[band].from) ++band;
    return HEALTH_BANDS[band];
}

// Report: the words for one fighter's health, about himself or another.
void Report(const Immortal& record, bool aboutYou) {
    const int32_t p = ShareOf(record.health, record.maxHealth);
    if (aboutYou) {
        if (p > 0) Out() << BandFor(p).aboutYou << std::endl;
    } else if (p >= 0) {
        Out() << record.name << BandFor(p).aboutHim << std::endl;
    }
    Out() << std::endl;
}

}  // namespace

void HealthReport(const Immortal& record) { Report(record, false); }

void HealthReportAboutYou(const Immortal& you) { Report(you, true); }

// The words go by name, not by record (IsThePlayer): an opponent who bears
// the player's very name hears himself told as "you".
void HealthReport(const Immortal& record, const Immortal& player) { Report(record, record.name == player.name); }

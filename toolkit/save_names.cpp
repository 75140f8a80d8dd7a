/*
 * Builds and recognises the names of the files a save leaves beside a roster; a name made by
 * InProgressNameFor has exactly the shape IsInProgressNameFor checks: the roster's name, a dot,
 * six letters or digits, and an ending.
 */
#include "toolkit/save_names.h"

#include <cctype>

namespace {

const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const size_t UNIQUE_PART = 6;
const std::string IN_PROGRESS = ".saving";
const std::string EARLIER_IN_PROGRESS = ".tmp";

// IsUniqueNameFor: `name`, a dot, the unique part and `ending`, exactly.
bool IsUniqueNameFor(const std::string& entry, const std::string& name, const std::string& ending) {
    // The length is checked first, so the compares at fixed offsets below stay inside entry: for
    // a.dat and .saving, only 19-character entries can match.
    if (entry.size() != name.size() + 1 + UNIQUE_PART + ending.size()) return false;
    if (entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.') return false;
    for (size_t i = name.size() + 1; i < name.size() + 1 + UNIQUE_PART; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    }
    return entry.compare(entry.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

std::string InProgressNameFor(const std::string& name, uint64_t entropy) {
    static uint64_t counter = 0;
    // The static counter changes the mix on each call, so the same entropy given twice still gives
    // different names.
    uint64_t mixed = entropy ^ (++counter * 0x9E3779B97F4A7C15ULL);
    std::string unique = name + ".";
    for (size_t i = 0; i < UNIQUE_PART; ++i) {
        mixed = mixed * 6364136223846793005ULL + 1442695040888963407ULL;
        // sizeof counts the string's closing zero, so the pick ranges over only the 62 letters and
        // digits.
        unique += LETTERS[(mixed >> 33) % (sizeof LETTERS - 1)];
    }
    return unique + IN_PROGRESS;
}

bool IsInProgressNameFor(const std::string& entry, const std::string& name) {
    return IsUniqueNameFor(entry, name, IN_PROGRESS);
}

bool IsEarlierInProgressNameFor(const std::string& entry, const std::string& name) {
    return IsUniqueNameFor(entry, name, EARLIER_IN_PROGRESS);
}

std::string KeptNameFor(const std::string& name, std::time_t when, int attempt) {
    std::tm local = {};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char minute[32];
    std::strftime(minute, sizeof minute, "%Y-%m-%d-%H%M", &local);
    std::string kept = name + ".saved-" + minute;
    // Attempt 1 has no suffix; attempt 3 ends the name in -3.
    return attempt > 1 ? kept + "-" + std::to_string(attempt) : kept;
}

std::string PairRecordNameFor(const std::string& name) { return name + ".commit"; }

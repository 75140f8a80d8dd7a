#include "toolkit/save_names.h"

#include <cctype>

namespace {

const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const size_t UNIQUE_PART = 6;
const std::string SUFFIX = ".tmp";

}  // namespace

std::string SaveNameFor(const std::string& name, uint64_t entropy) {
    static uint64_t counter = 0;
    uint64_t mixed = entropy ^ (++counter * 0x9E3779B97F4A7C15ULL);
    std::string unique = name + ".";
    for (size_t i = 0; i < UNIQUE_PART; ++i) {
        mixed = mixed * 6364136223846793005ULL + 1442695040888963407ULL;
        unique += LETTERS[(mixed >> 33) % (sizeof LETTERS - 1)];
    }
    return unique + SUFFIX;
}

bool IsSaveNameFor(const std::string& entry, const std::string& name) {
    if (entry.size() != name.size() + 1 + UNIQUE_PART + SUFFIX.size()) return false;
    if (entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.') return false;
    for (size_t i = name.size() + 1; i < name.size() + 1 + UNIQUE_PART; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    }
    return entry.compare(entry.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) == 0;
}

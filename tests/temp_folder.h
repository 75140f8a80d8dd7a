#ifndef THALORIAN_TESTS_TEMP_FOLDER_H
#define THALORIAN_TESTS_TEMP_FOLDER_H

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "toolkit/saved_files.h"

// TempFolder: the games open their files by bare name, and tests run side
// by side as separate processes, so a test that touches files plays in a
// fresh folder of its own for its lifetime.
class TempFolder {
public:
    TempFolder() : home_(std::filesystem::current_path()) {
        char pattern[] = "/tmp/thalorian-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        folder_ = pattern;
        std::filesystem::current_path(folder_);
    }
    ~TempFolder() {
        ReleaseSavedFiles();
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(folder_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

private:
    std::filesystem::path home_;
    std::filesystem::path folder_;
};

inline void WriteText(const char* path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

#endif

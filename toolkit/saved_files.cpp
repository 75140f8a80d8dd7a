#include "toolkit/saved_files.h"

#include "toolkit/console_seam.h"
#include "toolkit/platform_files.h"

SavedFileState ReadSavedFile(const char* path, std::string& text, std::string& reason) {
    return TheConsoleSeam().readSavedFile(path, text, reason);
}

std::vector<std::string> SaveFiles(const std::vector<NewFileText>& files) {
    return TheConsoleSeam().saveFiles(files);
}

void ReleaseSavedFiles() { PlatformReleaseSavedFiles(); }

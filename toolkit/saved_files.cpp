#include "toolkit/saved_files.h"

#include "toolkit/console_seam.h"

SavedFileState ReadSavedFile(const char* path, std::string& text, std::string& reason) {
    return TheConsoleSeam().readSavedFile(path, text, reason);
}

std::vector<std::string> SaveFiles(const std::vector<NewFileText>& files) {
    return TheConsoleSeam().saveFiles(files);
}

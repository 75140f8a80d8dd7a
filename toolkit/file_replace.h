#ifndef THALORIAN_TOOLKIT_FILE_REPLACE_H
#define THALORIAN_TOOLKIT_FILE_REPLACE_H

#include <string>
#include <vector>

#include "toolkit/saved_files.h"

// ReplaceFiles: SaveFiles on the real disk, the same sequence on every
// platform: every new text written beside its file first, then the renames,
// then the folders synced; temporary files removed whatever fails.
std::vector<std::string> ReplaceFiles(const std::vector<NewFileText>& files);

#endif

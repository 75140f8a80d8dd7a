#ifndef THALORIAN_PLATFORM_DESCRIPTORS_DESCRIPTOR_FILES_H
#define THALORIAN_PLATFORM_DESCRIPTORS_DESCRIPTOR_FILES_H

#include <cstddef>
#include <string>

// The file calls that a POSIX system and the browser's file system share:
// whole texts through a descriptor, and names checked against open files.
// Each step that can fail says why in `reason`.

// Failed: false, with the system's words for `error` as the reason.
bool Failed(std::string& reason, int error);

// ReadDescriptor: the rest of an open file, appended to `text`, but never
// more than `limit` bytes and one more: a file that grows while it is read,
// or one of gigabytes, takes no more memory or time than that.
bool ReadDescriptor(int fd, std::string& text, size_t limit, std::string& reason);

// WriteDescriptor: all of `text`.
bool WriteDescriptor(int fd, const std::string& text, std::string& reason);

// NameLeadsTo: the entry `name` of the open folder is, without following a
// link, the plain file open as `fd`.
bool NameLeadsTo(int folder, const std::string& name, int fd);

// OpenPlainFileAt: the entry `name` of the open folder, opened with `flags`
// as long as it is a plain file, so that a FIFO or a device never hangs or
// feeds the game; -1 otherwise, with the system's `error` (0 for a file
// that is no plain one) and the reason.
int OpenPlainFileAt(int folder, const std::string& name, int flags, int& error, std::string& reason);

// SameOpenFile: two descriptors are open on one file.
bool SameOpenFile(int a, int b);

// RenameOver: 0 once `from` has replaced `to` in the open folder, else the
// system's error.
int RenameOver(int folder, const std::string& from, const std::string& to);

// RenameWithoutReplacing: 0 once `from` is `to`, which did not exist: a file
// that did not exist when the game began is created only if it still does
// not exist (another game that started without it too may have saved
// first); else the system's error, EEXIST when `to` is there. A system
// that cannot refuse to replace in a rename makes a link, then takes the
// old name away; should that name stay, the next game's sweep takes it.
int RenameWithoutReplacing(int folder, const std::string& from, const std::string& to);

// Synced: the open folder's new names are on the disk; a folder that cannot
// be synced at all (a file system that does not, one the player may only
// enter) has still taken them.
bool Synced(int folder, std::string& reason);

#endif

#ifndef THALORIAN_TOOLKIT_PROGRAM_H
#define THALORIAN_TOOLKIT_PROGRAM_H

#include <string>

// BeginProgram: name the game in its error messages, and make running out
// of memory a clean end instead of a crash. First thing each game does.
void BeginProgram(const char* name);

// ProgramName: the name the game's error messages begin with.
const char* ProgramName();

// ReportProblem: one line on standard error, "thalorian: " and the problem,
// for what the player must be told outside the story (a save that failed).
void ReportProblem(const std::string& problem);

// ReportProblemBehindText: as ReportProblem, when the story has just
// printed a text without its line break: at a terminal, where both show,
// the problem starts on a line of its own; the story's own bytes stay.
void ReportProblemBehindText(const std::string& problem);

// NoteAtTerminal: one line on standard error, "thalorian: " and the note,
// when standard error is a screen the player reads (where the game saved,
// say); nothing when it goes elsewhere.
void NoteAtTerminal(const std::string& note);

// PathForPlayer: a file's path as the player would type it, with his home
// folder written ~.
std::string PathForPlayer(const std::string& path);

// PlayerFolderOrSay: the folder `games` in the player's own data folder,
// where the installed games keep his files, made the first time; false,
// said on standard error by `program`, when it cannot be made.
bool PlayerFolderOrSay(const char* program, const char* games, std::string& folder);

#endif

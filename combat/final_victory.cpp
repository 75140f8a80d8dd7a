#include "combat/final_victory.h"

#include <ostream>

#include "toolkit/console.h"
#include "toolkit/timed_line.h"

namespace {

// The roll: the heading, four roles with the people behind them, a long
// run of empty lines, and "THE END", which holds for four seconds.
const TimedLine CREDITS[] = {
    {"\t----------------------CREDITS---------------------", NO_PAUSE},
    {"", 400}, {"", 400}, {"", 400},
    {"\t\t\t\tPROGRAM DESIGN", 400}, {"\t\t\t\tAurelien Maubert", 400},
    {"", 400}, {"", 400},
    {"\t\t\t\tPROGRAMMER", 400}, {"\t\t\t\tSidonie Lacaze", 400},
    {"", 400}, {"", 400},
    {"\t\t\t\tARTWORK", 400}, {"\t\t\t\tBastien Orlac", 400},
    {"", 400}, {"", 400},
    {"\t\t\t\tRESEARCH", 400}, {"\t\t\t\tHeloise Varnier", 400},
};

const int EMPTY_BEFORE_THE_END = 24;
const int EMPTY_AFTER_THE_END = 8;
const int EMPTY_AFTER_THE_HOLD = 14;

void Roll(const char* text, int pause) { SayTimedLine({text, pause}); }

void EmptyLines(int count, int pause) {
    for (int i = 0; i < count; ++i) Roll("", pause);
}

// Credits: the slow roll of the credits, ending in "THE END".
void Credits() {
    ClearScreen();
    Delay(400);
    for (const TimedLine& line : CREDITS) SayTimedLine(line);
    EmptyLines(EMPTY_BEFORE_THE_END, 400);
    Roll("", NO_PAUSE);
    Roll("\t\t\t\tTHE END", 400);
    EmptyLines(EMPTY_AFTER_THE_END, 400);
    Roll("", 4000);
    EmptyLines(EMPTY_AFTER_THE_HOLD, 400);
    Roll("", NO_PAUSE);
}

}  // namespace

void FinalVictory() {
    Out() << "You are the final one... You have won the prize." << std::endl << std::endl;
    WaitForKey();
    Out() << "What is the prize?" << std::endl;
    Delay(700);
    Out() << "It is the knowledge of all others that surround you..." << std::endl;
    Out() << "You know what all others are thinking and feeling." << std::endl;
    Delay(2000);
    Out() << std::endl << "Congratulations Thalorian." << std::endl << std::endl;
    WaitForKey();
    Credits();
}

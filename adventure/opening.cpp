/*
 * Shows the two opening screens that RunThalorian calls in turn before sign-in. ShowTitle asks for
 * full screen, then clears the screen and draws the title picture. ShowIntroduction tells the
 * setting and ends on the timed closing words and a system pause.
 */
#include "adventure/opening.h"

#include <ostream>

#include "adventure/title_picture.h"
#include "toolkit/console.h"
#include "toolkit/timed_line.h"

namespace {

// The closing words of the introduction, one per line, each with the pause
// that lets it ring.
const TimedLine REMEMBER[] = {
    {"Remember Thalorian... ", 1500}, {"There ", 500}, {"can ", 400},
    {"be ", 1000},                    {"only ", 400},
};

}  // namespace

void ShowTitle() {
    // The request comes before ClearScreen and waits for a key, so the player reads it before the
    // title replaces it.
    Out() << "Please change to full screen mode." << std::endl;
    WaitForKey();
    ClearScreen();
    PrintPicture(TITLE_PICTURE);
    Out() << std::endl << std::endl;
    WaitForKey();
}

void ShowIntroduction() {
    Out() << "Welcome to Thalorian the Console Adventure.  Prepare yourself for an adventure of epic proportions..."
          << std::endl << std::endl;
    WaitForKey();
    Out() << "Your quest begins in Paris, France.  The time of the Gathering has come, and" << std::endl
          << "only the most powerful immortals remain.  You are one of these immortals." << std::endl
          << "You will need to summon every ounce of energy and courage that you have within" << std::endl
          << "you to emerge victorious..." << std::endl
          << std::endl;
    WaitForKey();
    // The words are said in array order. The final "one." below is printed outside the table,
    // without a timed pause, and completes "There can be only one."
    for (const TimedLine& word : REMEMBER) SayTimedLine(word);
    Out() << "one." << std::endl << std::endl << std::endl;
    SystemPause();
}

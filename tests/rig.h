#ifndef THALORIAN_TESTS_RIG_H
#define THALORIAN_TESTS_RIG_H

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scripted_console.h"
#include "toolkit/console_seam.h"
#include "toolkit/picture.h"

// One expected throw of the dice: random(bound) is to give value.
struct Draw {
    int32_t bound;
    int32_t value;
};

// Then: one dice script followed by another.
inline std::vector<Draw> Then(std::vector<Draw> first, const std::vector<Draw>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// Scene: plays game code against typed input and scripted dice, and keeps a
// transcript of everything printed, with key waits and pauses as markers:
// [key], [key-echo], [pause N], [system pause] and, when the typed input ran
// out, [end of input].
class Scene {
public:
    explicit Scene(const std::string& typed = "", std::vector<Draw> dice = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Run: play a scene; an end of input or a broken dice script stops it.
    void Run(const std::function<void()>& play);
    // UseRealDice: the game's own dice, seeded, instead of a script.
    void UseRealDice(unsigned seed);

    std::string Transcript() const { return output_.str(); }
    bool EndedByEndOfInput() const { return endedByEndOfInput_; }
    // RemainingInput: what the scene left unread of the typed input.
    std::string RemainingInput();
    int DrawsLeft() const { return static_cast<int>(dice_.size()); }

private:
    int32_t NextDraw(int32_t bound);

    std::istringstream input_;
    std::ostringstream output_;
    ScriptedTerminal terminal_;
    ScriptedClock clock_;
    std::deque<Draw> dice_;
    int drawsMade_ = 0;
    bool endedByEndOfInput_ = false;
    ConsoleSeam saved_;
};

// Twenty-five line breaks: what a cleared screen looks like in a transcript.
std::string Clear();
// PictureText: a picture as it appears in a transcript.
std::string PictureText(const Picture& picture, int margin = 0);

// ExpectTranscript: compare transcripts and show the first line that differs.
::testing::AssertionResult SameTranscript(const char* actualExpr, const char* expectedExpr,
                                          const std::string& actual, const std::string& expected);
#define EXPECT_TRANSCRIPT(actual, expected) EXPECT_PRED_FORMAT2(SameTranscript, actual, expected)

#endif

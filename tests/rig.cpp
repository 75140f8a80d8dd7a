#include "tests/rig.h"

#include <cstdlib>

namespace {

// The signal that a scene's typed input has run out.
struct EndOfTypedInput {};
// The signal that the game asked for a throw the script did not foresee.
struct BrokenDiceScript {};

}  // namespace

Scene::Scene(const std::string& typed, std::vector<Draw> dice)
    : input_(typed),
      terminal_(input_, output_, true),
      clock_(&output_),
      dice_(dice.begin(), dice.end()),
      saved_(TheConsoleSeam()) {
    ConsoleSeam& seam = TheConsoleSeam();
    seam.terminal = &terminal_;
    seam.clock = &clock_;
    seam.draw = [this](int32_t n) { return NextDraw(n); };
    seam.endOfInput = [] { throw EndOfTypedInput(); };
}

Scene::~Scene() {
    TheConsoleSeam() = saved_;
    if (!dice_.empty()) {
        ADD_FAILURE() << dice_.size() << " scripted draw(s) never made; the next was random("
                      << dice_.front().bound << ") = " << dice_.front().value;
    }
}

void Scene::Run(const std::function<void()>& play) {
    try {
        play();
    } catch (const EndOfTypedInput&) {
        endedByEndOfInput_ = true;
        output_ << "[end of input]";
    } catch (const BrokenDiceScript&) {
        output_ << "[broken dice script]";
    }
}

void Scene::UseRealDice(unsigned seed) {
    TheConsoleSeam().draw = RealConsoleSeam().draw;
    std::srand(seed);
}

std::string Scene::RemainingInput() {
    std::string rest;
    input_.clear();
    std::getline(input_, rest, '\0');
    return rest;
}

int32_t Scene::NextDraw(int32_t bound) {
    ++drawsMade_;
    if (dice_.empty()) {
        ADD_FAILURE() << "draw #" << drawsMade_ << ": the game asked random(" << bound
                      << ") but the dice script is used up";
        throw BrokenDiceScript();
    }
    const Draw next = dice_.front();
    if (next.bound != bound) {
        ADD_FAILURE() << "draw #" << drawsMade_ << ": the game asked random(" << bound
                      << ") but the script expects random(" << next.bound << ")";
        throw BrokenDiceScript();
    }
    dice_.pop_front();
    return next.value;
}

std::string Clear() { return std::string(25, '\n'); }

std::string PictureText(const Picture& picture, int margin) {
    std::string text;
    for (int i = 0; i < picture.height; ++i) {
        text += std::string(margin, ' ') + picture.lines[i] + "\n";
    }
    return text;
}

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    if (!text.empty() && text.back() == '\n') lines.push_back("");
    return lines;
}

std::string Shown(const std::string& line) {
    std::string shown;
    for (char c : line) {
        if (c == '\a') shown += "\\a";
        else if (c == '\t') shown += "\\t";
        else shown += c;
    }
    return "\"" + shown + "\"";
}

}  // namespace

::testing::AssertionResult SameTranscript(const char* actualExpr, const char* expectedExpr,
                                          const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    const std::vector<std::string> got = Lines(actual);
    const std::vector<std::string> want = Lines(expected);
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << actualExpr << " differs from " << expectedExpr << " at line " << i + 1 << ":\n";
    for (size_t k = (i >= 2 ? i - 2 : 0); k < i; ++k) failure << "    same: " << Shown(got[k]) << "\n";
    failure << "  actual: " << (i < got.size() ? Shown(got[i]) : "(no more lines)") << "\n";
    failure << "expected: " << (i < want.size() ? Shown(want[i]) : "(no more lines)") << "\n";
    return failure;
}

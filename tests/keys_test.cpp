// The keyboard as a slow link delivers it: the bytes of one key press may
// come apart, and a line read waits on an empty line. Time passes here only
// in the waits of a scripted keyboard, so nothing sleeps.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/line_editor.h"

namespace {

// Burst: bytes typed together, `afterMs` after the byte before them.
struct Burst {
    int afterMs;
    std::string bytes;
};

// BytesOnTime: a keyboard whose bytes come at their moments. A wait that
// ends before the next byte comes hears nothing, and its time is spent.
class BytesOnTime : public ByteSource {
public:
    explicit BytesOnTime(const std::vector<Burst>& bursts) {
        for (const Burst& burst : bursts) {
            int after = burst.afterMs;
            for (const char byte : burst.bytes) {
                pending_.push_back({after, static_cast<unsigned char>(byte)});
                after = 0;
            }
        }
    }

    Arrival NextByte(unsigned char& byte, int milliseconds) override {
        if (pending_.empty()) return milliseconds == NO_TIME_LIMIT ? Arrival::GONE : Arrival::SILENCE;
        Pending& next = pending_.front();
        if (milliseconds != NO_TIME_LIMIT && next.afterMs > milliseconds) {
            next.afterMs -= milliseconds;
            return Arrival::SILENCE;
        }
        byte = next.byte;
        pending_.pop_front();
        return Arrival::BYTE;
    }

private:
    struct Pending {
        int afterMs;
        unsigned char byte;
    };
    std::deque<Pending> pending_;
};

// KeysOf: every key press the keyboard sends, kind and bytes, until it is gone.
std::vector<std::pair<KeyKind, std::string>> KeysOf(const std::vector<Burst>& bursts) {
    BytesOnTime bytes(bursts);
    KeyReader reader(bytes);
    std::vector<std::pair<KeyKind, std::string>> keys;
    Key key;
    while (reader.NextKey(key) == Arrival::BYTE) keys.emplace_back(key.kind, key.bytes);
    return keys;
}

TEST(KeyReader, TheBytesOfOneKeyPressBelongTogetherThoughTheyComeApart) {
    const KeyKind SEQ = KeyKind::SEQUENCE;
    const KeyKind CHAR = KeyKind::CHARACTER;
    const KeyKind STRAY = KeyKind::STRAY;
    const struct {
        const char* what;
        std::vector<Burst> typed;
        std::vector<std::pair<KeyKind, std::string>> keys;
    } cases[] = {
        {"an arrow byte by byte, 20 ms apart", {{0, "\x1b"}, {20, "["}, {20, "D"}}, {{SEQ, "\x1b[D"}}},
        {"a function key 20 ms apart", {{0, "\x1b["}, {20, "15"}, {20, "~"}}, {{SEQ, "\x1b[15~"}}},
        {"a lone ESC, then a key 200 ms later", {{0, "\x1b"}, {200, "x"}}, {{SEQ, "\x1b"}, {CHAR, "x"}}},
        {"a character in two pieces", {{0, "\xc3"}, {20, "\xa9"}}, {{CHAR, "\xc3\xa9"}}},
        {"a character whose rest never comes", {{0, "\xc3"}, {200, "x"}}, {{STRAY, "\xc3"}, {CHAR, "x"}}},
        {"a lead byte past U+10FFFF",
         {{0, "\xf5\x80\x80\x80"}},
         {{STRAY, "\xf5"}, {STRAY, "\x80"}, {STRAY, "\x80"}, {STRAY, "\x80"}}},
        {"bytes that lead nothing", {{0, "\xf8\xff"}}, {{STRAY, "\xf8"}, {STRAY, "\xff"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeysOf(c.typed), c.keys) << c.what;
    }
}

// ScreenRecord: a screen that keeps everything written to it.
class ScreenRecord : public Screen {
public:
    explicit ScreenRecord(const std::string& prompt) : prompt_(prompt) {}
    void Echo(const std::string& text) override { written += text; }
    void Show(const std::string& text) override { written += text; }
    void ShowUntilTaken(const std::string& text, const char* erase) override {
        written += text;
        eraser_ = erase;
    }
    void Take() override {
        if (eraser_ != nullptr) written += eraser_;
        eraser_ = nullptr;
    }
    bool Styled() const override { return true; }
    int Columns() const override { return 80; }
    std::string CurrentLine() const override { return prompt_; }

    std::string written;

private:
    std::string prompt_;
    const char* eraser_ = nullptr;
};

const EditingKeys USUAL_KEYS = {0x7F, 0x15, 0x17, 0x04};
const std::string SHOWN_LINE_HINT = "\x1b[2m(type, then Enter)\x1b[22m" + std::string(18, '\b') + "\x1b[K";

TEST(LineEditing, AnArrowThatComesInPiecesMovesTheCursorAndNeverGoesIntoTheName) {
    BytesOnTime bytes({{0, "Ma\x1b"}, {20, "[D"}, {0, "x\r"}});
    KeyReader reader(bytes);
    ScreenRecord screen("Enter your name: ");
    EXPECT_EQ(EditLine(reader, screen, USUAL_KEYS, true), "Mxa\n");
}

TEST(LineEditing, AReadOnAnEmptyLineHintsAfterThreeSilentSeconds) {
    const struct {
        const char* what;
        const char* prompt;
        bool hints;
        std::vector<Burst> typed;
        const char* line;
        std::string written;
    } cases[] = {
        {"a key within the time", "", true, {{2900, "x\r"}}, "x\n", "x\n"},
        {"a key after it", "", true, {{3100, "x\r"}}, "x\n", SHOWN_LINE_HINT + "x\n"},
        {"Enter alone after it", "", true, {{3100, "\r"}}, "\n", SHOWN_LINE_HINT + "\n"},
        {"a key that leaves the line empty", "", true, {{3100, "\x1b[A"}, {3100, "x\r"}}, "x\n",
         SHOWN_LINE_HINT + SHOWN_LINE_HINT + "x\n"},
        {"a prompt says it already", "> ", true, {{10000, "x\r"}}, "x\n", "x\n"},
        {"typing says it already", "", true, {{0, "x"}, {10000, "\r"}}, "x\n", "x\n"},
        {"no hints wanted", "", false, {{10000, "x\r"}}, "x\n", "x\n"},
    };
    for (const auto& c : cases) {
        BytesOnTime bytes(c.typed);
        KeyReader reader(bytes);
        ScreenRecord screen(c.prompt);
        EXPECT_EQ(EditLine(reader, screen, USUAL_KEYS, c.hints), c.line) << c.what;
        EXPECT_EQ(screen.written, c.written) << c.what;
    }
}

}  // namespace

#ifndef THALORIAN_TOOLKIT_SHOWN_LINE_H
#define THALORIAN_TOOLKIT_SHOWN_LINE_H

#include <ostream>
#include <streambuf>
#include <string>

// ShownLine: the game's story on its way to the screen, passed on unchanged,
// keeping the text of the line the cursor stands on: the prompt a line read
// or a key wait shows again after a stop, and how far along its line a hint
// would start.
class ShownLine : public std::streambuf {
public:
    explicit ShownLine(std::ostream& screen);
    // Text: the current line so far.
    const std::string& Text() const;
    // Note: text that reached the screen another way (the echo of typing).
    void Note(const char* text, size_t size);

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

private:
    std::ostream& screen_;
    std::string line_;
};

#endif

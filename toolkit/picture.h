#ifndef THALORIAN_TOOLKIT_PICTURE_H
#define THALORIAN_TOOLKIT_PICTURE_H

// A text picture: a fixed list of lines, printed one line at a time.
struct Picture {
    const char* const* lines;
    int height;
};

// PrintPicture: write every line, each behind `margin` spaces and ended by a
// flushing line break, so the picture is on screen before the next pause.
void PrintPicture(const Picture& picture, int margin = 0);

#endif

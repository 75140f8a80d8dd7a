#ifndef THALORIAN_TOOLKIT_TIMED_LINE_H
#define THALORIAN_TOOLKIT_TIMED_LINE_H

// TimedLine: a line of a slow text and the pause that lets it sink in
// (NO_PAUSE for none).
struct TimedLine {
    const char* text;
    int pause;
};

const int NO_PAUSE = 0;

// SayTimedLine: the line, then its pause.
void SayTimedLine(const TimedLine& line);

#endif

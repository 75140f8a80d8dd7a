// key_probe: runs the console's key waits and line reads one step per
// argument so that pty_test.py can drive them through a real
// pseudo-terminal. Each step prints a marker line that the driver waits for.
// A key wait may be followed by text of its own (key:TEXT): the text stands
// on the line where the wait begins, as a prompt.

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "toolkit/console.h"
#include "toolkit/vector.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const std::string name = word.substr(0, word.find(':'));
        const std::string text = word.size() > name.size() ? word.substr(name.size() + 1) : "";
        const char* step = name.c_str();
        if (std::strcmp(step, "key") == 0 || std::strcmp(step, "echo") == 0) {
            const bool echo = step[0] == 'e';
            Out() << "waiting " << step << std::endl << text << std::flush;
            if (echo) WaitForKeyEcho();
            else WaitForKey();
            Out() << "got " << step << std::endl;
        } else if (std::strcmp(step, "pid") == 0) {
            Out() << "pid:" << getpid() << std::endl;
        } else if (std::strcmp(step, "sleep") == 0) {
            Out() << "sleeping" << std::endl;
            Delay(std::atoi(text.c_str()));
            Out() << "slept" << std::endl;
        } else if (std::strcmp(step, "line") == 0 || std::strcmp(step, "ask") == 0) {
            if (step[0] == 'a') Out() << "> ";  // a prompt, as the game's name prompt
            String line;
            ReadLine(line);
            Out() << "line:" << line << std::endl;
        } else if (std::strcmp(step, "letter") == 0) {
            // Leaves the rest of the typed line in std::cin's buffer. Read
            // before printing, so the echo of the typing cannot split the marker.
            const char letter = ReadLetter();
            Out() << "letter:" << letter << std::endl;
        } else if (std::strcmp(step, "pause") == 0) {
            SystemPause();
            Out() << "paused" << std::endl;
        } else if (std::strcmp(step, "bad-index") == 0) {
            Vector<int32_t> table(1);
            table[1] = 0;  // the fatal index check ends the probe
        } else if (std::strcmp(step, "settings") == 0) {
            struct termios now;
            if (tcgetattr(0, &now) == 0) Out() << "lflag:" << now.c_lflag << std::endl;
            else Out() << "lflag:none" << std::endl;
        } else {
            Out() << "unknown step " << step << std::endl;
            return 2;
        }
    }
    Out() << "done" << std::endl;
    return 0;
}

"""Keeps the layout of docs/development.md true by itself: every include of
the game's code points down the layers (toolkit/ <- immortals/ <- combat/ <-
adventure/, duel/; the two programs never include each other) and names a
project header by its path from the repository root. Each platform's folder
(platform/posix/, platform/windows/, platform/web/, and platform/descriptors/,
which POSIX and the browser share) includes only the toolkit's interfaces
(INTERFACES), its own headers, the shared descriptor layer and system headers (<unistd.h>,
<termios.h>, <windows.h>, <emscripten.h>); nothing outside platform/
includes a platform's header or such a system header, the portable toolkit
included.

    layering_test.py REPOSITORY

It first checks its own rules on includes known good and bad, so that a
rule that has stopped seeing anything fails rather than passes."""
import os
import re
import sys

# Each folder's layer: an include may point to its own folder or lower.
LAYERS = {"toolkit": 0, "immortals": 1, "combat": 2, "adventure": 3, "duel": 3}
PLATFORMS = ("platform/posix", "platform/windows", "platform/web", "platform/descriptors")
# What every platform may use besides its own files and the system's: the
# toolkit's interfaces, and the shared descriptor layer.
INTERFACES = {"toolkit/" + name for name in ("terminal.h", "clock.h", "file_system.h", "deadly_signals.h",
                                             "key_by_key_terminal.h", "save_names.h")}
SHARED_PLATFORM = "platform/descriptors"
SOURCE_ENDINGS = (".cpp", ".h")

# Headers of an operating system or of the browser's compiler, which only
# the platforms' folders may know.
SYSTEM_HEADERS = {
    "unistd.h", "termios.h", "fcntl.h", "poll.h", "dirent.h", "dlfcn.h", "pwd.h", "grp.h", "pthread.h",
    "syslog.h", "libgen.h", "glob.h",
    "windows.h", "winbase.h", "wincon.h", "io.h", "conio.h", "direct.h", "process.h", "shlobj.h",
    "emscripten.h",
}
SYSTEM_FOLDERS = ("sys/", "arpa/", "netinet/", "emscripten/", "linux/")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]*)[">]')


def platform_problem(folder, quote, header):
    """What is wrong with an include of a platform's folder, or None."""
    if quote == "<" or header in INTERFACES:
        return None  # a system header or the standard library; an interface
    if header.startswith(folder + "/") or header.startswith(SHARED_PLATFORM + "/"):
        return None
    return "a platform includes more than the interfaces, its own headers and the shared one"


def problem(folder, line):
    """What is wrong with this line of a file of `folder`, or None."""
    found = INCLUDE.match(line)
    if not found:
        return None
    quote, header = found.groups()
    if folder in PLATFORMS:
        return platform_problem(folder, quote, header)
    name = header.lower()
    if name in SYSTEM_HEADERS or name.startswith(SYSTEM_FOLDERS):
        return "a system header of one platform outside platform/"
    if header.startswith("platform/"):
        return "a platform's header outside platform/"
    if quote == "<":
        return None  # the standard library
    top = header.split("/")[0]
    if top not in LAYERS:
        return "not a game header named from the repository root"
    if top != folder and LAYERS[top] >= LAYERS[folder]:
        return "points up the layers" if LAYERS[top] > LAYERS[folder] else "points across the programs"
    return None


# The rules' own test: (folder, line, whether it is wrong).
KNOWN = [
    ("adventure", '#include "combat/fight.h"', False),
    ("adventure", '#include "toolkit/console.h"', False),
    ("duel", '#include "immortals/tables.h"', False),
    ("combat", '#include "combat/turns.h"', False),
    ("platform/posix", '#include "toolkit/terminal.h"', False),
    ("platform/posix", "#include <termios.h>", False),
    ("platform/posix", "#  include <sys/stat.h>", False),
    ("platform/web", '#include "platform/web/page_bridge.h"', False),
    ("platform/web", '#include "platform/descriptors/descriptor_files.h"', False),
    ("platform/windows", "#include <windows.h>", False),
    ("platform/posix", '#include "platform/web/page_bridge.h"', True),
    ("platform/windows", '#include "immortals/tables.h"', True),
    ("platform/posix", '#include "toolkit/console.h"', True),
    ("toolkit", "#include <termios.h>", True),
    ("toolkit", "#  include <sys/stat.h>", True),
    ("toolkit", '#include "platform/posix/terminal.h"', True),
    ("immortals", "#include <ostream>", False),
    ("combat", '// #include "adventure/challenge.h"', False),
    ("combat", '#include "adventure/challenge.h"', True),
    ("immortals", '#include "combat/fight.h"', True),
    ("toolkit", '#include "immortals/immortal.h"', True),
    ("adventure", '#include "duel/battle.h"', True),
    ("duel", '  #  include "adventure/startup.h"', True),
    ("adventure", '#include "platform/posix/terminal.h"', True),
    ("duel", '#include "platform/web/page_bridge.h"', True),
    ("combat", "#include <unistd.h>", True),
    ("immortals", "#include <Windows.h>", True),
    ("adventure", "#include <emscripten.h>", True),
    ("duel", "#include <sys/types.h>", True),
    ("combat", '#include "termios.h"', True),
    ("adventure", '#include "../toolkit/console.h"', True),
    ("adventure", '#include "tests/rig.h"', True),
    ("combat", '#include "fight.h"', True),
]


def rules_misjudge():
    """The known includes that the rules judge wrongly."""
    return [(folder, line) for folder, line, wrong in KNOWN if (problem(folder, line) is not None) != wrong]


def problems_in(repository):
    """Every wrong include of the game's code, and how many files each
    folder holds."""
    found, files = [], {folder: 0 for folder in list(LAYERS) + list(PLATFORMS)}
    for folder in files:
        for root, _, names in os.walk(os.path.join(repository, folder)):
            for name in sorted(names):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                files[folder] += 1
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        why = problem(folder, line)
                        if why:
                            found.append(f"{os.path.relpath(path, repository)}:{number}: {why}: {line.strip()}")
    return found, files


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    misjudged = rules_misjudge()
    for folder, line in misjudged:
        print(f"layering_test.py: its rules misjudge {line!r} in {folder}/")
    found, files = problems_in(argv[1])
    for folder, count in files.items():
        if count == 0:
            print(f"layering_test.py: no source file in {folder}/: is {argv[1]} the repository?")
    for line in found:
        print(line)
    return 1 if misjudged or found or 0 in files.values() else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

"""Proves a change to the games leaves what players see alone: every input
of a game_fuzz corpus is played, and its screen (GAME_FUZZ_SHOW=1), its
messages on standard error and its exit status are recorded from the code
before the change, then compared with the code after it, byte for byte.

    same_screens.py record  FUZZER SCREENS INPUT...
    same_screens.py compare FUZZER SCREENS INPUT...

FUZZER is a built build-fuzz/game_fuzz, SCREENS the folder of the
recorded screens (outside the repository), and each INPUT a corpus file or
folder. `compare` names each input whose game differs and ends non-zero
then; either way it says how many games it compared."""
import concurrent.futures
import os
import subprocess
import sys

# The fuzzer's own words around a run, which change from run to run.
FUZZER_LINES = ("INFO:", "Running: ", "Executed ", "***")


def inputs(paths):
    """Every corpus file named, folders walked, in a steady order."""
    found = []
    for path in paths:
        if os.path.isdir(path):
            found += [os.path.join(path, name) for name in sorted(os.listdir(path))]
        else:
            found.append(path)
    return found


def played(fuzzer, path):
    """The game one input plays: its screen, its messages and its status."""
    env = dict(os.environ, GAME_FUZZ_SHOW="1")
    run = subprocess.run([fuzzer, path], env=env, capture_output=True, timeout=120, check=False)
    messages = [line for line in run.stderr.splitlines(keepends=True)
                if not line.startswith(tuple(w.encode() for w in FUZZER_LINES))
                and b": Running 1 inputs" not in line]
    return run.stdout + b"\n--- standard error ---\n" + b"".join(messages) + \
        b"--- status %d ---\n" % run.returncode


def record_name(path):
    """Where an input's game is kept: its folder and its name, so that two
    corpora may hold the same file name."""
    return os.path.basename(os.path.dirname(os.path.abspath(path))) + "--" + os.path.basename(path)


def main(argv):
    if len(argv) < 5 or argv[1] not in ("record", "compare"):
        sys.stderr.write(__doc__)
        return 2
    mode, fuzzer, screens, paths = argv[1], argv[2], argv[3], inputs(argv[4:])
    os.makedirs(screens, exist_ok=True)
    differing = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        games = pool.map(lambda path: (path, played(fuzzer, path)), paths)
        for path, game in games:
            kept = os.path.join(screens, record_name(path))
            if mode == "record":
                with open(kept, "wb") as file:
                    file.write(game)
                continue
            if not os.path.exists(kept):
                differing.append(path + " (never recorded)")
                continue
            with open(kept, "rb") as file:
                if file.read() != game:
                    differing.append(path)
    for path in differing:
        print("differs:", path)
    verb = "recorded" if mode == "record" else "compared"
    print(f"{len(paths)} games {verb}, {len(differing)} differing")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

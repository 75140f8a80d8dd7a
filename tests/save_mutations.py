#!/usr/bin/env python3
"""Breaks the save code on purpose, one fault at a time, and checks that the
save suites notice each: a fault the suites let through is a promise no test
keeps. Run by hand after changing the save code (it takes some minutes): it
works on a copy of the source tree, with a build folder of its own.

Usage: save_mutations.py [NAME...]   (every mutation when none is named)
"""
import os
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUITES = "SavedFiles|Saves\\.|Hardening"

# name: (file, the code as it is, the code broken)
MUTATIONS = {
    "no sync of the new file": (
        "toolkit/file_system_posix.cpp", "return fsync(fd) == 0 || Failed(reason, errno);\n    }",
        "return true;\n    }"),
    "no sync of the folder after the renames": (
        "toolkit/saved_files.cpp", "synced = Files().SyncFolder(*files[i], reasons[i]) && synced;", "synced = true;"),
    "no check of the name once the file is locked": (
        "toolkit/file_system_posix.cpp",
        "if (NameLeadsTo(Fd(file.folderHandle), file.name, fd)) return SavedFileState::READ;",
        "return SavedFileState::READ;"),
    "a save's own file made without O_EXCL": (
        "toolkit/file_system_posix.cpp", "O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW", "O_RDWR | O_CREAT | O_NOFOLLOW"),
    "the sweep takes any ending": (
        "toolkit/save_names.cpp", "return entry.compare(entry.size() - ending.size(), ending.size(), ending) == 0;",
        "return true;"),
    "files told apart by their inode alone": (
        "toolkit/descriptor_files.cpp", "a.st_dev == b.st_dev && a.st_ino == b.st_ino", "a.st_ino == b.st_ino"),
    "no way into a folder that cannot be listed": (
        "toolkit/file_system_posix.cpp",
        "if (fd < 0 && errno == EACCES) fd = open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);", ""),
    "a save's own file taken without its lock": (
        "toolkit/file_system_posix.cpp", "if (LockedByAnother(fd) || !NameLeadsTo(folder, name, fd)) {",
        "if (!NameLeadsTo(folder, name, fd)) {"),
    "a second rename after a failed first": (
        "toolkit/saved_files.cpp", "        if (i > 0) return LeaveToTheNextGame(files, i, reasons);\n", ""),
}


def run(command, folder, quiet=True):
    return subprocess.run(command, cwd=folder, stdout=subprocess.DEVNULL if quiet else None,
                          stderr=subprocess.STDOUT if quiet else None).returncode


def main(names):
    copy = tempfile.mkdtemp(prefix="thalorian-mutations-")
    try:
        files = subprocess.run(["git", "ls-files"], cwd=SOURCE, stdout=subprocess.PIPE, check=True,
                               text=True).stdout.split()
        for name in files:
            os.makedirs(os.path.join(copy, os.path.dirname(name)), exist_ok=True)
            shutil.copy2(os.path.join(SOURCE, name), os.path.join(copy, name))
        build = os.path.join(copy, "build")
        if run(["cmake", "-S", ".", "-B", build, "-DTHALORIAN_TESTS=ON"], copy) != 0:
            sys.exit("cannot configure the copy")
        unnoticed = []
        for name in names or MUTATIONS:
            path, code, broken = MUTATIONS[name]
            with open(os.path.join(copy, path)) as f:
                text = f.read()
            if text.count(code) != 1:
                sys.exit("%s: the code to break is not in %s once" % (name, path))
            with open(os.path.join(copy, path), "w") as f:
                f.write(text.replace(code, broken))
            built = run(["cmake", "--build", build, "-j", str(os.cpu_count() or 2)], copy) == 0
            noticed = not built or run(["ctest", "-R", SUITES, "-j", str(os.cpu_count() or 2)], build) != 0
            print("%-50s %s" % (name, "noticed" if noticed else "UNNOTICED"), flush=True)
            if not noticed:
                unnoticed.append(name)
            with open(os.path.join(copy, path), "w") as f:
                f.write(text)
        sys.exit(1 if unnoticed else 0)
    finally:
        shutil.rmtree(copy)


if __name__ == "__main__":
    main(sys.argv[1:])

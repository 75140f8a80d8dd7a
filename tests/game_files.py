"""The folders the end-to-end tests run the built games in: the games open
their files by bare name, so each run gets a fresh folder of its own."""
import os
import re
import shutil
import tempfile
import unittest

from roster_check import read_roster


def as_bytes(text):
    # Latin-1 keeps every byte a test types or stores as it is.
    return text if isinstance(text, bytes) else text.encode("latin-1")


def write_file(folder, name, text):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(as_bytes(text))


def read_file(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def is_temporary_of(roster, name):
    """Whether `name` is one of the files a game writes its save of `roster`
    into before it takes the roster's name."""
    return re.fullmatch(re.escape(roster) + r"\.[A-Za-z0-9]{6}\.saving", name) is not None


def is_kept_save_of(roster, name):
    """Whether `name` is a save of `roster` that a game kept aside, dated by
    the minute, when it could not take the roster's name."""
    return re.fullmatch(re.escape(roster) + r"\.saved-\d{4}-\d\d-\d\d-\d{4}(-\d+)?", name) is not None


def without_saves_in_progress(files, rosters):
    """A folder's files (name: contents) without the empty files that
    running games hold for their saves of `rosters`."""
    return {name: data for name, data in files.items()
            if not (data == b"" and any(is_temporary_of(roster, name) for roster in rosters))}


def files_in(folder):
    """Every file of a folder: name: contents."""
    return {name: read_file(folder, name) for name in sorted(os.listdir(folder))}


def new_folder(prefix, files=None):
    """A fresh temporary folder that holds `files` (name: text or bytes)."""
    folder = tempfile.mkdtemp(prefix=prefix)
    for name, text in (files or {}).items():
        write_file(folder, name, text)
    return folder


class GameFolder(unittest.TestCase):
    """A test case that plays in a fresh folder, removed after it."""

    FOLDER_PREFIX = "thalorian-play-"

    def setUp(self):
        super().setUp()
        self.folder = new_folder(self.FOLDER_PREFIX)

    def tearDown(self):
        shutil.rmtree(self.folder)
        super().tearDown()

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, text):
        write_file(self.folder, name, text)

    def read(self, name):
        return read_file(self.folder, name)

    def saved_roster(self, name):
        """The records of a roster file the game left here, which the games
        must read."""
        roster = read_roster(self.path(name))
        self.assertIsNotNone(roster, name + " not written or refused")
        return roster

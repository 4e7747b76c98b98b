"""Fixtures of the Python tests: the program to compare with and the
word-list generator.

The programs are found through PHONETIZE_BIN and MAKE_WORDLIST_BIN, or in
build/gcc, where scripts/run-python-tests.sh builds them.  A missing program is
an error, never a skip: these tests exist to compare with it.
"""

import os
import subprocess
from pathlib import Path

import pytest
from support import ROOT


def _program(variable, default):
    path = Path(os.environ.get(variable, ROOT / default))
    if not os.access(path, os.X_OK):
        pytest.fail(f"{path} is missing: run scripts/run-python-tests.sh, which builds it, or set {variable}", pytrace=False)
    return path


@pytest.fixture(scope="session")
def phonetize_bin():
    return _program("PHONETIZE_BIN", "build/gcc/phonetize/phonetize")


@pytest.fixture(scope="session")
def make_wordlist_bin():
    return _program("MAKE_WORDLIST_BIN", "build/gcc/bench/make_wordlist")


class Program:
    """The phonetize program, run on a word list in a directory of its own."""

    def __init__(self, path, directory):
        self.path = path
        self.directory = directory
        self.runs = 0

    def run(self, word_list: bytes, *options, files=None, outputs=()):
        """The dictionary and st.txt that the program writes for `word_list`,
        and the bytes of each file named in `outputs`.  `files` maps names of
        further inputs (a lexicon) to their bytes."""
        self.runs += 1
        work = self.directory / f"run{self.runs}"
        work.mkdir()
        (work / "words.txt").write_bytes(word_list)
        for name, data in (files or {}).items():
            (work / name).write_bytes(data)
        subprocess.run([str(self.path), *options, "words.txt", "dict.txt"], cwd=work, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        set_aside = work / "st.txt"
        files = (work / "dict.txt").read_bytes(), set_aside.read_bytes() if set_aside.exists() else b""
        return files + tuple((work / name).read_bytes() for name in outputs)


@pytest.fixture(scope="session")
def program(phonetize_bin, tmp_path_factory):
    return Program(phonetize_bin, tmp_path_factory.mktemp("program"))


@pytest.fixture(scope="session")
def generated_list(make_wordlist_bin):
    """10^5 generated entries (Windows-1251 bytes, one per line)."""
    return subprocess.run([str(make_wordlist_bin), "100000", "7"], check=True, stdout=subprocess.PIPE).stdout

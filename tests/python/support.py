"""Helpers of the Python tests: Windows-1251 text as this system reads it,
and word lists split into lines as a binary file is."""

from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SAMPLES = ROOT / "samples"

# The characters of the bytes 0x00 to 0xFF.  Python's cp1251 codec leaves
# 0x98 undefined; this system carries it as U+0098.
CP1251 = [bytes([b]).decode("cp1251") if b != 0x98 else "\x98" for b in range(256)]
CP1251_BYTE = {c: b for b, c in enumerate(CP1251)}


def text_of(data: bytes) -> str:
    return "".join(CP1251[b] for b in data)


def bytes_of(text: str) -> bytes:
    return bytes(CP1251_BYTE[c] for c in text)


def lines_of(word_list: bytes):
    """The lines of a word list, each with its line feed (a carriage return
    stays where it is), as iterating a file opened in binary gives them."""
    lines = [line + b"\n" for line in word_list.split(b"\n")]
    lines[-1] = lines[-1][:-1]
    return [line for line in lines if line]

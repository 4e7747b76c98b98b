"""Word lists scraped from anywhere, and random text, through the binding:
nothing crashes, and the files are the program's (where the program reads
the same entries) or at least well formed."""

import random

import phonetize
import pytest
from support import CP1251, bytes_of, lines_of, text_of


def letters(length):
    return bytes_of("м" if i % 2 == 0 else "а" for i in range(length))


def chain(separator, length):
    return b"".join(b"1" if i % 2 == 0 else separator for i in range(length))


def control_characters():
    return b"".join(bytes_of("ма") + bytes([c]) + bytes_of("ма+\n") for c in range(1, 32) if c != 10) + b"\x7f\x1b[0m\n"


def non_letters():
    others = [c for c in range(0x80, 0xC0) if c not in (0xA8, 0xB8)]
    return bytes(others) + b"\n" + b"".join(bytes_of("ка") + bytes([c]) + bytes_of("ша+") for c in others) + b"\n"


CASES = {
    "NUL inside a line": bytes_of("ма\0ма+\nпа\0\0па\n\0\n"),
    "control characters": control_characters(),
    "bytes that are no letter": non_letters(),
    "498 characters": letters(498) + b"\n",
    "499 characters": letters(499) + b"\n",
    "500 characters": letters(500) + b"\n",
    "5000 characters": letters(5000) + b"\n",
    "499 capital hard signs": bytes_of("Ъ" * 499) + b"\n",
    "499 capitals of every kind": bytes_of(("АБВЁЖЙЪЬЫЮЯ" * 46)[:499]) + b"\n",
    "499 digits": b"1" * 499 + b"\n" + b"9" * 499 + b"\n" + b"0" * 499 + b"\n",
    "a chain 1,1,1": chain(b",", 499) + b"\n",
    "a chain 1/1/1": chain(b"/", 499) + b"\n",
    "a chain 1-1-1": chain(b"-", 499) + b"\n",
    "only +": b"+" * 499 + b"\n+\n",
    "only -": b"-" * 499 + b"\n-\n",
    "only backslashes": b"\\" * 499 + b"\n\\\n",
    "only _": b"_" * 499 + b"\n_\n",
    "only .": b"." * 499 + b"\n.\n",
    "CRLF line ends": bytes_of("ма+ма\r\nпа+па\r\n\r\n"),
    "lone CR line ends": bytes_of("ма+ма\rпа+па\rде+да\r"),
    "every byte but NUL": bytes(b for b in range(1, 256) if b != 10) + b"\n",
    "empty file": b"",
    "no final line feed": bytes_of("ма+ма\nпа+па"),
}


def is_dictionary_line(line: bytes):
    word, separator, phones = line.partition(b" \t")
    phones = phones[1:] if phones.startswith(b"\t") else phones
    return bool(word and separator) and (not phones or (phones.endswith(b" ") and b"  " not in phones and not phones.startswith(b" ")))


@pytest.mark.parametrize("name", CASES)
def test_every_word_list_gives_the_programs_files_or_well_formed_ones(tmp_path, program, name):
    word_list = CASES[name]
    lines = lines_of(word_list)
    transcriber = phonetize.Transcriber()
    dictionary, set_aside = tmp_path / "dict.txt", tmp_path / "st.txt"
    written = transcriber.write_dictionary(lines, dictionary, set_aside)
    from_text = transcriber.transcribe_many([text_of(line) for line in lines], threads=2)
    assert "".join(t.dictionary_line for t in from_text) + phonetize.DICTIONARY_END == text_of(dictionary.read_bytes())
    # The program reads a line 499 bytes at a time; the binding takes an
    # entry whole.
    if all(len(line.rstrip(b"\r\n")) <= 499 for line in lines):
        assert (dictionary.read_bytes(), set_aside.read_bytes()) == program.run(word_list)
    else:
        rows = dictionary.read_bytes().split(b"\n")
        assert rows[-2:] == [b"sil\t[]\tsil", b""] and len(rows) == written + 2
        assert all(is_dictionary_line(row) for row in rows[:-2])


def random_text(rng):
    # Letters, the marks of the word list, digits and signs, and characters
    # of every other sort: Latin, control, line ends, NUL, beyond the Basic
    # Multilingual Plane, lone surrogates, and U+0098.
    pools = ["абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВЁЖЪЬЯ", "+_\\-.,/=0123456789 \t", "\n\r\0\x98\x7f",
             "äéßœ€№«»", "😀\U0010FFFF\udcff\ud800"]
    weights = [60, 30, 4, 4, 2]
    return "".join(rng.choice(rng.choices(pools, weights)[0]) for _ in range(rng.randrange(0, 40)))


def test_random_text_gives_a_result_or_a_clear_error():
    rng = random.Random(1251)
    transcriber = phonetize.Transcriber()
    encodable = set(CP1251)
    batch = []
    for _ in range(5000):
        text = random_text(rng)
        try:
            t = transcriber.transcribe(text)
        except UnicodeEncodeError as error:
            assert text[error.start] not in encodable and all(c in encodable for c in text[: error.start])
            continue
        except ValueError as error:
            assert "more than one line" in str(error)
            continue
        # The same entry as Windows-1251 bytes gives the same result.
        b = transcriber.transcribe(bytes_of(text))
        assert (b.kind, b.entry, b.phrase, b.phones, b.dictionary_line) == (
            t.kind, bytes_of(t.entry), bytes_of(t.phrase), [bytes_of(p) for p in t.phones], bytes_of(t.dictionary_line))
        batch.append((text, t))
    assert len(batch) > 1000
    assert transcriber.transcribe_many([text for text, _ in batch], threads=3) == [t for _, t in batch]

"""The package gives the program's files, byte for byte, on the sample list
and on 10^5 generated entries, from str and from bytes, in both encodings,
and the same results on any number of threads."""

import functools

import phonetize
import pytest
from support import SAMPLES, lines_of, text_of

LISTS = ["sample", "generated"]


@pytest.fixture(scope="module")
def word_lists(generated_list):
    return {"sample": (SAMPLES / "words.txt").read_bytes(), "generated": generated_list}


@pytest.fixture(scope="module")
def expected(program, word_lists):
    """The program's dictionary and st.txt for each list."""
    return functools.lru_cache(maxsize=None)(lambda name: program.run(word_lists[name]))


def entries(word_list, form):
    lines = lines_of(word_list)
    return lines if form == "bytes" else [text_of(line) for line in lines]


@pytest.mark.parametrize("name", LISTS)
@pytest.mark.parametrize("form", ["str", "bytes"])
@pytest.mark.parametrize("encoding", ["cp1251", "utf-8"])
def test_write_dictionary_writes_the_programs_bytes(tmp_path, word_lists, expected, name, form, encoding):
    dictionary, set_aside = expected(name)
    written = phonetize.Transcriber().write_dictionary(
        entries(word_lists[name], form), tmp_path / "dict.txt", tmp_path / "st.txt", encoding=encoding
    )
    if encoding == "utf-8":
        dictionary, set_aside = (text_of(b).encode("utf-8") for b in (dictionary, set_aside))
    assert (tmp_path / "dict.txt").read_bytes() == dictionary
    assert (tmp_path / "st.txt").read_bytes() == set_aside
    assert written == dictionary.count(b"\n") - 1


@pytest.mark.parametrize("name", LISTS)
def test_the_phrases_option_is_the_programs(tmp_path, program, word_lists, name):
    transcriber = phonetize.Transcriber(phrases=True)
    transcriber.write_dictionary(entries(word_lists[name], "str"), tmp_path / "dict.txt", tmp_path / "st.txt")
    files = (tmp_path / "dict.txt").read_bytes(), (tmp_path / "st.txt").read_bytes()
    assert files == program.run(word_lists[name], "--phrases")
    assert files != program.run(word_lists[name])


@pytest.mark.parametrize("name", LISTS)
@pytest.mark.parametrize("form", ["str", "bytes"])
def test_results_hold_the_programs_lines(word_lists, expected, name, form):
    dictionary, set_aside = expected(name)
    results = phonetize.Transcriber().transcribe_many(entries(word_lists[name], form))
    kinds = phonetize.EntryKind
    empty = "" if form == "str" else b""
    lines = empty.join(t.dictionary_line for t in results)
    put_aside = empty.join(t.entry + ("\n" if form == "str" else b"\n") for t in results if t.kind is kinds.SET_ASIDE)
    if form == "str":
        dictionary, set_aside = text_of(dictionary), text_of(set_aside)
        lines += phonetize.DICTIONARY_END
    else:
        lines += phonetize.DICTIONARY_END.encode()
    assert lines == dictionary
    assert put_aside == set_aside
    # The phones are those of the dictionary line (which escapes a backslash).
    tab, backslash = ("\t", "\\") if form == "str" else (b"\t", b"\\")
    for t in results:
        if t.kind is kinds.TRANSCRIBED and backslash not in t.dictionary_line:
            assert t.dictionary_line.rstrip().split(tab)[-1].split() == t.phones


@pytest.mark.parametrize("form", ["str", "bytes"])
def test_any_number_of_threads_gives_the_same_results(word_lists, form):
    transcriber = phonetize.Transcriber()
    generated = entries(word_lists["generated"], form)
    one = transcriber.transcribe_many(generated, threads=1)
    assert len(one) == len(generated)
    for threads in (2, 7, None):
        assert transcriber.transcribe_many(generated, threads=threads) == one
    # A generator (no length known) goes through the same pipeline.
    assert transcriber.transcribe_many(iter(generated), threads=4) == one
    # One entry at a time gives the same as the batch.
    assert [transcriber.transcribe(e) for e in generated[:5000]] == one[:5000]

"""Running text through the package: Transcriber(text=True) reads lines as
phonetize --text does, its results carry the words as read and why an
entry was set aside, and write_dictionary writes the program's files."""

import pickle
import subprocess

import phonetize
import pytest
from phonetize import EntryKind, SetAsideReason

CASES = [
    # line, words, phones
    ("— Нет, не так.", "нет не так", ["н'", "э+", "т", "н'", "и", "т", "а+", "к"]),
    ("брат, зайди", "брат за+йди", ["б", "р", "а+", "т", "з", "а+", "й'", "д'", "и"]),
    ("«Любо+вь», сказа+л он.", "любо+вь сказа+л он", None),
    ("северо\u2011запад", "се+веро-запад", None),
]


@pytest.mark.parametrize("line, words, phones", CASES)
def test_running_text_is_read_without_punctuation(line, words, phones):
    result = phonetize.Transcriber(text=True).transcribe(line)
    assert result.kind is EntryKind.TRANSCRIBED
    assert result.words == words
    assert result.entry == line
    if phones is not None:
        assert result.phones == phones
    # bytes in, bytes out, the same reading.
    try:
        encoded = line.encode("cp1251")
    except UnicodeEncodeError:
        return
    as_bytes = phonetize.Transcriber(text=True).transcribe(encoded)
    assert as_bytes.words == words.encode("cp1251")
    assert as_bytes.phones == [p.encode("cp1251") for p in result.phones]


def test_set_aside_entries_say_why():
    transcriber = phonetize.Transcriber(text=True)
    emoji = transcriber.transcribe("Улыбка 😀")
    assert emoji.kind is EntryKind.SET_ASIDE
    assert emoji.reason is SetAsideReason.NO_CP1251_FORM
    assert emoji.reason_detail == "😀"
    assert emoji.words == ""
    assert transcriber.transcribe("вк, вк").reason is SetAsideReason.NO_VOWEL
    assert transcriber.transcribe("...").reason is SetAsideReason.NO_PHONES
    # Outside running text the character is still refused.
    with pytest.raises(UnicodeEncodeError):
        phonetize.Transcriber().transcribe("Улыбка 😀")
    for result in (emoji, transcriber.transcribe("брат, зайди")):
        assert pickle.loads(pickle.dumps(result)) == result


def test_numbers_without_a_reading_are_counted():
    transcriber = phonetize.Transcriber(text=True)
    result = transcriber.transcribe("5-ка и 1500-летие, 30-летие")
    assert result.numbers_as_written == 2
    assert result.words == "пя+та и ты+сяча пятьсо+т ле+тие тридцатиле+тие"
    assert pickle.loads(pickle.dumps(result)) == result
    assert transcriber.transcribe("в 90-х").numbers_as_written == 0
    assert phonetize.Transcriber().transcribe("5-ка").numbers_as_written == 0


def test_words_of_the_notation_on_request():
    assert phonetize.Transcriber().transcribe("Любо+вь_и_голуби,").words == ""
    assert phonetize.Transcriber(words=True).transcribe("Любо+вь_и_голуби,").words == "любо+вь и го+луби"


def test_latin_lexicon_is_a_path(tmp_path):
    lexicon = tmp_path / "latin.txt"
    lexicon.write_text("Windows\tви+ндоус\n", encoding="utf-8")
    transcriber = phonetize.Transcriber(text=True, latin_lexicon=lexicon)
    assert pickle.loads(pickle.dumps(transcriber)).transcribe("брат").words == "брат"
    with pytest.raises(ValueError, match="needs text=True"):
        phonetize.Transcriber(latin_lexicon=lexicon)
    with pytest.raises(OSError):
        phonetize.Transcriber(text=True, latin_lexicon=tmp_path / "missing.txt")
    with pytest.raises(TypeError):
        phonetize.Transcriber(text=True, latin_lexicon=3)


def test_write_dictionary_writes_what_the_program_writes(tmp_path, phonetize_bin):
    lines = ["— Нет, не так.", "вк", "Улыбка 😀", "Брат, зайди."]
    (tmp_path / "text.txt").write_text("".join(line + "\n" for line in lines), encoding="utf-8")
    subprocess.run(
        [phonetize_bin, "--text", "-e", "utf-8", "--words", "words.txt", "--set-aside", "sa.txt", "text.txt", "out.dic"],
        cwd=tmp_path, check=True, capture_output=True,
    )
    written = phonetize.Transcriber(text=True).write_dictionary(
        lines, tmp_path / "py.dic", tmp_path / "py-sa.txt", encoding="utf-8", words=tmp_path / "py-words.txt"
    )
    assert written == 2
    for program, package in (("out.dic", "py.dic"), ("sa.txt", "py-sa.txt"), ("words.txt", "py-words.txt")):
        assert (tmp_path / package).read_bytes() == (tmp_path / program).read_bytes()
    assert (tmp_path / "py-sa.txt").read_text(encoding="utf-8") == (
        "вк\tno vowel\nУлыбка 😀\tcharacter outside Windows-1251: 😀\n"
    )

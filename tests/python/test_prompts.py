"""Prompts and the recordings' names through the package: write_dictionary
(ids=...) and transcribe_prompts() read a prompts file as phonetize --ids
does and give the program's files; unmappable='set_aside' sets aside what
phonetize -e utf-8 sets aside; bytes in UTF-8 warn as the program warns of
a word list that looks like UTF-8."""

import warnings

import phonetize
import pytest
from phonetize import EntryKind, SetAsideReason
from support import bytes_of

# Lines of a prompts file: HTK's "*/" before a name, a blank line, a name
# without words, tabs and runs of blanks between the words, a phrase of
# several stresses, a word without a vowel, a Latin word, digits.
PROMPTS = [
    "*/t0001 до+брое у+тро",
    "",
    "t0002\tв  лесу+\tтемно",
    "t0003",
    "t0004 мо+ре мо+ре",
    "t0005 вк",
    "s1/t0006 Брат, зайди в 10 часов!",
    "t0007 Windows и кот",
    "t0008 по-моему, ё-моё",
]

RUNS = [
    # encoding, program options, Transcriber keywords
    ("cp1251", [], {}),
    ("cp1251", ["--phrases"], {"phrases": True}),
    ("utf-8", ["-e", "utf-8", "--text"], {"text": True}),
    ("cp1251", ["--text"], {"text": True}),
]


def program_files(program, prompts, encoding, options):
    data = "".join(line + "\n" for line in prompts).encode(encoding)
    return program.run(data, *options, "--ids", "ids.txt", "--words", "w.txt", outputs=("ids.txt", "w.txt"))


def package_files(tmp_path, transcriber, entries, encoding, names=None):
    files = [tmp_path / name for name in ("dict.txt", "st.txt", "ids.txt", "w.txt")]
    transcriber.write_dictionary(
        entries, files[0], files[1], encoding=encoding, ids=files[2], words=files[3], names=names
    )
    return tuple(f.read_bytes() for f in files)


@pytest.mark.parametrize("encoding, options, keywords", RUNS)
def test_prompts_give_the_programs_files(tmp_path, program, encoding, options, keywords):
    expected = program_files(program, PROMPTS, encoding, options)
    transcriber = phonetize.Transcriber(**keywords)
    assert package_files(tmp_path, transcriber, PROMPTS, encoding) == expected
    # bytes lines are Windows-1251, and a carriage return is part of the line end.
    as_bytes = [bytes_of(line) + b"\r\n" for line in PROMPTS]
    assert package_files(tmp_path, transcriber, as_bytes, encoding) == expected
    # The names given apart: the same files as the lines with the names in front.
    split = [line.split(maxsplit=1) for line in PROMPTS if line]
    names = [parts[0] for parts in split]
    texts = [parts[1] if len(parts) > 1 else "" for parts in split]
    assert package_files(tmp_path, transcriber, texts, encoding, names=names) == expected
    # transcribe_prompts: the same names and entries, as pairs.
    pairs = transcriber.transcribe_prompts(PROMPTS, threads=2)
    assert transcriber.transcribe_prompts(texts, names) == pairs
    assert [name for name, _ in pairs] == ["t0001", "t0002", "t0003", "t0004", "t0005", "s1/t0006", "t0007", "t0008"]
    dictionary = "".join(t.dictionary_line for _, t in pairs) + phonetize.DICTIONARY_END
    assert dictionary.encode(encoding) == expected[0]
    ids = "".join(name + "\n" for name, t in pairs if t.kind is EntryKind.TRANSCRIBED)
    assert ids.encode(encoding) == expected[2]
    if keywords.get("text"):
        # The words of the transcripts, with the names in front, are the words file.
        words = "".join(f"{name} {t.words}".rstrip() + "\n" for name, t in pairs)
        assert words.encode(encoding) == expected[3]


def test_prompt_pairs_are_str_or_bytes_as_the_lines():
    transcriber = phonetize.Transcriber(text=True)
    [(name, result)] = transcriber.transcribe_prompts([bytes_of("*/t1 Брат, зайди!")])
    assert name == b"t1" and result.words == bytes_of("брат за+йди")
    [(name, result)] = transcriber.transcribe_prompts(["Улыбка"], names=[b"t\xe81"])
    assert name == "tи1" and result.entry == "Улыбка"
    [(name, result)] = transcriber.transcribe_prompts(["t2"])
    assert name == "t2" and result.kind is EntryKind.EMPTY


def test_bad_names_are_refused_and_nothing_is_written(tmp_path):
    transcriber = phonetize.Transcriber()
    files = {name: tmp_path / name for name in ("dict.txt", "st.txt", "ids.txt")}
    for f in files.values():
        f.write_bytes(b"before\n")

    def write(entries, names=None):
        transcriber.write_dictionary(
            entries, files["dict.txt"], files["st.txt"], ids=files["ids.txt"], names=names
        )

    with pytest.raises(ValueError, match="the name t1 is given on line 1 and again on line 3"):
        write(["t1 ко+т", "", "*/t1 дом"])
    with pytest.raises(ValueError, match="the name t1 is given on line 1 and again on line 2"):
        transcriber.transcribe_prompts(["ко+т", "дом"], names=["t1", b"t1"])
    with pytest.raises(ValueError, match="fewer names than entries: entry 1"):
        write(["ко+т", "дом"], names=["t1"])
    with pytest.raises(ValueError, match="more names than entries"):
        write(["ко+т"], names=["t1", "t2"])
    with pytest.raises(ValueError, match="name 0 holds white space"):
        write(["ко+т"], names=["t 1"])
    with pytest.raises(ValueError, match="name 0 is empty"):
        write(["ко+т"], names=[""])
    with pytest.raises(TypeError, match="name 0 must be str or bytes"):
        write(["ко+т"], names=[1])
    with pytest.raises(TypeError, match="not a single str"):
        write(["ко+т"], names="t1")
    with pytest.raises(ValueError, match="give ids too"):
        transcriber.write_dictionary(["ко+т"], files["dict.txt"], files["st.txt"], names=["t1"])
    # A Windows-1251 dictionary cannot hold the name.
    with pytest.raises(UnicodeEncodeError, match=r"U\+00E4 has no Windows-1251 form"):
        write(["ко+т"], names=["tä"])
    assert all(f.read_bytes() == b"before\n" for f in files.values())


# Entries with characters outside Windows-1251: a letter, a stress mark
# after a consonant, an emoji, beside ones the rules read.
UNMAPPABLE = ["мäма", "к\u0301а", "кот", "Улыбка_😀", "ма\u0301ма"]


def test_unmappable_entries_are_set_aside_as_the_program_sets_them_aside(tmp_path, program):
    transcriber = phonetize.Transcriber(words=True)
    for entry in UNMAPPABLE[:2]:
        with pytest.raises(UnicodeEncodeError):
            transcriber.transcribe(entry)
        with pytest.raises(UnicodeEncodeError):
            transcriber.transcribe_many([entry])
    results = transcriber.transcribe_many(UNMAPPABLE, unmappable="set_aside", threads=2)
    assert [transcriber.transcribe(e, unmappable="set_aside") for e in UNMAPPABLE] == results
    assert [(r.kind, r.reason, r.reason_detail) for r in results] == [
        (EntryKind.SET_ASIDE, SetAsideReason.NO_CP1251_FORM, "ä"),
        (EntryKind.SET_ASIDE, SetAsideReason.NO_CP1251_FORM, "\u0301"),
        (EntryKind.TRANSCRIBED, None, ""),
        (EntryKind.SET_ASIDE, SetAsideReason.NO_CP1251_FORM, "😀"),
        (EntryKind.TRANSCRIBED, None, ""),
    ]
    data = "".join(e + "\n" for e in UNMAPPABLE).encode("utf-8")
    expected = program.run(data, "-e", "utf-8", "--words", "w.txt", outputs=("w.txt",))
    files = [tmp_path / name for name in ("dict.txt", "st.txt", "w.txt")]
    transcriber.write_dictionary(
        UNMAPPABLE, files[0], files[1], encoding="utf-8", words=files[2], unmappable="set_aside"
    )
    assert tuple(f.read_bytes() for f in files) == expected
    # A Windows-1251 dictionary cannot hold them.
    with pytest.raises(UnicodeEncodeError, match="encoding='utf-8'"):
        transcriber.write_dictionary(UNMAPPABLE, files[0], files[1], unmappable="set_aside")
    with pytest.raises(ValueError, match="unmappable must be 'raise' or 'set_aside'"):
        transcriber.transcribe("кот", unmappable="ignore")


def test_bytes_in_utf8_warn_once_per_call():
    transcriber = phonetize.Transcriber()
    with pytest.warns(UserWarning, match=r"the entry looks like UTF-8; this Transcriber reads bytes as Windows-1251") as caught:
        result = transcriber.transcribe("мама мыла раму".encode("utf-8"))
    assert len(caught) == 1
    assert result.entry == "мама мыла раму".encode("utf-8")  # read as Windows-1251 all the same
    with pytest.warns(UserWarning, match="the bytes entries look like UTF-8") as caught:
        transcriber.transcribe_many(["кот".encode("utf-8")] * 1000, threads=3)
    assert len(caught) == 1
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        transcriber.transcribe("мама мыла раму".encode("cp1251"))
        transcriber.transcribe("мама мыла раму")
        transcriber.transcribe(b"abc")
        transcriber.transcribe_many([b"ko+t", "кот".encode("cp1251")] + ["кот".encode("utf-8")] * 2000)
    # A warning made an error stops the call.
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        with pytest.raises(UserWarning):
            transcriber.transcribe_many(["кот".encode("utf-8")])


LEXICON = "ма+ма\nза+мок\nзамо+к\nё+лка\nнесё+т\nнёсе+т\nлесники+\nлеснико+в\nрука+\nзазу+брил\n"


@pytest.mark.parametrize("encoding", ["cp1251", "utf-8"])
def test_many_prompts_with_the_stress_options_give_the_programs_files(tmp_path, program, generated_list, encoding):
    # Generated entries, each the words of a recording of its own; a few
    # with no words, and blank lines between them.
    lines = []
    for i, entry in enumerate(generated_list.split(b"\n")[:20000]):
        lines.append(f"*/g{i:05}".encode() + (b" " + entry.replace(b"_", b" ") if i % 97 else b""))
        if i % 501 == 0:
            lines.append(b"")
    data = "".join(bytes_line.decode("cp1251", "replace") + "\n" for bytes_line in lines).encode(encoding, "replace")
    options = ["--stress-lexicon", "lex.txt", "--stress-yo", "--restore-yo", "--stress-guess", "--guessed", "g.txt",
               "--ids", "ids.txt", "--words", "w.txt"] + (["-e", "utf-8"] if encoding == "utf-8" else [])
    expected = program.run(data, *options, files={"lex.txt": LEXICON.encode(encoding)},
                           outputs=("ids.txt", "w.txt", "g.txt"))
    assert all(expected), "every file of the program has lines"
    transcriber = phonetize.Transcriber(stress_lexicon=phonetize.StressLexicon.from_text(LEXICON), stress_yo=True,
                                        restore_yo=True, stress_guess=True)
    prompts = data.decode(encoding).split("\n")[:-1]
    for threads in (1, 4):
        files = [tmp_path / name for name in ("dict.txt", "st.txt", "ids.txt", "w.txt", "g.txt")]
        transcriber.write_dictionary(prompts, files[0], files[1], encoding=encoding, ids=files[2], words=files[3],
                                     guessed=files[4], threads=threads)
        assert tuple(f.read_bytes() for f in files) == expected

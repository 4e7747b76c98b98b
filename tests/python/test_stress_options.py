"""The stress options through the package: a StressLexicon, "ё" stressed and
restored, the learned guess and the report of guessed stress, and the
dictionaries' acute accents in str entries.  The files are the program's,
byte for byte, with the same options."""

import copy
import multiprocessing
import pickle
import random

import phonetize
import pytest
from phonetize import GuessReason, SetAsideReason, StressLexicon
from support import SAMPLES, bytes_of, lines_of, text_of

# "несет" has two spellings with "ё" in the lexicon; "лесник" is stressed
# after the stem in every form that shares it; every "зазубри..." on "у".
# "ко́мната" carries the acute accent; "два слова" is no form (skipped).
LEXICON = (
    "ма+ма\nза+мок\nзамо+к\nё+лка\nвсе+\nвсё+\nмё+д\nнесё+т\nнёсе+т\nлесники+\nлеснико+в\n"
    "рука+\nрека+\nзазу+брил\nзазу+брила\nко\u0301мната\nка+рта\nдва слова\n"
)

STEM, ENDING, FIRST = GuessReason.STEM, GuessReason.ENDING, GuessReason.FIRST_VOWEL

CASES = [
    # entry, what the rules read, guessed words (word, reason, evidence, ambiguous)
    ("мама", "ма+ма", []),  # a known form
    ("комната", "ко+мната", []),  # known from a form with an acute accent
    ("замок", "за+мок", [("замок", FIRST, "", True)]),  # ambiguous, and no rule applies
    ("елка", "ё+лка", []),  # known only with "ё"
    ("Елка", "Ё+лка", []),
    ("все", "все", []),  # held as written: never changed
    ("несет", "несе+т", [("несет", ENDING, "сет", False)]),  # two "ё" spellings, then guessed
    ("лесника", "лесника+", [("лесника", ENDING, "ка", False)]),
    ("зазубрился", "зазу+брился", [("зазубрился", STEM, "зазу+брил", False)]),
    ("эхо", "э+хо", [("эхо", FIRST, "", False)]),  # no ending of the lexicon
    ("ёжики", "ё+жики", []),  # stress_yo
    ("ЛЕСНИКА", "ЛЕСНИКА", []),  # capitals: spelled out, never guessed
    ("лесника2", "лесника2", []),  # a digit: never guessed
    ("ма\u0301ма_замок", "ма+ма_за+мок", [("замок", FIRST, "", True)]),  # an acute accent is a "+"
    ("ка\u0300рта", "ка+рта", []),  # a grave accent is dropped
    ("е\u0308лка", "ё+лка", []),  # "ё" as "е" and a diaeresis
    ("мама_рука", "ма+ма_рука+", []),  # the lexicon's marks do not make a phrase
]

OPTIONS = dict(stress_yo=True, restore_yo=True, stress_guess=True)
PROGRAM_OPTIONS = ["--stress-yo", "--restore-yo", "--stress-guess", "--guessed", "guessed.txt"]


@pytest.fixture(scope="module")
def lexicon():
    return StressLexicon.from_text(LEXICON)


def test_the_lexicon_counts_its_forms():
    lexicon = StressLexicon.from_text(LEXICON)
    assert (len(lexicon), lexicon.ambiguous, lexicon.skipped_lines, lexicon.first_skipped_line) == (16, 1, 1, 18)
    assert lexicon.encoding == "utf-8"
    # The same forms from a file in either encoding, as bytes and as forms.
    cp1251 = bytes_of(LEXICON.replace("ко\u0301мната", "ко+мната"))
    for other in (StressLexicon.from_text(cp1251), StressLexicon.from_text(LEXICON.encode(), encoding="utf-8"),
                  StressLexicon.from_forms(LEXICON.splitlines()), StressLexicon.from_forms(cp1251.split(b"\n")[:-1])):
        assert (len(other), other.ambiguous, other.skipped_lines, other.first_skipped_line) == (16, 1, 1, 18)
    assert repr(lexicon) == "<phonetize.StressLexicon: 16 forms, 1 ambiguous, 1 lines skipped, utf-8>"


@pytest.mark.parametrize("entry, marked, guessed", CASES)
def test_each_word_takes_its_stress_from_lexicon_yo_guess_or_first_vowel(lexicon, entry, marked, guessed):
    t = phonetize.Transcriber(stress_lexicon=lexicon, report_guessed=True, **OPTIONS).transcribe(entry)
    assert t.kind is phonetize.EntryKind.TRANSCRIBED
    # (Read as a phrase, so that the marks the lexicon adds are not taken for
    # a phrase of several stressed words.)
    assert t.phones == phonetize.Transcriber(phrases=True).transcribe(marked).phones
    assert t.entry == entry  # the dictionary's word stays as written
    assert t.dictionary_line.startswith(entry + " \t")
    assert [tuple(w)[:4] for w in t.guessed] == guessed
    # Without report_guessed the list stays empty; the phones are the same.
    quiet = phonetize.Transcriber(stress_lexicon=lexicon, **OPTIONS).transcribe(entry)
    assert quiet.guessed == [] and quiet.phones == t.phones


def test_results_count_what_the_lexicon_did(lexicon):
    transcriber = phonetize.Transcriber(stress_lexicon=lexicon, **OPTIONS)
    counts = [(t.from_lexicon, t.restored_yo, t.yo_ambiguous)
              for t in transcriber.transcribe_many(["мама_елка_замок", "несет", "эхо"])]
    assert counts == [(2, 1, 0), (0, 0, 1), (0, 0, 0)]


@pytest.mark.parametrize(
    "entry, reason",
    [("ма\u0301ма_па\u0301па", SetAsideReason.SEVERAL_STRESSES), ("бе+лый_медве+дь", SetAsideReason.SEVERAL_STRESSES),
     ("вк", SetAsideReason.NO_VOWEL), (b"\xe2\xea", SetAsideReason.NO_VOWEL), ("___", SetAsideReason.NO_PHONES),
     ("мама", None), ("", None)],
)
def test_results_say_why_an_entry_was_set_aside(entry, reason):
    t = phonetize.Transcriber().transcribe(entry)
    assert t.reason is reason
    assert (t.kind is phonetize.EntryKind.SET_ASIDE) == (reason is not None)


def test_without_options_a_str_with_accents_reads_them_and_the_rest_is_unchanged():
    transcriber = phonetize.Transcriber()
    accented = transcriber.transcribe("  кафе\u0301\r\n")
    assert accented.entry == "кафе\u0301" and accented.phones == transcriber.transcribe("кафе+").phones
    assert accented.dictionary_line == "кафе\u0301 \t\tк а ф э+ \n"  # five characters: two tabs
    assert transcriber.transcribe("и\u0306од").phones == transcriber.transcribe("йод").phones
    assert transcriber.transcribe("\u0450ж").entry == "\u0450ж"  # a precomposed grave: "е"
    assert pickle.loads(pickle.dumps(accented)) == accented
    assert accented != transcriber.transcribe("кафе+")


def word_lists(encoding):
    """An unmarked list (the sample list without its marks, and the cases) and
    a lexicon (the fixture and the sample's words of one mark), in the
    program's files and as the package takes them."""
    sample = [text_of(line).rstrip("\r\n") for line in lines_of((SAMPLES / "words.txt").read_bytes())]
    forms = [w for w in sample if w.count("+") == 1 and w.replace("+", "").isalpha()]
    lexicon = LEXICON + "".join(f + "\n" for f in forms)
    entries = [e.replace("+", "") for e in sample] + [c[0] for c in CASES] + ["бе+лый_медве+дь", "вк"]
    if encoding == "cp1251":
        lexicon = lexicon.replace("\u0301", "+")
        entries = [e for e in entries if all(ord(c) < 0x300 or ord(c) > 0x36F for c in e) and "\u0450" not in e]
        return bytes_of(lexicon), bytes_of("".join(e + "\n" for e in entries)), [bytes_of(e) for e in entries]
    return lexicon.encode(), "".join(e + "\n" for e in entries).encode(), entries


@pytest.mark.parametrize("encoding", ["utf-8", "cp1251"])
def test_write_dictionary_with_the_options_writes_the_programs_files(tmp_path, program, encoding):
    lexicon_file, word_list, entries = word_lists(encoding)
    expected = program.run(word_list, "-e", encoding, "--stress-lexicon", "lexicon.txt", *PROGRAM_OPTIONS,
                           files={"lexicon.txt": lexicon_file}, outputs=["guessed.txt"])
    (tmp_path / "lexicon.txt").write_bytes(lexicon_file)
    lexicon = StressLexicon.load(tmp_path / "lexicon.txt", encoding=encoding)
    transcriber = phonetize.Transcriber(stress_lexicon=lexicon, **OPTIONS)
    paths = [tmp_path / name for name in ("dict.txt", "st.txt", "guessed.txt")]
    transcriber.write_dictionary(entries, paths[0], paths[1], encoding=encoding, guessed=paths[2], threads=3)
    assert tuple(p.read_bytes() for p in paths) == expected
    assert expected[2].count(b"\tstem ") and expected[2].count(b"\tending ") and expected[2].count(b"\tfirst vowel")
    # The results hold the same lines and guessed words.
    results = phonetize.Transcriber(stress_lexicon=lexicon, report_guessed=True, **OPTIONS).transcribe_many(entries)
    decode = (lambda b: b.decode()) if encoding == "utf-8" else text_of
    as_text = (lambda s: s) if encoding == "utf-8" else text_of
    lines = "".join(as_text(t.dictionary_line) for t in results) + phonetize.DICTIONARY_END
    assert lines == decode(expected[0])
    words = dict.fromkeys(as_text(w.word) for t in results for w in t.guessed)
    assert list(words) == [line.split("\t")[0] for line in decode(expected[2]).splitlines()]


def test_without_the_guess_the_report_lists_words_only(tmp_path, program, lexicon):
    entries = ["елка", "лесника", "замок", "лесника"]
    expected = program.run("".join(e + "\n" for e in entries).encode(), "-e", "utf-8", "--stress-lexicon",
                           "lexicon.txt", "--guessed", "guessed.txt", files={"lexicon.txt": LEXICON.encode()},
                           outputs=["guessed.txt"])
    paths = [tmp_path / name for name in ("dict.txt", "st.txt", "guessed.txt")]
    phonetize.Transcriber(stress_lexicon=lexicon).write_dictionary(entries, *paths[:2], encoding="utf-8",
                                                                   guessed=paths[2])
    assert tuple(p.read_bytes() for p in paths) == expected
    assert expected[2] == "елка\nлесника\nзамок\n".encode()  # each once, no reasons


def test_random_accented_text_gives_the_programs_files(tmp_path, program):
    rng = random.Random(301)
    pools = ["абвгдеёжзийклмнопрстуфхцчшщъыьэюяАЕИОУЯ", "\u0301\u0300\u0306\u0308\u0450\u045d\u0400", "+_-\\ 1"]
    transcriber = phonetize.Transcriber()
    entries = []
    for _ in range(3000):
        text = "".join(rng.choice(rng.choices(pools, [70, 20, 10])[0]) for _ in range(rng.randrange(1, 16)))
        try:
            transcriber.transcribe(text)
        except UnicodeEncodeError as error:
            assert error.object[error.start] not in "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАЕИОУЯ+_-\\ 1"
            continue
        entries.append(text)
    assert len(entries) > 1000
    expected = program.run("".join(e + "\n" for e in entries).encode(), "-e", "utf-8")
    transcriber.write_dictionary(entries, tmp_path / "dict.txt", tmp_path / "st.txt", encoding="utf-8")
    assert ((tmp_path / "dict.txt").read_bytes(), (tmp_path / "st.txt").read_bytes()) == expected


def test_any_number_of_threads_gives_the_same_results(lexicon, generated_list):
    entries = [text_of(line).replace("+", "") for line in lines_of(generated_list)][:40000] + [c[0] for c in CASES]
    transcriber = phonetize.Transcriber(stress_lexicon=lexicon, report_guessed=True, **OPTIONS)
    one = transcriber.transcribe_many(entries, threads=1)
    assert sum(len(t.guessed) for t in one) > 10000
    for threads in (4, None):
        assert transcriber.transcribe_many(entries, threads=threads) == one
    assert [transcriber.transcribe(e) for e in entries[:3000]] == one[:3000]


def test_a_transcriber_with_a_lexicon_pickles_and_goes_to_processes(lexicon):
    transcriber = phonetize.Transcriber(stress_lexicon=lexicon, report_guessed=True, **OPTIONS)
    entries = [c[0] for c in CASES]
    results = transcriber.transcribe_many(entries)
    other = pickle.loads(pickle.dumps(transcriber))
    assert other.transcribe_many(entries) == results and repr(other) == repr(transcriber)
    assert all(pickle.loads(pickle.dumps(t)) == t for t in results)
    restored = pickle.loads(pickle.dumps(lexicon))
    assert (len(restored), restored.ambiguous, restored.skipped_lines) == (16, 1, 1)
    assert copy.copy(lexicon) is lexicon and copy.deepcopy(lexicon) is lexicon
    # Two Transcribers pickled together keep one lexicon between them.
    pair = pickle.loads(pickle.dumps([transcriber, phonetize.Transcriber(stress_lexicon=lexicon)]))
    assert pair[0].transcribe_many(entries) == results
    with multiprocessing.get_context("spawn").Pool(2) as pool:
        batches = pool.map(transcriber.transcribe_many, [entries[:8], entries[8:]])
    assert [t for batch in batches for t in batch] == results


def test_a_homograph_takes_the_reading_its_counts_attest_most(tmp_path, program):
    counted = LEXICON + "до+ма\t40\nдома+\t9\nту+да\t1\nтуда+\t300\n"
    lexicon = StressLexicon.from_text(counted)
    marked = phonetize.Transcriber(phrases=True)
    for options, entry, stressed, reason, evidence in [
        ({}, "дома", "до+ма", GuessReason.FREQUENT, "40 of 49"),
        ({}, "замок", "за+мок", FIRST, ""),  # no counts for it: the first vowel (no guess)
        (dict(stress_guess=True), "туда", "туда+", GuessReason.FREQUENT, "300 of 301"),
        (dict(stress_ambiguous="first-vowel"), "туда", "ту+да", FIRST, ""),
        (dict(stress_ambiguous="guess"), "лесника", "лесника+", ENDING, "ка"),
        (dict(stress_ambiguous=None), "дома", "до+ма", GuessReason.FREQUENT, "40 of 49"),
    ]:
        t = phonetize.Transcriber(stress_lexicon=lexicon, report_guessed=True, **options).transcribe(entry)
        assert t.phones == marked.transcribe(stressed).phones, (options, entry)
        assert list(t.guessed) == [(entry, reason, evidence, entry != "лесника", stressed)], (options, entry)
        assert t.guessed[0].stressed == stressed
        assert pickle.loads(pickle.dumps(t)) == t
    # Bytes entries give bytes forms; the report of running text is the
    # program's, with its stressed forms.
    assert phonetize.Transcriber(stress_lexicon=lexicon, report_guessed=True).transcribe(
        bytes_of("дома")).guessed[0].stressed == bytes_of("до+ма")
    expected = program.run("Дома туда, а эхо!\n".encode(), "-e", "utf-8", "--text", "--stress-lexicon", "lexicon.txt",
                           "--guessed", "guessed.txt", files={"lexicon.txt": counted.encode()},
                           outputs=["guessed.txt"])
    transcriber = phonetize.Transcriber(stress_lexicon=lexicon, text=True)
    paths = [tmp_path / name for name in ("dict.txt", "st.txt", "guessed.txt")]
    transcriber.write_dictionary(["Дома туда, а эхо!"], paths[0], paths[1], encoding="utf-8", guessed=paths[2])
    assert tuple(p.read_bytes() for p in paths) == expected
    assert expected[2] == "дома\tдо+ма\tfrequent\t40 of 49\nтуда\tтуда+\tfrequent\t300 of 301\nэхо\tэ+хо\tfirst vowel\t\n".encode()
    with pytest.warns(UserWarning, match="carries no counts: stress_ambiguous='frequent' leaves"):
        phonetize.Transcriber(stress_lexicon=StressLexicon.from_text(LEXICON), stress_ambiguous="frequent")


def test_a_guessed_yo_is_the_programs_and_listed_with_its_related_form(program):
    with_relatives = LEXICON + "звездолё+тчик\nзвездолё+тчиками\n"
    lexicon = StressLexicon.from_text(with_relatives)
    t = phonetize.Transcriber(stress_lexicon=lexicon, guess_yo=True, stress_guess=True,
                              report_guessed=True).transcribe("звездолетчикамии")
    assert t.phones == phonetize.Transcriber().transcribe("звездолё+тчикамии").phones
    assert list(t.guessed) == [("звездолетчикамии", GuessReason.YO, "звездолётчиками", False, "звездолё+тчикамии")]
    expected = program.run("звездолетчикамии\n".encode(), "-e", "utf-8", "--stress-lexicon", "lexicon.txt",
                           "--guess-yo", "--stress-guess", "--guessed", "guessed.txt",
                           files={"lexicon.txt": with_relatives.encode()}, outputs=["guessed.txt"])
    assert expected[2] == "звездолетчикамии\tyo звездолётчиками\n".encode()
    with pytest.raises(ValueError, match="guess_yo=True needs a stress_lexicon"):
        phonetize.Transcriber(guess_yo=True)


def test_errors_are_python_errors(tmp_path, lexicon):
    with pytest.raises(ValueError, match="stress_ambiguous needs a stress_lexicon"):
        phonetize.Transcriber(stress_ambiguous="guess")
    with pytest.raises(ValueError, match="unknown --stress-ambiguous value 'often'"):
        phonetize.Transcriber(stress_lexicon=lexicon, stress_ambiguous="often")
    for option in ("restore_yo", "stress_guess"):
        with pytest.raises(ValueError, match=f"{option}=True needs a stress_lexicon"):
            phonetize.Transcriber(**{option: True})
    with pytest.raises(TypeError, match="stress_lexicon must be a StressLexicon or None, not str"):
        phonetize.Transcriber(stress_lexicon="lexicon.txt")
    with pytest.raises(TypeError, match="report_guessed must be True or False"):
        phonetize.Transcriber(report_guessed=None)
    with pytest.raises(FileNotFoundError):
        StressLexicon.load(tmp_path / "missing.txt")
    with pytest.raises(IsADirectoryError):
        StressLexicon.load(tmp_path)
    (tmp_path / "bad.txt").write_bytes("ма+ма\n".encode() + b"\xff\n")
    with pytest.raises(ValueError, match=r"bad UTF-8 in .*bad\.txt, line 2"):
        StressLexicon.load(tmp_path / "bad.txt", encoding="utf-8")
    assert len(StressLexicon.load(str(tmp_path / "bad.txt"))) == 1  # in Windows-1251 a line of other letters
    (tmp_path / "utf8.txt").write_text("молоко+\nдо+м\n", encoding="utf-8")
    with pytest.raises(ValueError, match=r"utf8\.txt: 2 of 2 lines hold no stressed word; is it in UTF-8\?"):
        StressLexicon.load(tmp_path / "utf8.txt")
    (tmp_path / "utf16.txt").write_text("молоко+\n", encoding="utf-16")
    with pytest.raises(ValueError, match=r"utf16\.txt is in UTF-16"):
        StressLexicon.load(tmp_path / "utf16.txt", encoding="utf-8")
    with pytest.raises(ValueError, match="unknown encoding 'koi8-r'"):
        StressLexicon.load(tmp_path / "bad.txt", encoding="koi8-r")
    with pytest.raises(ValueError, match="form 1 is not UTF-8"):
        StressLexicon.from_forms([b"ma", b"\xff"], encoding="utf-8")
    with pytest.raises(TypeError, match="a str lexicon is text"):
        StressLexicon.from_text("ма+ма", encoding="cp1251")
    with pytest.raises(TypeError, match="form 1 must be str as the first form is, not bytes"):
        StressLexicon.from_forms(["ма+ма", b"x"])
    with pytest.raises(TypeError, match="not a single str"):
        StressLexicon.from_forms("ма+ма")
    with pytest.raises(ValueError, match="form 0 holds a line feed"):
        StressLexicon.from_forms(["ма+ма\nпа+па"])
    with pytest.raises(TypeError):
        StressLexicon()
    # An acute accent that follows no vowel, and a Windows-1251 dictionary of
    # an accented entry, leave the files as they were.
    transcriber = phonetize.Transcriber(stress_lexicon=lexicon)
    with pytest.raises(UnicodeEncodeError, match=r"position 1: U\+0301 \(the stress mark\) must follow a vowel"):
        transcriber.transcribe("м\u0301ама")
    dictionary, set_aside = tmp_path / "dict.txt", tmp_path / "st.txt"
    dictionary.write_bytes(b"old\n")
    with pytest.raises(UnicodeEncodeError, match=r"U\+0301 has no Windows-1251 form \(entry 1\): a Windows-1251"):
        transcriber.write_dictionary(["мама", "ма\u0301ма"], dictionary, set_aside, guessed=tmp_path / "g.txt")
    assert dictionary.read_bytes() == b"old\n" and not set_aside.exists() and not (tmp_path / "g.txt").exists()

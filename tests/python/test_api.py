"""The package's API: results, line ends, errors, files, pickling and
processes."""

import copy
import multiprocessing
import pickle
import pydoc

import phonetize
import pytest
from phonetize import EntryKind
from support import bytes_of

KINDS = [
    # entry, kind, entry trimmed, phrase, phones, dictionary line
    ("в_лесу+", EntryKind.TRANSCRIBED, "в_лесу+", "# вл'ису+ #", ["в", "л'", "и", "с", "у+"], "в_лесу+ \tв л' и с у+ \n"),
    (" кафе+\t\n", EntryKind.TRANSCRIBED, "кафе+", "# кафэ+ #", ["к", "а", "ф", "э+"], "кафе+ \t\tк а ф э+ \n"),
    ("25", EntryKind.TRANSCRIBED, "25", None, None, "w25 \t\tд в а+ ц ъ т' п' а+ т' \n"),
    ("ко_мне\\", EntryKind.TRANSCRIBED, "ко_мне\\", None, ["к", "а", "м", "н'", "э+"], "ко_мне\\\\ \tк а м н' э+ \n"),
    ("бе+лый_медве+дь", EntryKind.SET_ASIDE, "бе+лый_медве+дь", "", [], ""),
    ("вк", EntryKind.SET_ASIDE, "вк", "", [], ""),
    (" \t\n", EntryKind.EMPTY, "", "", [], ""),
    ("", EntryKind.EMPTY, "", "", [], ""),
]


@pytest.mark.parametrize("entry, kind, trimmed, phrase, phones, line", KINDS)
def test_results_of_each_kind_from_str_and_bytes(entry, kind, trimmed, phrase, phones, line):
    transcriber = phonetize.Transcriber()
    t = transcriber.transcribe(entry)
    assert (t.kind, t.entry, t.dictionary_line) == (kind, trimmed, line)
    if phrase is not None:
        assert t.phrase == phrase
    if phones is not None:
        assert t.phones == phones
    b = transcriber.transcribe(bytes_of(entry))
    assert b.kind is kind
    assert (b.entry, b.phrase, b.phones, b.dictionary_line) == (
        bytes_of(t.entry), bytes_of(t.phrase), [bytes_of(p) for p in t.phones], bytes_of(t.dictionary_line))


@pytest.mark.parametrize(
    "entry, same_as",
    [
        ("ма+ма\n", "ма+ма"),
        ("ма+ма\r\n", "ма+ма"),
        ("ма+ма\r", "ма+ма"),  # a carriage return at the end of the text
        ("ма+ма\rпа+па", "ма+ма\rпа+па"),  # a lone one stays, as in a file
        ("ма+ма\0па+па", "ма+ма"),  # a NUL byte ends the line
        ("\0ма+ма", ""),
        ("ма+ма\n \n\t\n", "ма+ма"),  # blank lines after it are nothing
        ("\n\nма+ма", "ма+ма"),
    ],
)
def test_an_entry_is_read_as_a_line_of_the_word_list(entry, same_as):
    transcriber = phonetize.Transcriber()
    assert transcriber.transcribe(entry) == transcriber.transcribe(same_as)
    assert transcriber.transcribe(bytes_of(entry)) == transcriber.transcribe(bytes_of(same_as))


def test_entries_without_a_windows_1251_form_name_character_position_and_index():
    transcriber = phonetize.Transcriber()
    # (An acute accent after a vowel is a stress mark; a diaeresis after "ж"
    # has no place.)
    for entry, position in [("mäma", 1), ("ма+ма😀", 5), ("\udcff", 0), ("ё\u0301ж\u0308", 3), ("е\u0301\udcff", 2)]:
        with pytest.raises(UnicodeEncodeError) as caught:
            transcriber.transcribe(entry)
        error = caught.value
        assert isinstance(error, ValueError)
        assert (error.object, error.start, error.end) == (entry, position, position + 1)
        assert f"position {position}: U+{ord(entry[position]):04X} has no Windows-1251 form" in str(error)
    with pytest.raises(UnicodeEncodeError, match=r"'\\xe4' in position 3: .*\(entry 2\)"):
        transcriber.transcribe_many(["ма+ма", b"\xe4", "мамä"])
    with pytest.raises(ValueError, match="entry 1 holds more than one line"):
        transcriber.transcribe_many(["ма+ма", "ма+ма\nпа+па"])
    with pytest.raises(ValueError, match="the entry holds more than one line"):
        transcriber.transcribe(b"a\r\nb")


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda t: t.transcribe(5), "an entry must be str or bytes, not int"),
        (lambda t: t.transcribe(bytearray(b"a")), "not bytearray"),
        (lambda t: t.transcribe(None), "not NoneType"),
        (lambda t: t.transcribe_many(["а", b"b", 3.5]), "entry 2 must be str or bytes, not float"),
        (lambda t: t.transcribe_many("ма+ма"), "not a single str"),
        (lambda t: t.transcribe_many(b"ma"), "not a single bytes"),
        (lambda t: t.transcribe_many(5), "not iterable"),
        (lambda t: t.transcribe_many(["а"], threads="2"), "threads must be an int or None"),
        (lambda t: t.transcribe_many(["а"], threads=2.0), "threads must be an int or None"),
        (lambda t: t.write_dictionary(["а"], 5.0, "st.txt"), "float"),
        (lambda t: phonetize.Transcriber(encoding="utf-8"), "unexpected keyword argument 'encoding'"),
        (lambda t: phonetize.Transcriber(phrases=1), "phrases must be True or False, not int"),
        (lambda t: phonetize.Transcriber(1), "incompatible constructor arguments"),
    ],
)
def test_wrong_types_raise_type_error(call, message):
    with pytest.raises(TypeError, match=message):
        call(phonetize.Transcriber())


@pytest.mark.parametrize("threads", [0, -1, 257, 2**80])
def test_thread_counts_outside_1_to_256_raise_value_error(threads):
    with pytest.raises(ValueError, match="threads must be from 1 to 256"):
        phonetize.Transcriber().transcribe_many(["ма+ма"], threads=threads)


def test_an_error_inside_the_iterable_comes_back_as_it_was():
    def entries():
        yield from ["ма+ма"] * 1000
        raise KeyError("from the generator")

    with pytest.raises(KeyError, match="from the generator"):
        phonetize.Transcriber().transcribe_many(entries(), threads=4)


def test_write_dictionary_leaves_both_files_as_they_were_after_an_error(tmp_path):
    dictionary, set_aside = tmp_path / "dict.txt", tmp_path / "st.txt"
    dictionary.write_bytes(b"old dictionary\n")
    set_aside.write_bytes(b"old list\n")
    transcriber = phonetize.Transcriber()
    entries = ["ма+ма"] * 3000 + ["бе+лый_медве+дь", "ā"]
    with pytest.raises(UnicodeEncodeError, match=r"\(entry 3001\)"):
        transcriber.write_dictionary(entries, dictionary, set_aside, threads=3)
    with pytest.raises(ValueError, match="unknown encoding 'latin-1'"):
        transcriber.write_dictionary(["ма+ма"], dictionary, set_aside, encoding="latin-1")
    with pytest.raises(FileNotFoundError):
        transcriber.write_dictionary(["ма+ма"], dictionary, tmp_path / "missing" / "st.txt")
    assert dictionary.read_bytes() == b"old dictionary\n"
    assert set_aside.read_bytes() == b"old list\n"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["dict.txt", "st.txt"]
    # Paths as str and bytes; the set-aside list is replaced, not appended to.
    assert transcriber.write_dictionary(iter(["ма+ма", "вк"]), str(dictionary), bytes(set_aside)) == 1
    assert dictionary.read_bytes() == bytes_of("ма+ма \t\tм а+ м а \n") + b"sil\t[]\tsil\n"
    assert set_aside.read_bytes() == bytes_of("вк\n")


def test_results_compare_hash_and_pickle():
    transcriber = phonetize.Transcriber()
    results = [transcriber.transcribe(e) for e in ("в_лесу+", "бе+лый_медве+дь", "", bytes_of("кафе+"))]
    for t in results:
        for restored in (pickle.loads(pickle.dumps(t, protocol)) for protocol in (0, pickle.HIGHEST_PROTOCOL)):
            assert restored == t and hash(restored) == hash(t) and type(restored) is phonetize.Transcription
            assert restored.kind is t.kind and restored.phones == t.phones
    assert results[0] != transcriber.transcribe(bytes_of("в_лесу+"))  # str and bytes results differ
    assert len(set(results + [transcriber.transcribe("в_лесу+")])) == len(results)
    assert repr(results[0]).startswith("phonetize.Transcription(kind=<EntryKind.TRANSCRIBED: 'transcribed'>, entry='в_лесу+'")
    with pytest.raises(TypeError):
        phonetize.Transcription()
    with pytest.raises(AttributeError):
        results[0].entry = "x"


@pytest.mark.parametrize("options, text", [({}, "phonetize.Transcriber()"),
                                           ({"phrases": True}, "phonetize.Transcriber(phrases=True)")])
def test_a_transcriber_pickles_and_copies_as_its_options(options, text):
    transcriber = phonetize.Transcriber(**options)
    for other in (pickle.loads(pickle.dumps(transcriber)), copy.deepcopy(transcriber)):
        assert type(other) is phonetize.Transcriber and other is not transcriber
        for entry in ("в_лесу+", "бе+лый_медве+дь"):
            assert other.transcribe(entry) == transcriber.transcribe(entry)
        assert repr(other) == text


def test_transcribers_work_in_processes_of_their_own():
    transcriber = phonetize.Transcriber()
    entries = ["в_лесу+", "кафе+", "бе+лый_медве+дь", bytes_of("МГУ"), "25"] * 40
    chunks = [entries[i : i + 50] for i in range(0, len(entries), 50)]
    with multiprocessing.get_context("spawn").Pool(2) as pool:
        one_by_one = pool.map(transcriber.transcribe, entries)
        batches = pool.map(transcriber.transcribe_many, chunks)
    assert one_by_one == [transcriber.transcribe(e) for e in entries]
    assert [t for batch in batches for t in batch] == one_by_one


def test_help_shows_the_api():
    text = pydoc.render_doc(phonetize, renderer=pydoc.plaintext)
    for piece in ("class Transcriber", "transcribe_many(entries: Iterable[str | bytes]", "write_dictionary(",
                  "class Transcription", "dictionary_line", "class EntryKind", "DICTIONARY_END",
                  "class StressLexicon", "from_forms(", "class SetAsideReason", "class GuessedWord", "stress_guess="):
        assert piece in text


def test_phones_in_ascii_and_ipa(tmp_path):
    ascii_names = phonetize.Transcriber(phones="ascii")
    assert ascii_names.transcribe("кафе+").phones == ["K", "A", "F", "E1"]
    assert ascii_names.transcribe(bytes_of("кафе+")).phones == [b"K", b"A", b"F", b"E1"]
    ipa = phonetize.Transcriber(phones="ipa")
    assert ipa.transcribe("щи").phones == ["ɕː", "ˈi"]
    # IPA names are UTF-8 also when the entry is Windows-1251 bytes.
    assert ipa.transcribe(bytes_of("щи")).phones == ["ɕː".encode(), "ˈi".encode()]
    dictionary, set_aside = tmp_path / "dict.txt", tmp_path / "st.txt"
    assert ipa.write_dictionary([bytes_of("кафе+"), "щи"], dictionary, set_aside, encoding="utf-8") == 2
    assert dictionary.read_text(encoding="utf-8") == "кафе+ \t\tk a f ˈe \nщи \t\tɕː ˈi \nsil\t[]\tsil\n"
    with pytest.raises(ValueError, match="writes UTF-8"):
        ipa.write_dictionary(["щи"], dictionary, set_aside)
    with pytest.raises(ValueError, match="unknown phone spelling 'x'"):
        phonetize.Transcriber(phones="x")
    with pytest.raises(TypeError, match="phones must be a str"):
        phonetize.Transcriber(phones=1)

// The extension module phonetize._phonetize: the transcriber for Python.
//
// Python objects are made and read only on the calling thread with the GIL
// held; the transcription of a batch runs on the ordered block pipeline of
// phonetize/batch.h with the GIL released, one Transcriber per worker, so a
// batch gives the same results on any number of threads.  Here: the module,
// its enums and the docstrings; the Transcriber is in transcriber.cpp, its
// batches in batch.cpp, the results in result.cpp, the lexicon in
// lexicon.cpp and the edge between str and bytes in text.cpp.
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "common/cli.h"
#include "phonetize/stress/guess.h"
#include "phonetize/transcriber.h"
#include "python/src/lexicon.h"
#include "python/src/result.h"
#include "python/src/transcriber.h"
#include "python/src/word_lexicon.h"

namespace py = pybind11;
using phonetize::python::copy_of;
using phonetize::python::PyTranscriber;

namespace {

// An enum of the package, its members given as (name, value) pairs.
py::object make_enum(const char* name, const py::list& pairs, const char* doc) {
  // Enum is called in its functional form, which turns the list of pairs into members in list
  // order; two pairs with one value would make the second an alias of the first. The module
  // argument sets `__module__`, the place where pickle looks the class up by name. Without it Enum
  // would guess the module from the calling frame, and here that is whatever Python code happens
  // to import the extension.
  py::object type = py::module_::import("enum").attr("Enum")(name, pairs, py::arg("module") = "phonetize");
  // The functional form takes no docstring, so it is set on the finished class.
  type.attr("__doc__") = doc;
  return type;
}

// Lets the enums below be written as a braced list in C++ and still reach Python as a list of
// tuples: {{"EMPTY", "empty"}} becomes [("EMPTY", "empty")]. The order is kept, and it becomes the
// order in which Python iterates over the enum.
py::list pairs(std::initializer_list<std::pair<const char*, const char*>> members) {
  py::list list;
  for (const auto& [member, value] : members) list.append(py::make_tuple(member, value));
  return list;
}

// GuessReason's members: the constants of the reasons, and as values the
// names the report of guessed stress writes.
py::list guess_reason_members() {
  // The members come from kGuessReasonNames, the same table that packed_guessed() searches. A
  // reason added to the table therefore appears in the Python enum and can be restored from a
  // pickle without a change in either function.
  py::list list;
  for (const phonetize::GuessReasonName& name : phonetize::kGuessReasonNames) {
    // The constant becomes the member's name and the text its value. packed_guessed() later finds
    // the member again by that constant, so the two must use the same field.
    list.append(py::make_tuple(py::str(std::string(name.constant)), py::str(std::string(name.text))));
  }
  return list;
}

// The guessed words of a pickled result: (word, reason, evidence, ambiguous,
// stressed) tuples of bytes, a GuessReason member and a bool, packed again
// (a result pickled before there were stressed forms has four).
std::string packed_guessed(py::handle guessed) {
  // The enum is fetched from the loaded module when the function is called, so the members
  // compared below are the very objects made at import. That matters because the comparison is by
  // identity, not by value.
  const py::object reasons = py::module_::import("phonetize._phonetize").attr("GuessReason");
  // The records are gathered in the order of the input. A bad item throws out of the loop, and the
  // part packed so far is dropped with this string, so the caller gets either the whole list or an
  // exception.
  std::string packed;
  // Works on whatever can be iterated; the empty tuple that `_restore` has as its default skips
  // the loop and gives an empty string.
  for (const py::handle item : py::iter(guessed)) {
    const auto word = py::reinterpret_borrow<py::tuple>(item);
    // The size is tested before the elements, since index 4 exists only in the longer form. The
    // type tests clear the way for the casts and the comparison with Py_True below: a str in place
    // of bytes, or the integer 1 in place of True, is refused here. The reason at index 1 is not
    // looked at yet; the table search below decides on it.
    if ((word.size() != 4 && word.size() != 5) || !PyBytes_Check(word[0].ptr()) || !PyBytes_Check(word[2].ptr()) ||
        !PyBool_Check(word[3].ptr()) || (word.size() == 5 && !PyBytes_Check(word[4].ptr()))) {
      throw py::type_error("a guessed word must be a (bytes, GuessReason, bytes, bool, bytes) tuple");
    }
    const py::object given = word[1];
    // A linear search that turns the Python member back into its C++ value: for each row of the
    // table the enum's attribute of that name is fetched and compared with `is`. Passing the
    // member's value, such as a plain string, therefore finds nothing, and the end of the table
    // stands for "not a GuessReason".
    const auto* name = std::find_if(std::begin(phonetize::kGuessReasonNames), std::end(phonetize::kGuessReasonNames),
                                    [&](const phonetize::GuessReasonName& n) {
                                      return given.is(reasons.attr(std::string(n.constant).c_str()));
                                    });
    if (name == std::end(phonetize::kGuessReasonNames)) {
      throw py::type_error("the reason of a guessed word must be a GuessReason");
    }
    const phonetize::GuessReason reason = name->reason;
    // A tuple of four has no stressed form, and the empty string takes its place, so
    // append_guessed() gets the same set of arguments for both lengths.
    const std::string stressed = word.size() == 5 ? std::string(word[4].cast<py::bytes>()) : std::string();
    // The views point into the bytes objects themselves. These stay alive through the call because
    // the tuple `word` holds a reference to them. Comparing with Py_True is enough to read the
    // flag, as the test above let through nothing but True and False.
    phonetize::python::append_guessed(packed, std::string_view(word[0].cast<py::bytes>()), reason,
                                      std::string_view(word[2].cast<py::bytes>()), word[3].ptr() == Py_True, stressed);
  }
  return packed;
}

// Rebuilds a result from plain Python values. The enum members are translated to their C++ values,
// the guessed words are packed again, and everything goes to new_result() in one ResultParts. The
// kind and the reason are carried twice, as the Python object for the caller to see and as the C++
// value. An argument of the wrong kind throws TypeError before a result is made.
py::object restore_result(py::handle kind, bool text, const py::bytes& entry, const py::bytes& phrase,
                          const py::bytes& phones, py::handle reason, bool utf8, py::handle guessed,
                          std::uint64_t from_lexicon, std::uint64_t restored_yo, std::uint64_t yo_ambiguous,
                          bool phones_in_utf8, const py::bytes& words, const py::bytes& reason_detail,
                          std::uint64_t numbers_as_written) {
  // The import finds the module already loaded, so this is a lookup and not a second
  // initialisation. The enums and the result type are read as attributes of it; their names in the
  // strings here must match those set in the module body, and a mismatch shows only when a result
  // is restored, as AttributeError.
  const py::module_ module = py::module_::import("phonetize._phonetize");
  const py::object kinds = module.attr("EntryKind");
  const py::object reasons = module.attr("SetAsideReason");
  phonetize::python::ResultParts parts;
  parts.kind = kind;
  // Enum members are single objects, so identity is the whole test. The branch for EMPTY assigns
  // nothing: kind_value then keeps the value ResultParts starts with, so a change of that default
  // would also change how empty entries are restored.
  if (kind.is(kinds.attr("TRANSCRIBED"))) {
    parts.kind_value = phonetize::EntryKind::kTranscribed;
  } else if (kind.is(kinds.attr("SET_ASIDE"))) {
    parts.kind_value = phonetize::EntryKind::kSetAside;
  } else if (!kind.is(kinds.attr("EMPTY"))) {
    throw py::type_error("kind must be an EntryKind");
  }
  // None is a valid reason, for an entry that was not set aside. It passes through the chain below
  // without an assignment, and reason_value stays at its initial value; any other object that is
  // not one of the five members is refused.
  parts.reason = reason;
  if (reason.is(reasons.attr("SEVERAL_STRESSES"))) {
    parts.reason_value = phonetize::SetAsideReason::kSeveralStresses;
  } else if (reason.is(reasons.attr("NO_VOWEL"))) {
    parts.reason_value = phonetize::SetAsideReason::kNoVowel;
  } else if (reason.is(reasons.attr("NO_PHONES"))) {
    parts.reason_value = phonetize::SetAsideReason::kNoPhones;
  } else if (reason.is(reasons.attr("LATIN_WORD"))) {
    parts.reason_value = phonetize::SetAsideReason::kLatinWord;
  } else if (reason.is(reasons.attr("NO_CP1251_FORM"))) {
    parts.reason_value = phonetize::SetAsideReason::kNoCp1251Form;
  } else if (!reason.is_none()) {
    throw py::type_error("reason must be a SetAsideReason or None");
  }
  // A UTF-8 result is of a str entry.
  parts.text = text || utf8;
  // Of the two encoding flags at most one ends up set. With utf8 true the whole result is UTF-8
  // and phones_in_utf8 has nothing to add, so it is cleared: utf8 and phones_in_utf8 both true
  // come out as true and false. It stays true only where the phones are in UTF-8 and the rest is
  // not, as with IPA names in a bytes result.
  parts.utf8 = utf8;
  parts.phones_in_utf8 = phones_in_utf8 && !utf8;
  // The packed string is kept in a local, not passed on as a temporary, so that it lives until
  // new_result() has returned. The bytes arguments outlive that call as well, so what parts refers
  // to stays valid for as long as parts is used here.
  const std::string packed = packed_guessed(guessed);
  // The bytes are taken over by pointer and length, without decoding. A zero byte inside does not
  // cut them short, and the text keeps the encoding that the flags above describe.
  parts.entry = std::string_view(entry);
  parts.phrase = std::string_view(phrase);
  parts.phones = std::string_view(phones);
  parts.guessed = packed;
  parts.words = std::string_view(words);
  parts.reason_detail = std::string_view(reason_detail);
  parts.from_lexicon = from_lexicon;
  parts.restored_yo = restored_yo;
  parts.yo_ambiguous = yo_ambiguous;
  parts.numbers_as_written = numbers_as_written;
  // The type is the one the module body stored under this name, so a restored result is of the
  // same class as a freshly transcribed one.
  return phonetize::python::new_result(module.attr("Transcription"), parts);
}

}  // namespace

// The body runs when the extension is first imported. An exception in it makes the import fail.
// The attribute names set here are also read back as strings by packed_guessed() and
// restore_result(), so renaming one means changing it there too; the compiler will not notice.
PYBIND11_MODULE(_phonetize, m) {
  // The object changes a setting of pybind11 for as long as it lives, so it must stay a named
  // local until the end of the body. The docstrings below write their own signatures, and pybind11
  // would otherwise put a generated one before each. The calls to add_stress_lexicon() and
  // add_word_lexicon() fall within its lifetime too.
  py::options docs;
  docs.disable_function_signatures();
  m.doc() = "The compiled part of the phonetize package; use the package itself.";

  m.attr("Transcription") = phonetize::python::make_result_type();

  // The first string of each pair is the name restore_result() asks for, the second the value
  // Python code sees, so EntryKind("set_aside") gives EntryKind.SET_ASIDE. Changing a value breaks
  // such lookups by value, while changing a name breaks the restoring of results.
  m.attr("EntryKind") = make_enum(
      "EntryKind", pairs({{"TRANSCRIBED", "transcribed"}, {"SET_ASIDE", "set_aside"}, {"EMPTY", "empty"}}),
      "What became of an entry.\n"
      "\n"
      "TRANSCRIBED: phrase, phones and dictionary line are filled in.\n"
      "SET_ASIDE: two or more '+' and no '-' (a phrase of several stressed words),\n"
      "    a word without a vowel that cannot stand alone, or nothing to say (only\n"
      "    blanks, '_' and punctuation), in running text a Latin word, and in\n"
      "    running text (or with unmappable='set_aside') a character outside\n"
      "    Windows-1251; phonetize writes such entries to st.txt.\n"
      "EMPTY: nothing but blanks, tabs and line feeds; skipped.");
  // Each of these five members has its own branch in restore_result(). A new member needs a branch
  // there as well: without it, results with that reason could be made, but unpickling them would
  // end in the TypeError for an unknown reason.
  m.attr("SetAsideReason") = make_enum(
      "SetAsideReason",
      pairs({{"SEVERAL_STRESSES", "several stresses"},
             {"NO_VOWEL", "no vowel"},
             {"NO_PHONES", "no phones"},
             {"LATIN_WORD", "Latin word"},
             {"NO_CP1251_FORM", "character outside Windows-1251"}}),
      "Why an entry was set aside.\n"
      "\n"
      "SEVERAL_STRESSES: two or more stress marks as written ('+' or the acute\n"
      "    accent; not those a stress lexicon adds) and no '-'.\n"
      "NO_VOWEL: a word without a vowel that cannot stand alone ('вк').\n"
      "NO_PHONES: nothing to say, only blanks, '_' and punctuation ('___', '.').\n"
      "LATIN_WORD: running text (text=True) with a word in Latin script that no\n"
      "    latin_lexicon spells; reason_detail is the word.\n"
      "NO_CP1251_FORM: running text with a character that has no Windows-1251\n"
      "    form and reads as none of its own, or with unmappable='set_aside' any\n"
      "    entry with such a character (or an acute accent after anything but a\n"
      "    vowel); reason_detail is the character.  (Otherwise UnicodeEncodeError.)");
  // The members follow the table of reasons, but the docstring is written by hand, so a new row in
  // the table has to be described here separately.
  m.attr("GuessReason") = make_enum(
      "GuessReason", guess_reason_members(),
      "How a guessed stress was placed.\n"
      "\n"
      "STEM: by the stress guess, after a lexicon form that shares the word's stem\n"
      "    (the evidence, with '+').\n"
      "ENDING: by the stress guess, after the words of the lexicon with the same\n"
      "    ending (the evidence).\n"
      "FIRST_VOWEL: on the first vowel, for want of anything better (no evidence).\n"
      "FREQUENT: a homograph of the lexicon, on the reading its counts attest most\n"
      "    (the evidence: '37 of 42', its count of those of all its readings).\n"
      "CONTEXT: a homograph of running text, by a context rule (the evidence: the\n"
      "    rule's name).");
  // The order of the fields is fixed by packed_guessed(), which reads a guessed word by index: 0
  // is the word, 1 the reason, 2 the evidence, 3 the ambiguous flag and 4 the stressed form. A
  // named tuple is a real tuple, so it can be read that way. As with the enums, the module
  // argument lets pickle find the class under the public package.
  py::object guessed_word = py::module_::import("collections")
                                .attr("namedtuple")("GuessedWord", py::make_tuple("word", "reason", "evidence", "ambiguous", "stressed"),
                                                    py::arg("module") = "phonetize");
  guessed_word.attr("__doc__") =
      "A word whose stress was guessed: the word as the entry writes it (stress\n"
      "marks read), its GuessReason, the evidence (the related form for STEM,\n"
      "the ending for ENDING, the counts for FREQUENT, the rule for CONTEXT, empty\n"
      "for FIRST_VOWEL), whether the lexicon lists it with two stresses (a\n"
      "homograph), and the word as it was read: lower case, '+' after the\n"
      "stressed vowel ('туда+').  str or bytes as the entry.";
  m.attr("GuessedWord") = guessed_word;
  // Exposed as a str, so Python code that reads or writes a dictionary can compare with the
  // closing line without repeating its text.
  m.attr("DICTIONARY_END") = py::str(std::string(phonetize::kDictionaryEnd));
  m.attr("__version__") = py::str(std::string(cli::kVersion));

  phonetize::python::add_stress_lexicon(m);

  // The constructor takes keyword arguments alone, so a positional one raises TypeError in
  // pybind11 itself, while the names and values of the options are left to PyTranscriber.
  // Unpickling builds the object from a dictionary of options in the same way. Where kw_only
  // stands in a method decides what may be given by position: `threads` may be in transcribe_many,
  // but must be named in transcribe_prompts and write_dictionary.
  py::class_<PyTranscriber>(m, "Transcriber",
                            "Transcriber(*, phrases=False, stress_lexicon=None, stress_yo=False,\n"
                            "            restore_yo=False, guess_yo=False, stress_guess=False,\n"
                            "            stress_ambiguous=None,\n"
                            "            report_guessed=False, phones='notation', text=False,\n"
                            "            latin_lexicon=None, words=False)\n"
                            "\n"
                            "Transcribes the entries of a stressed Russian word list ('+' after the\n"
                            "stressed vowel, '_' between the words of a phrase, a backslash for the\n"
                            "phrase stress, '-' in hyphenated words) exactly as the phonetize program\n"
                            "does.  In a str entry the dictionaries' acute accent (U+0301) after a\n"
                            "vowel stands for '+' and the grave accent (U+0300) is dropped, as in\n"
                            "phonetize -e utf-8.\n"
                            "\n"
                            "The options of the transcription are keyword arguments (an unknown one\n"
                            "raises TypeError).  From stress_lexicon to stress_guess they give a stress\n"
                            "to the words an entry leaves unmarked, tried in this order before the\n"
                            "first-vowel rule:\n"
                            "\n"
                            "  phrases=False         when True, an entry with two or more '+' and no\n"
                            "                        '-' is transcribed as a phrase whose marked words\n"
                            "                        each keep their stress (phonetize --phrases),\n"
                            "                        instead of set aside.\n"
                            "  stress_lexicon=None   a StressLexicon: a word it lists takes its stress\n"
                            "                        (--stress-lexicon); a homograph is left alone.\n"
                            "  restore_yo=False      with a lexicon: a word it lacks that matches one\n"
                            "                        form with 'ё' for 'е' is read as that form\n"
                            "                        (--restore-yo).\n"
                            "  guess_yo=False        with a lexicon (implies restore_yo): a word it\n"
                            "                        lacks in every spelling gets the 'ё' the forms\n"
                            "                        sharing its stem write (--guess-yo); learned\n"
                            "                        for each Transcriber.\n"
                            "  stress_yo=False       a word with 'ё' is stressed on it (--stress-yo).\n"
                            "  stress_guess=False    with a lexicon: the stress its forms of the same\n"
                            "                        stem or ending suggest (--stress-guess); learned\n"
                            "                        once per lexicon and shared.\n"
                            "  stress_ambiguous=None with a lexicon: how a word it lists with two\n"
                            "                        stresses is stressed (--stress-ambiguous):\n"
                            "                        'frequent', the reading its counts attest most\n"
                            "                        (the default for a lexicon with counts);\n"
                            "                        'first-vowel', the first-vowel rule; 'guess',\n"
                            "                        the stress guess (implies stress_guess).\n"
                            "                        Without counts the default is 'guess' with\n"
                            "                        stress_guess and 'first-vowel' without it.\n"
                            "  report_guessed=False  fill each result's guessed list.\n"
                            "  phones='notation'     'ascii' or 'ipa': the phones by their ASCII or IPA\n"
                            "                        names (phonetize --phones); IPA names are UTF-8\n"
                            "                        also in a bytes result.\n"
                            "  text=False            when True, each entry is a line of running text\n"
                            "                        (phonetize --text): punctuation, quotes and\n"
                            "                        dashes are pauses, numbers, abbreviations and\n"
                            "                        symbols are read as words, each stretch between\n"
                            "                        two pauses is a phrase of its own; implies\n"
                            "                        phrases.  A Latin word, or a character outside\n"
                            "                        Windows-1251, sets the entry aside with its\n"
                            "                        reason instead of raising.\n"
                            "  latin_lexicon=None    with text: the path of a UTF-8 file of\n"
                            "                        'word<TAB>Russian spelling' lines; its Latin\n"
                            "                        words are read by their spelling\n"
                            "                        (--latin-lexicon).  OSError when it cannot be\n"
                            "                        read.\n"
                            "  words=False           fill each result's words also for entries in\n"
                            "                        the notation (text=True always does).\n"
                            "\n"
                            "restore_yo, guess_yo, stress_guess and stress_ambiguous without a\n"
                            "stress_lexicon\n"
                            "raise ValueError, so does an unknown stress_ambiguous, and 'frequent'\n"
                            "on a lexicon without counts warns (UserWarning);\n"
                            "and so does latin_lexicon without text.\n"
                            "The dictionary's word stays as written: only the phones change.\n"
                            "\n"
                            "An entry's result does not depend on the entries before it.  A\n"
                            "Transcriber can be pickled (it is sent as its options, a lexicon as its\n"
                            "text), so it works in multiprocessing, Dask and Spark workers; it shares\n"
                            "nothing that changes with anything else.")
      .def(py::init([](const py::kwargs& options) { return PyTranscriber(options); }))
      .def("transcribe", &PyTranscriber::transcribe, py::arg("entry"), py::kw_only(),
           py::arg("unmappable") = "raise",
           "transcribe(entry: str | bytes, *, unmappable='raise') -> Transcription\n"
           "\n"
           "Transcribes one entry, as a line of the word list holds it: leading and\n"
           "trailing blanks, tabs and a line end are dropped.  A str is text (each\n"
           "character is written in Windows-1251 for the rules, stress marks read as\n"
           "phonetize -e utf-8 reads them) and gives str results; bytes are\n"
           "Windows-1251 and give bytes results.  bytes that read as UTF-8 Cyrillic\n"
           "warn (UserWarning), as phonetize warns of a word list that looks like\n"
           "UTF-8: decode them and give a str.\n"
           "\n"
           "Raises UnicodeEncodeError (a ValueError) for a character that has no\n"
           "Windows-1251 form (or an acute accent after anything but a vowel);\n"
           "with unmappable='set_aside' such an entry is set aside instead, as\n"
           "phonetize -e utf-8 sets it aside (reason NO_CP1251_FORM, reason_detail\n"
           "the character).  ValueError for text of several lines and TypeError for\n"
           "anything but str or bytes.")
      .def("transcribe_many", &PyTranscriber::transcribe_many, py::arg("entries"), py::arg("threads") = py::none(),
           py::kw_only(), py::arg("unmappable") = "raise",
           "transcribe_many(entries: Iterable[str | bytes], threads: int | None = None, *,\n"
           "                unmappable='raise') -> list[Transcription]\n"
           "\n"
           "Transcribes a batch on several threads (None: one per processor, at most\n"
           "16) with the GIL released.  The results are in input order and the same\n"
           "for any number of threads.  Errors are those of transcribe(), and name the\n"
           "entry's index; unmappable='set_aside' sets aside an entry with a character\n"
           "outside Windows-1251 instead of raising.  bytes entries whose opening ones\n"
           "read as UTF-8 Cyrillic warn once.")
      .def("transcribe_prompts", &PyTranscriber::transcribe_prompts, py::arg("lines"), py::arg("names") = py::none(),
           py::kw_only(), py::arg("threads") = py::none(), py::arg("unmappable") = "raise",
           "transcribe_prompts(lines, names=None, *, threads=None, unmappable='raise')\n"
           "    -> list[tuple[str | bytes, Transcription]]\n"
           "\n"
           "Transcribes the lines of a prompts file as phonetize --ids reads them:\n"
           "the recording's name, white space, its words ('t0001 Добрый день').  A\n"
           "leading '*/' of the name is dropped, the white space between the words\n"
           "becomes '_', and a blank line gives nothing.  With `names` (an iterable\n"
           "of str or bytes, one per line) the lines are the words alone and each\n"
           "name is given apart; a name must be one word.  Returns (name,\n"
           "Transcription) pairs in input order; a name without words is an EMPTY\n"
           "result.  Names given twice raise ValueError, as phonetize refuses them;\n"
           "so do fewer or more names than lines.  Otherwise as transcribe_many().")
      .def("write_dictionary", &PyTranscriber::write_dictionary, py::arg("entries"), py::arg("dictionary"),
           py::arg("set_aside"), py::kw_only(), py::arg("encoding") = "cp1251", py::arg("threads") = py::none(),
           py::arg("guessed") = py::none(), py::arg("words") = py::none(), py::arg("ids") = py::none(),
           py::arg("names") = py::none(), py::arg("unmappable") = "raise",
           "write_dictionary(entries, dictionary, set_aside, *, encoding='cp1251',\n"
           "                 threads=None, guessed=None, words=None, ids=None,\n"
           "                 names=None, unmappable='raise') -> int\n"
           "\n"
           "Transcribes the entries (str or bytes, as transcribe_many takes them) and\n"
           "writes the dictionary and the list of set-aside entries to the files named\n"
           "by `dictionary` and `set_aside` (str, bytes or os.PathLike), with the\n"
           "bytes phonetize writes: dictionary lines in input order and the closing\n"
           "line DICTIONARY_END; the set-aside entries one per line, as phonetize\n"
           "appends them to st.txt.  `encoding` is 'cp1251' (as phonetize) or\n"
           "'utf-8' (as phonetize -e utf-8); an entry with acute accents needs\n"
           "'utf-8'.  With `guessed`, also writes the report of guessed stress there\n"
           "as phonetize --guessed does: every guessed word once, in order, and with\n"
           "stress_guess a tab and how ('stem' or 'ending' and the evidence, or\n"
           "'first vowel').  With `words`, also writes there the words of every\n"
           "entry that is not empty, one line each (an empty line for a set-aside\n"
           "entry), as phonetize --words does.  With text=True or `words`, each\n"
           "set-aside line ends with a tab and the reason ('no vowel', 'Latin word:\n"
           "Windows', ...).\n"
           "\n"
           "With `ids` (a path) the entries are the lines of a prompts file, as with\n"
           "phonetize --ids IDS: the recording's name of every dictionary line goes\n"
           "to `ids`, one a line, and each set-aside line and each line of `words`\n"
           "starts with its name.  With `names` as well, the entries are the words\n"
           "alone and the names are given apart, one per entry, as\n"
           "transcribe_prompts() takes them.  Names given twice raise ValueError.\n"
           "unmappable='set_aside' sets aside an entry with a character outside\n"
           "Windows-1251 (in a UTF-8 dictionary; a Windows-1251 one cannot hold it\n"
           "and raises).\n"
           "\n"
           "The files are replaced whole, and only when every entry has been\n"
           "transcribed; after an error all are left as they were.  Returns the\n"
           "number of dictionary lines (without the closing line).")
      .def("__repr__",
           [](const PyTranscriber& self) {
             // The text has the form of a constructor call made from the stored options, in the
             // order the dictionary holds them. With phrases=True and phones='ascii' it reads
             // phonetize.Transcriber(phrases=True, phones='ascii'); with no options the brackets
             // are empty.
             std::string text = "phonetize.Transcriber(";
             bool first = true;
             for (const auto& item : self.options()) {
               // The separator goes before each item except the first, so no comma is left hanging
               // at the end.
               if (!first) text += ", ";
               first = false;
               // The key goes through str and the value through repr: the option's name stays
               // bare, as a keyword is written, while a string value gets its quotes.
               text += py::str(item.first).cast<std::string>() + "=" + py::repr(item.second).cast<std::string>();
             }
             return text + ")";
           })
      .def(py::pickle([](const PyTranscriber& self) { return copy_of(self.options()); },
                      [](const py::dict& options) { return PyTranscriber(options); }));
  // pybind11 names a class after the module it is defined in, here phonetize._phonetize. Pickle
  // stores that name with the object, so it is set to the public package, and pickled Transcribers
  // then do not depend on where the compiled part lives. The package has to offer the class under
  // this name for unpickling to find it.
  m.attr("Transcriber").attr("__module__") = "phonetize";
  phonetize::python::add_word_lexicon(m);
  // The first five arguments are required and the rest have defaults, so a call written for fewer
  // fields still works and restores the others as empty, zero or None. For the same reason a new
  // field belongs at the end with a default of its own; put in the middle, it would shift the
  // meaning of arguments given by position. The default tuple and bytes objects are made once and
  // shared by all calls, which does no harm as neither can change.
  m.def("_restore", &restore_result, py::arg("kind"), py::arg("text"), py::arg("entry"), py::arg("phrase"),
        py::arg("phones"), py::arg("reason") = py::none(), py::arg("utf8") = false, py::arg("guessed") = py::tuple(),
        py::arg("from_lexicon") = 0, py::arg("restored_yo") = 0, py::arg("yo_ambiguous") = 0,
        py::arg("phones_in_utf8") = false, py::arg("words") = py::bytes(), py::arg("reason_detail") = py::bytes(),
        py::arg("numbers_as_written") = 0,
        "Makes a Transcription when one is unpickled.");
}

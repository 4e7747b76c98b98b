// The extension module phonetize._phonetize: the transcriber for Python.
//
// Python objects are made and read only on the calling thread with the GIL
// held; the transcription of a batch runs on the ordered block pipeline of
// phonetize/batch.h with the GIL released, one Transcriber per worker, so a
// batch gives the same results on any number of threads.
#include <pybind11/pybind11.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/cli.h"
#include "common/encoding.h"
#include "common/output_file.h"
#include "phonetize/batch.h"
#include "phonetize/transcriber.h"
#include "python/src/lexicon.h"
#include "python/src/result.h"
#include "python/src/text.h"

namespace phonetize::python {
namespace {

// Entries go to the workers in blocks of this many.
constexpr std::size_t kBlockEntries = 256;
// The most threads a batch may ask for.
constexpr long kMaxThreads = 256;

// The objects a result is made of, looked up once per Transcriber.
struct ResultTypes {
  py::object type;
  Members members;

  static ResultTypes load() {
    const py::module_ module = py::module_::import("phonetize._phonetize");
    const py::object kinds = module.attr("EntryKind");
    const py::object reasons = module.attr("SetAsideReason");
    return {module.attr("Transcription"),
            {kinds.attr("TRANSCRIBED"), kinds.attr("SET_ASIDE"), kinds.attr("EMPTY"), reasons.attr("SEVERAL_STRESSES"),
             reasons.attr("NO_VOWEL"), reasons.attr("NO_PHONES")}};
  }

  py::object make(const Transcription& t, bool text) const { return make_result(type, members, t, text); }
};

// The Transcribers of one thread: one for Windows-1251 lines, and one, made
// when the first is needed, for the UTF-8 lines of str entries with stress
// marks (read as phonetize -e utf-8 reads a line).
class Worker {
 public:
  explicit Worker(const TranscriberOptions& options) : cp1251_(options) {}

  Transcriber& get(bool utf8) {
    if (!utf8) return cp1251_;
    if (!utf8_) {
      TranscriberOptions options = cp1251_.options();
      options.encoding = encoding::Encoding::kUtf8;
      utf8_.emplace(options);
    }
    return *utf8_;
  }

  const TranscriberOptions& options() const { return cp1251_.options(); }

 private:
  Transcriber cp1251_;
  std::optional<Transcriber> utf8_;
};

// ---------------------------------------------------------------------------
// Batches.
//
// The calling thread takes the entries from the iterable and makes the
// result objects, with the GIL; the workers, without it, read the text of
// each entry (a str or bytes, kept alive by the block), convert it to
// Windows-1251 and transcribe it.

struct Item {
  py::object entry;   // the str or bytes; released only with the GIL held
  EntryText text;     // where its characters are
  std::string line;   // its Windows-1251 bytes (UTF-8 when `utf8`)
  bool utf8 = false;  // a str with stress marks
  Transcription result;
};

struct Block {
  std::vector<Item> items;
  std::size_t count = 0;
  std::size_t first = 0;  // the index of its first entry
  // What write_dictionary writes of the block, in the file's encoding.
  std::string dictionary;
  std::string set_aside;
  std::string guessed;  // the report's lines, repeats included
  std::uint64_t written = 0;
};

bool is_empty_block(const Block& block) { return block.count == 0; }

// A character the rules cannot read (or the file cannot hold), found by a
// worker; turned into UnicodeEncodeError once the GIL is back.  The block
// still holds the entry.
struct EncodeFailure {
  PyObject* entry;
  Py_ssize_t position;
  std::size_t index;
  const char* advice = "";
};

// The line of each entry of a block.  Runs on a worker.
void prepare_block(Block& block) {
  for (std::size_t i = 0; i < block.count; ++i) {
    Item& item = block.items[i];
    const EntryBytes bytes = to_entry_bytes(item.text, item.line);
    if (bytes.bad >= 0) throw EncodeFailure{item.entry.ptr(), bytes.bad, block.first + i};
    item.utf8 = bytes.utf8;
    take_line(item.line, block.first + i);
  }
}

// Runs the pipeline with the GIL released and gives back the errors of the
// entries as Python errors.  `pipeline` (and so the entries) must outlive
// the call.
template <typename Run>
void run_released(Run run) {
  try {
    const py::gil_scoped_release released;
    run();
  } catch (const EncodeFailure& failure) {
    raise_encode_error(failure.entry, failure.position, failure.index, failure.advice);
  }
}

// A str or bytes where an iterable of entries is wanted is almost always a
// mistake: it would be read one character at a time.
void check_entries(py::handle entries) {
  if (PyUnicode_Check(entries.ptr()) || PyBytes_Check(entries.ptr())) {
    throw py::type_error("entries must be an iterable of str or bytes entries, not a single " +
                         std::string(Py_TYPE(entries.ptr())->tp_name));
  }
}

// How many entries the iterable says it holds, or -1.
Py_ssize_t length_hint(py::handle entries) {
  const Py_ssize_t hint = PyObject_LengthHint(entries.ptr(), -1);
  if (hint < 0) PyErr_Clear();
  return hint;
}

// The number of threads for a batch: as asked (None: one per processor,
// within reason), but no more than there are blocks when the number of
// entries is known.
unsigned thread_count(py::handle threads, Py_ssize_t hint) {
  long n = 0;
  if (threads.is_none()) {
    n = static_cast<long>(default_thread_count());
  } else {
    if (!PyIndex_Check(threads.ptr()) || PyBool_Check(threads.ptr())) {
      throw py::type_error("threads must be an int or None, not " + std::string(Py_TYPE(threads.ptr())->tp_name));
    }
    n = PyLong_AsLong(threads.ptr());
    if (n == -1 && PyErr_Occurred()) {
      PyErr_Clear();
      n = kMaxThreads + 1;
    }
    if (n < 1 || n > kMaxThreads) throw py::value_error("threads must be from 1 to " + std::to_string(kMaxThreads));
  }
  if (hint >= 0) {
    const auto blocks = static_cast<long>((static_cast<std::size_t>(hint) + kBlockEntries - 1) / kBlockEntries);
    n = std::max(1L, std::min(n, blocks));
  }
  return static_cast<unsigned>(n);
}

// Fills blocks from an iterable of entries, taking the GIL for it.
class EntryReader {
 public:
  explicit EntryReader(py::handle entries) : iterator_(py::reinterpret_steal<py::object>(PyObject_GetIter(entries.ptr()))) {
    if (!iterator_) throw py::error_already_set();
  }

  bool fill(Block& block) {
    const py::gil_scoped_acquire gil;
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
    if (block.items.size() < kBlockEntries) block.items.resize(kBlockEntries);
    block.count = 0;
    block.first = index_;
    while (block.count < kBlockEntries) {
      PyObject* entry = PyIter_Next(iterator_.ptr());
      if (entry == nullptr) {
        if (PyErr_Occurred()) throw py::error_already_set();
        return false;
      }
      Item& item = block.items[block.count];
      item.entry = py::reinterpret_steal<py::object>(entry);
      item.text = entry_text(entry, index_);
      ++index_;
      ++block.count;
    }
    return true;
  }

 private:
  py::object iterator_;
  std::size_t index_ = 0;
};

// The results of a batch, in a list made as long as the iterable says.
class ResultList {
 public:
  explicit ResultList(Py_ssize_t hint) : list_(py::reinterpret_steal<py::list>(PyList_New(std::max<Py_ssize_t>(hint, 0)))) {
    if (!list_) throw py::error_already_set();
  }

  void append(py::object result) {
    if (size_ < PyList_GET_SIZE(list_.ptr())) {
      PyList_SET_ITEM(list_.ptr(), size_, result.release().ptr());
    } else if (PyList_Append(list_.ptr(), result.ptr()) != 0) {
      throw py::error_already_set();
    }
    ++size_;
  }

  // The list, without the places the iterable promised but did not fill.
  py::list take() {
    if (size_ < PyList_GET_SIZE(list_.ptr()) && PyList_SetSlice(list_.ptr(), size_, PyList_GET_SIZE(list_.ptr()), nullptr) != 0) {
      throw py::error_already_set();
    }
    return std::move(list_);
  }

 private:
  py::list list_;
  Py_ssize_t size_ = 0;
};

std::vector<Worker> make_workers(const TranscriberOptions& options, unsigned n) {
  std::vector<Worker> workers;
  workers.reserve(n);
  for (unsigned i = 0; i < n; ++i) workers.emplace_back(options);
  return workers;
}

// OSError for a file that cannot be written, with the system's reason when
// there is one.
[[noreturn]] void raise_os_error(int error, py::handle path) {
  if (error != 0) {
    errno = error;
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, path.ptr());
  } else {
    PyErr_Format(PyExc_OSError, "can't write %R", path.ptr());
  }
  throw py::error_already_set();
}

// An output file and the name it was given.
struct Output {
  OutputFile file;
  py::handle path;
};

// Completes every output, or none, in the order of phonetize: the dictionary
// and the report of guessed stress are complete on the disk before the
// set-aside list replaces its target, then they replace theirs.
void commit_outputs(Output& dictionary, Output& set_aside, Output* guessed) {
  if (!dictionary.file.finish()) raise_os_error(dictionary.file.error(), dictionary.path);
  if (guessed != nullptr && !guessed->file.finish()) raise_os_error(guessed->file.error(), guessed->path);
  if (!set_aside.file.commit()) raise_os_error(set_aside.file.error(), set_aside.path);
  if (!dictionary.file.commit()) raise_os_error(dictionary.file.error(), dictionary.path);
  if (guessed != nullptr && !guessed->file.commit()) raise_os_error(guessed->file.error(), guessed->path);
}

// The lines of the report of guessed stress for one entry, as phonetize
// --guessed writes them: the word, and with the stress guess a tab and how it
// was guessed.  In the file's encoding.
void append_guessed_lines(const Transcription& t, bool with_reasons, bool utf8_file, std::string& out) {
  const bool convert = utf8_file && t.encoding != encoding::Encoding::kUtf8;
  const auto put = [&](std::string_view text) {
    if (convert) {
      encoding::append_utf8_of_cp1251(text, out);
    } else {
      out += text;
    }
  };
  for (const GuessedWord& guessed : t.guessed) {
    put(guessed.word);
    if (with_reasons) {
      switch (guessed.reason) {
        case GuessReason::kStem:
          out += "\tstem ";
          break;
        case GuessReason::kEnding:
          out += "\tending ";
          break;
        case GuessReason::kFirstVowel:
          out += "\tfirst vowel";
          break;
      }
      put(guessed.evidence);
    }
    out += '\n';
  }
}

// The report's lines of the words not seen before, each once, in the order
// they first came.
class GuessedWords {
 public:
  void add(std::string_view lines, OutputFile& file) {
    while (!lines.empty()) {
      const std::size_t end = lines.find('\n');
      const std::string_view line = lines.substr(0, end);
      lines.remove_prefix(std::min(end + 1, lines.size()));
      const std::string_view word = line.substr(0, line.find('\t'));
      if (word.empty() || !seen_.emplace(word).second) continue;
      file.write(line);
      file.write('\n');
    }
  }

 private:
  std::unordered_set<std::string> seen_;
};

// ---------------------------------------------------------------------------
// The Transcriber.

// The keyword arguments of Transcriber(), one per option of the
// transcription.  A new option of TranscriberOptions gets a line here, a line
// in the stubs and a sentence in the class's docstring.
bool flag(const char* name, py::handle value) {
  if (!PyBool_Check(value.ptr())) {
    throw py::type_error(std::string(name) + " must be True or False, not " + Py_TYPE(value.ptr())->tp_name);
  }
  return value.ptr() == Py_True;
}

// The keyword arguments as they are read: the options, and what the options
// are made from.
struct Settings {
  TranscriberOptions options;
  py::object lexicon = py::none();  // a StressLexicon or None
  bool stress_guess = false;
};

struct OptionField {
  const char* name;
  void (*set)(Settings&, py::handle);
};

constexpr OptionField kOptionFields[] = {
    {"phrases", [](Settings& s, py::handle v) { s.options.phrases = flag("phrases", v); }},
    {"stress_lexicon",
     [](Settings& s, py::handle v) {
       if (!v.is_none() && !py::isinstance<PyStressLexicon>(v)) {
         throw py::type_error("stress_lexicon must be a StressLexicon or None, not " +
                              std::string(Py_TYPE(v.ptr())->tp_name));
       }
       s.lexicon = py::reinterpret_borrow<py::object>(v);
     }},
    {"stress_yo", [](Settings& s, py::handle v) { s.options.stress_yo = flag("stress_yo", v); }},
    {"restore_yo", [](Settings& s, py::handle v) { s.options.restore_yo = flag("restore_yo", v); }},
    {"stress_guess", [](Settings& s, py::handle v) { s.stress_guess = flag("stress_guess", v); }},
    {"report_guessed", [](Settings& s, py::handle v) { s.options.report_guessed = flag("report_guessed", v); }},
};

py::dict copy_of(const py::dict& dict) {
  PyObject* copy = PyDict_Copy(dict.ptr());
  if (copy == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::dict>(copy);
}

TranscriberOptions options_of(const py::dict& given) {
  Settings settings;
  for (const auto& [key, value] : given) {
    const std::string name = py::str(key);
    const auto* field = std::find_if(std::begin(kOptionFields), std::end(kOptionFields),
                                     [&name](const OptionField& f) { return name == f.name; });
    if (field == std::end(kOptionFields)) {
      throw py::type_error("Transcriber() got an unexpected keyword argument '" + name + "'");
    }
    field->set(settings, value);
  }
  TranscriberOptions& options = settings.options;
  if (settings.lexicon.is_none()) {
    // Both work on the lexicon's forms, as phonetize refuses them without one.
    if (options.restore_yo || settings.stress_guess) {
      throw py::value_error(std::string(options.restore_yo ? "restore_yo" : "stress_guess") +
                            "=True needs a stress_lexicon");
    }
    return options;
  }
  auto& lexicon = settings.lexicon.cast<PyStressLexicon&>();
  options.stress_lexicon = lexicon.lexicon();
  // Learned once per lexicon and shared by every Transcriber made with it.
  if (settings.stress_guess) options.stress_guess = lexicon.guess_model();
  return options;
}

class PyTranscriber {
 public:
  explicit PyTranscriber(const py::dict& options)
      : given_(copy_of(options)),
        options_(options_of(given_)),
        types_(ResultTypes::load()),
        single_(options_) {}

  py::object transcribe(py::handle entry) {
    const EntryForm form = entry_bytes(entry, std::nullopt, line_);
    take_line(line_, std::nullopt);
    single_.get(form.utf8).transcribe(line_, result_);
    return types_.make(result_, form.text);
  }

  py::list transcribe_many(py::handle entries, py::handle threads) {
    check_entries(entries);
    const Py_ssize_t hint = length_hint(entries);
    const unsigned n = thread_count(threads, hint);
    EntryReader reader(entries);
    ResultList results(hint);
    std::vector<Worker> workers = make_workers(options_, n);
    OrderedPipeline<Block> pipeline(n);
    run_released([&] {
      pipeline.run([&reader](Block& block) { return reader.fill(block); }, is_empty_block,
                   [&workers](unsigned worker, Block& block) {
                     prepare_block(block);
                     for (std::size_t i = 0; i < block.count; ++i) {
                       Item& item = block.items[i];
                       workers[worker].get(item.utf8).transcribe(item.line, item.result);
                     }
                   },
                   [this, &results](Block& block) {
                     const py::gil_scoped_acquire gil;
                     for (std::size_t i = 0; i < block.count; ++i) {
                       results.append(types_.make(block.items[i].result, block.items[i].text.is_str()));
                     }
                   });
    });
    return results.take();
  }

  std::uint64_t write_dictionary(py::handle entries, py::handle dictionary_path, py::handle set_aside_path,
                                 const std::string& encoding_name, py::handle threads, py::handle guessed_path) {
    check_entries(entries);
    const auto encoding = encoding::parse_encoding(encoding_name);
    if (!encoding) throw py::value_error("unknown encoding '" + encoding_name + "': give 'cp1251' or 'utf-8'");
    const bool utf8 = *encoding == encoding::Encoding::kUtf8;
    const bool report = !guessed_path.is_none();
    Output dictionary{{}, dictionary_path};
    Output set_aside{{}, set_aside_path};
    Output guessed{{}, guessed_path};
    if (!dictionary.file.open(path_bytes(dictionary_path))) raise_os_error(dictionary.file.error(), dictionary_path);
    if (!set_aside.file.open(path_bytes(set_aside_path))) raise_os_error(set_aside.file.error(), set_aside_path);
    if (report && !guessed.file.open(path_bytes(guessed_path))) raise_os_error(guessed.file.error(), guessed_path);

    const unsigned n = thread_count(threads, length_hint(entries));
    EntryReader reader(entries);
    TranscriberOptions options = options_;
    options.report_guessed = options.report_guessed || report;
    const bool with_reasons = options.stress_guess != nullptr;
    std::vector<Worker> workers = make_workers(options, n);
    OrderedPipeline<Block> pipeline(n);
    GuessedWords report_words;
    std::uint64_t written = 0;
    run_released([&] {
      pipeline.run([&reader](Block& block) { return reader.fill(block); }, is_empty_block,
                   [&workers, utf8, report, with_reasons](unsigned worker, Block& block) {
                     prepare_block(block);
                     // Windows-1251 lines, written as they are or, to a UTF-8 file,
                     // converted together before the next UTF-8 one and at the end.
                     std::string lines;
                     std::string put_aside;
                     block.dictionary.clear();
                     block.set_aside.clear();
                     block.guessed.clear();
                     block.written = 0;
                     const auto flush = [&] {
                       encoding::append_utf8_of_cp1251(lines, block.dictionary);
                       encoding::append_utf8_of_cp1251(put_aside, block.set_aside);
                       lines.clear();
                       put_aside.clear();
                     };
                     for (std::size_t i = 0; i < block.count; ++i) {
                       Item& item = block.items[i];
                       Transcription& t = item.result;
                       workers[worker].get(item.utf8).transcribe(item.line, t);
                       if (t.kind == EntryKind::kEmpty) continue;
                       if (item.utf8) {
                         // Its stress marks have no Windows-1251 form.
                         if (!utf8) {
                           throw EncodeFailure{item.entry.ptr(), first_without_cp1251_form(item.text), block.first + i,
                                               ": a Windows-1251 dictionary cannot hold it (write it with "
                                               "encoding='utf-8')"};
                         }
                         flush();
                       }
                       const bool direct = !utf8 || item.utf8;
                       if (t.kind == EntryKind::kTranscribed) {
                         Transcriber::append_dictionary_line(t, direct ? block.dictionary : lines);
                         ++block.written;
                       } else {
                         std::string& out = direct ? block.set_aside : put_aside;
                         out += t.entry;
                         out += '\n';
                       }
                       if (report) append_guessed_lines(t, with_reasons, utf8, block.guessed);
                     }
                     flush();
                   },
                   [&](Block& block) {
                     dictionary.file.write(block.dictionary);
                     set_aside.file.write(block.set_aside);
                     if (report) report_words.add(block.guessed, guessed.file);
                     written += block.written;
                   });
    });
    dictionary.file.write(kDictionaryEnd);
    commit_outputs(dictionary, set_aside, report ? &guessed : nullptr);
    return written;
  }

  const py::dict& options() const { return given_; }

 private:
  py::dict given_;  // the keyword arguments, for pickling and repr
  TranscriberOptions options_;
  ResultTypes types_;
  Worker single_;  // for transcribe(); used with the GIL held
  std::string line_;
  Transcription result_;
};

}  // namespace
}  // namespace phonetize::python

namespace py = pybind11;
using phonetize::python::copy_of;
using phonetize::python::PyTranscriber;

namespace {

// An enum of the package, its members given as (name, value) pairs.
py::object make_enum(const char* name, std::initializer_list<std::pair<const char*, const char*>> members,
                     const char* doc) {
  py::list pairs;
  for (const auto& [member, value] : members) pairs.append(py::make_tuple(member, value));
  py::object type = py::module_::import("enum").attr("Enum")(name, pairs, py::arg("module") = "phonetize");
  type.attr("__doc__") = doc;
  return type;
}

// The guessed words of a pickled result: (word, reason, evidence, ambiguous)
// tuples of bytes, a GuessReason member and a bool, packed again.
std::string packed_guessed(py::handle guessed) {
  const py::object reasons = py::module_::import("phonetize._phonetize").attr("GuessReason");
  std::string packed;
  for (const py::handle item : py::iter(guessed)) {
    const auto word = py::reinterpret_borrow<py::tuple>(item);
    if (word.size() != 4 || !PyBytes_Check(word[0].ptr()) || !PyBytes_Check(word[2].ptr()) ||
        !PyBool_Check(word[3].ptr())) {
      throw py::type_error("a guessed word must be a (bytes, GuessReason, bytes, bool) tuple");
    }
    phonetize::GuessReason reason = phonetize::GuessReason::kFirstVowel;
    const py::object given = word[1];
    if (given.is(reasons.attr("STEM"))) {
      reason = phonetize::GuessReason::kStem;
    } else if (given.is(reasons.attr("ENDING"))) {
      reason = phonetize::GuessReason::kEnding;
    } else if (!given.is(reasons.attr("FIRST_VOWEL"))) {
      throw py::type_error("the reason of a guessed word must be a GuessReason");
    }
    phonetize::python::append_guessed(packed, std::string_view(word[0].cast<py::bytes>()), reason,
                                      std::string_view(word[2].cast<py::bytes>()), word[3].ptr() == Py_True);
  }
  return packed;
}

py::object restore_result(py::handle kind, bool text, const py::bytes& entry, const py::bytes& phrase,
                          const py::bytes& phones, py::handle reason, bool utf8, py::handle guessed,
                          std::uint64_t from_lexicon, std::uint64_t restored_yo, std::uint64_t yo_ambiguous) {
  const py::module_ module = py::module_::import("phonetize._phonetize");
  const py::object kinds = module.attr("EntryKind");
  const py::object reasons = module.attr("SetAsideReason");
  phonetize::python::ResultParts parts;
  parts.kind = kind;
  if (kind.is(kinds.attr("TRANSCRIBED"))) {
    parts.kind_value = phonetize::EntryKind::kTranscribed;
  } else if (kind.is(kinds.attr("SET_ASIDE"))) {
    parts.kind_value = phonetize::EntryKind::kSetAside;
  } else if (!kind.is(kinds.attr("EMPTY"))) {
    throw py::type_error("kind must be an EntryKind");
  }
  parts.reason = reason;
  if (reason.is(reasons.attr("SEVERAL_STRESSES"))) {
    parts.reason_value = phonetize::SetAsideReason::kSeveralStresses;
  } else if (reason.is(reasons.attr("NO_VOWEL"))) {
    parts.reason_value = phonetize::SetAsideReason::kNoVowel;
  } else if (reason.is(reasons.attr("NO_PHONES"))) {
    parts.reason_value = phonetize::SetAsideReason::kNoPhones;
  } else if (!reason.is_none()) {
    throw py::type_error("reason must be a SetAsideReason or None");
  }
  // A UTF-8 result is of a str entry.
  parts.text = text || utf8;
  parts.utf8 = utf8;
  const std::string packed = packed_guessed(guessed);
  parts.entry = std::string_view(entry);
  parts.phrase = std::string_view(phrase);
  parts.phones = std::string_view(phones);
  parts.guessed = packed;
  parts.from_lexicon = from_lexicon;
  parts.restored_yo = restored_yo;
  parts.yo_ambiguous = yo_ambiguous;
  return phonetize::python::new_result(module.attr("Transcription"), parts);
}

}  // namespace

PYBIND11_MODULE(_phonetize, m) {
  py::options docs;
  docs.disable_function_signatures();
  m.doc() = "The compiled part of the phonetize package; use the package itself.";

  m.attr("Transcription") = phonetize::python::make_result_type();

  m.attr("EntryKind") = make_enum(
      "EntryKind", {{"TRANSCRIBED", "transcribed"}, {"SET_ASIDE", "set_aside"}, {"EMPTY", "empty"}},
      "What became of an entry.\n"
      "\n"
      "TRANSCRIBED: phrase, phones and dictionary line are filled in.\n"
      "SET_ASIDE: two or more '+' and no '-' (a phrase of several stressed words),\n"
      "    a word without a vowel that cannot stand alone, or nothing to say (only\n"
      "    blanks, '_' and punctuation); phonetize writes such entries to st.txt.\n"
      "EMPTY: nothing but blanks, tabs and line feeds; skipped.");
  m.attr("SetAsideReason") = make_enum(
      "SetAsideReason",
      {{"SEVERAL_STRESSES", "several stresses"}, {"NO_VOWEL", "no vowel"}, {"NO_PHONES", "no phones"}},
      "Why an entry was set aside.\n"
      "\n"
      "SEVERAL_STRESSES: two or more stress marks as written ('+' or the acute\n"
      "    accent; not those a stress lexicon adds) and no '-'.\n"
      "NO_VOWEL: a word without a vowel that cannot stand alone ('вк').\n"
      "NO_PHONES: nothing to say, only blanks, '_' and punctuation ('___', '.').");
  m.attr("GuessReason") = make_enum(
      "GuessReason", {{"STEM", "stem"}, {"ENDING", "ending"}, {"FIRST_VOWEL", "first vowel"}},
      "How a guessed stress was placed.\n"
      "\n"
      "STEM: by the stress guess, after a lexicon form that shares the word's stem\n"
      "    (the evidence, with '+').\n"
      "ENDING: by the stress guess, after the words of the lexicon with the same\n"
      "    ending (the evidence).\n"
      "FIRST_VOWEL: on the first vowel, for want of anything better (no evidence).");
  py::object guessed_word = py::module_::import("collections")
                                .attr("namedtuple")("GuessedWord", py::make_tuple("word", "reason", "evidence", "ambiguous"),
                                                    py::arg("module") = "phonetize");
  guessed_word.attr("__doc__") =
      "A word whose stress was guessed: the word as the entry writes it (stress\n"
      "marks read), its GuessReason, the evidence (the related form for STEM,\n"
      "the ending for ENDING, empty for FIRST_VOWEL), and whether the lexicon\n"
      "lists it with two stresses (a homograph).  str or bytes as the entry.";
  m.attr("GuessedWord") = guessed_word;
  m.attr("DICTIONARY_END") = py::str(std::string(phonetize::kDictionaryEnd));
  m.attr("__version__") = py::str(std::string(cli::kVersion));

  phonetize::python::add_stress_lexicon(m);

  py::class_<PyTranscriber>(m, "Transcriber",
                            "Transcriber(*, phrases=False, stress_lexicon=None, stress_yo=False,\n"
                            "            restore_yo=False, stress_guess=False, report_guessed=False)\n"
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
                            "  stress_yo=False       a word with 'ё' is stressed on it (--stress-yo).\n"
                            "  stress_guess=False    with a lexicon: the stress its forms of the same\n"
                            "                        stem or ending suggest (--stress-guess); learned\n"
                            "                        once per lexicon and shared.\n"
                            "  report_guessed=False  fill each result's guessed list.\n"
                            "\n"
                            "restore_yo and stress_guess without a stress_lexicon raise ValueError.\n"
                            "The dictionary's word stays as written: only the phones change.\n"
                            "\n"
                            "An entry's result does not depend on the entries before it.  A\n"
                            "Transcriber can be pickled (it is sent as its options, a lexicon as its\n"
                            "text), so it works in multiprocessing, Dask and Spark workers; it shares\n"
                            "nothing that changes with anything else.")
      .def(py::init([](const py::kwargs& options) { return PyTranscriber(options); }))
      .def("transcribe", &PyTranscriber::transcribe, py::arg("entry"),
           "transcribe(entry: str | bytes) -> Transcription\n"
           "\n"
           "Transcribes one entry, as a line of the word list holds it: leading and\n"
           "trailing blanks, tabs and a line end are dropped.  A str is text (each\n"
           "character is written in Windows-1251 for the rules, stress marks read as\n"
           "phonetize -e utf-8 reads them) and gives str results; bytes are\n"
           "Windows-1251 and give bytes results.\n"
           "\n"
           "Raises UnicodeEncodeError (a ValueError) for a character that has no\n"
           "Windows-1251 form (or an acute accent after anything but a vowel),\n"
           "ValueError for text of several lines and TypeError for anything but str\n"
           "or bytes.")
      .def("transcribe_many", &PyTranscriber::transcribe_many, py::arg("entries"), py::arg("threads") = py::none(),
           "transcribe_many(entries: Iterable[str | bytes], threads: int | None = None)\n"
           "    -> list[Transcription]\n"
           "\n"
           "Transcribes a batch on several threads (None: one per processor, at most\n"
           "16) with the GIL released.  The results are in input order and the same\n"
           "for any number of threads.  Errors are those of transcribe(), and name the\n"
           "entry's index.")
      .def("write_dictionary", &PyTranscriber::write_dictionary, py::arg("entries"), py::arg("dictionary"),
           py::arg("set_aside"), py::kw_only(), py::arg("encoding") = "cp1251", py::arg("threads") = py::none(),
           py::arg("guessed") = py::none(),
           "write_dictionary(entries, dictionary, set_aside, *, encoding='cp1251',\n"
           "                 threads=None, guessed=None) -> int\n"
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
           "'first vowel').  The files are replaced whole, and only when every entry\n"
           "has been transcribed; after an error all are left as they were.  Returns\n"
           "the number of dictionary lines (without the closing line).")
      .def("__repr__",
           [](const PyTranscriber& self) {
             std::string text = "phonetize.Transcriber(";
             bool first = true;
             for (const auto& item : self.options()) {
               if (!first) text += ", ";
               first = false;
               text += py::str(item.first).cast<std::string>() + "=" + py::repr(item.second).cast<std::string>();
             }
             return text + ")";
           })
      .def(py::pickle([](const PyTranscriber& self) { return copy_of(self.options()); },
                      [](const py::dict& options) { return PyTranscriber(options); }));
  m.attr("Transcriber").attr("__module__") = "phonetize";
  m.def("_restore", &restore_result, py::arg("kind"), py::arg("text"), py::arg("entry"), py::arg("phrase"),
        py::arg("phones"), py::arg("reason") = py::none(), py::arg("utf8") = false, py::arg("guessed") = py::tuple(),
        py::arg("from_lexicon") = 0, py::arg("restored_yo") = 0, py::arg("yo_ambiguous") = 0,
        "Makes a Transcription when one is unpickled.");
}

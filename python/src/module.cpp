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
#include <vector>

#include "common/cli.h"
#include "common/encoding.h"
#include "common/output_file.h"
#include "phonetize/batch.h"
#include "phonetize/transcriber.h"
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
  Kinds kinds;

  static ResultTypes load() {
    const py::module_ module = py::module_::import("phonetize._phonetize");
    const py::object kinds = module.attr("EntryKind");
    return {module.attr("Transcription"), {kinds.attr("TRANSCRIBED"), kinds.attr("SET_ASIDE"), kinds.attr("EMPTY")}};
  }

  py::object make(const Transcription& t, bool text) const { return make_result(type, kinds, t, text); }
};

// ---------------------------------------------------------------------------
// Batches.
//
// The calling thread takes the entries from the iterable and makes the
// result objects, with the GIL; the workers, without it, read the text of
// each entry (a str or bytes, kept alive by the block), convert it to
// Windows-1251 and transcribe it.

struct Item {
  py::object entry;  // the str or bytes; released only with the GIL held
  EntryText text;    // where its characters are
  std::string line;  // its Windows-1251 bytes
  Transcription result;
};

struct Block {
  std::vector<Item> items;
  std::size_t count = 0;
  std::size_t first = 0;  // the index of its first entry
  // What write_dictionary writes of the block, in the file's encoding.
  std::string dictionary;
  std::string set_aside;
  std::uint64_t written = 0;
};

bool is_empty_block(const Block& block) { return block.count == 0; }

// A character without a Windows-1251 form, found by a worker; turned into
// UnicodeEncodeError once the GIL is back.  The block still holds the entry.
struct EncodeFailure {
  PyObject* entry;
  Py_ssize_t position;
  std::size_t index;
};

// The Windows-1251 line of each entry of a block.  Runs on a worker.
void prepare_block(Block& block) {
  for (std::size_t i = 0; i < block.count; ++i) {
    Item& item = block.items[i];
    const Py_ssize_t bad = to_cp1251(item.text, item.line);
    if (bad >= 0) throw EncodeFailure{item.entry.ptr(), bad, block.first + i};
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
    raise_encode_error(failure.entry, failure.position, failure.index);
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

std::vector<Transcriber> make_transcribers(const TranscriberOptions& options, unsigned n) {
  std::vector<Transcriber> transcribers;
  transcribers.reserve(n);
  for (unsigned i = 0; i < n; ++i) transcribers.emplace_back(options);
  return transcribers;
}

// The bytes of a file name: str, bytes or os.PathLike.
std::string path_bytes(py::handle path) {
  PyObject* converted = nullptr;
  if (PyUnicode_FSConverter(path.ptr(), &converted) == 0) throw py::error_already_set();
  const py::object owner = py::reinterpret_steal<py::object>(converted);
  return std::string(PyBytes_AS_STRING(converted), static_cast<std::size_t>(PyBytes_GET_SIZE(converted)));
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

// Completes both outputs, or neither: the dictionary is complete on the disk
// before the set-aside list replaces its target, and replaces its own last.
void commit_outputs(OutputFile& dictionary, py::handle dictionary_path, OutputFile& set_aside,
                    py::handle set_aside_path) {
  if (!dictionary.finish()) raise_os_error(dictionary.error(), dictionary_path);
  if (!set_aside.commit()) raise_os_error(set_aside.error(), set_aside_path);
  if (!dictionary.commit()) raise_os_error(dictionary.error(), dictionary_path);
}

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

struct OptionField {
  const char* name;
  void (*set)(TranscriberOptions&, py::handle);
};

constexpr OptionField kOptionFields[] = {
    {"phrases", [](TranscriberOptions& o, py::handle v) { o.phrases = flag("phrases", v); }},
};

py::dict copy_of(const py::dict& dict) {
  PyObject* copy = PyDict_Copy(dict.ptr());
  if (copy == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::dict>(copy);
}

TranscriberOptions options_of(const py::dict& given) {
  TranscriberOptions options;
  for (const auto& [key, value] : given) {
    const std::string name = py::str(key);
    const auto* field = std::find_if(std::begin(kOptionFields), std::end(kOptionFields),
                                     [&name](const OptionField& f) { return name == f.name; });
    if (field == std::end(kOptionFields)) {
      throw py::type_error("Transcriber() got an unexpected keyword argument '" + name + "'");
    }
    field->set(options, value);
  }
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
    const bool text = entry_bytes(entry, std::nullopt, line_);
    take_line(line_, std::nullopt);
    single_.transcribe(line_, result_);
    return types_.make(result_, text);
  }

  py::list transcribe_many(py::handle entries, py::handle threads) {
    check_entries(entries);
    const Py_ssize_t hint = length_hint(entries);
    const unsigned n = thread_count(threads, hint);
    EntryReader reader(entries);
    ResultList results(hint);
    std::vector<Transcriber> transcribers = make_transcribers(options_, n);
    OrderedPipeline<Block> pipeline(n);
    run_released([&] {
      pipeline.run([&reader](Block& block) { return reader.fill(block); }, is_empty_block,
                   [&transcribers](unsigned worker, Block& block) {
                     prepare_block(block);
                     for (std::size_t i = 0; i < block.count; ++i) {
                       Item& item = block.items[i];
                       transcribers[worker].transcribe(item.line, item.result);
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
                                 const std::string& encoding_name, py::handle threads) {
    check_entries(entries);
    const auto encoding = encoding::parse_encoding(encoding_name);
    if (!encoding) throw py::value_error("unknown encoding '" + encoding_name + "': give 'cp1251' or 'utf-8'");
    const bool utf8 = *encoding == encoding::Encoding::kUtf8;
    const std::string dictionary_name = path_bytes(dictionary_path);
    const std::string set_aside_name = path_bytes(set_aside_path);
    OutputFile dictionary;
    OutputFile set_aside;
    if (!dictionary.open(dictionary_name)) raise_os_error(dictionary.error(), dictionary_path);
    if (!set_aside.open(set_aside_name)) raise_os_error(set_aside.error(), set_aside_path);

    const unsigned n = thread_count(threads, length_hint(entries));
    EntryReader reader(entries);
    std::vector<Transcriber> transcribers = make_transcribers(options_, n);
    OrderedPipeline<Block> pipeline(n);
    std::uint64_t written = 0;
    run_released([&] {
      pipeline.run([&reader](Block& block) { return reader.fill(block); }, is_empty_block,
                   [&transcribers, utf8](unsigned worker, Block& block) {
                     prepare_block(block);
                     std::string lines;
                     std::string put_aside;
                     block.written = 0;
                     for (std::size_t i = 0; i < block.count; ++i) {
                       Item& item = block.items[i];
                       transcribers[worker].transcribe(item.line, item.result);
                       if (item.result.kind == EntryKind::kTranscribed) {
                         Transcriber::append_dictionary_line(item.result, lines);
                         ++block.written;
                       } else if (item.result.kind == EntryKind::kSetAside) {
                         put_aside += item.result.entry;
                         put_aside += '\n';
                       }
                     }
                     block.dictionary.clear();
                     block.set_aside.clear();
                     if (utf8) {
                       encoding::append_utf8_of_cp1251(lines, block.dictionary);
                       encoding::append_utf8_of_cp1251(put_aside, block.set_aside);
                     } else {
                       block.dictionary = std::move(lines);
                       block.set_aside = std::move(put_aside);
                     }
                   },
                   [&](Block& block) {
                     dictionary.write(block.dictionary);
                     set_aside.write(block.set_aside);
                     written += block.written;
                   });
    });
    dictionary.write(kDictionaryEnd);
    commit_outputs(dictionary, dictionary_path, set_aside, set_aside_path);
    return written;
  }

  const py::dict& options() const { return given_; }

 private:
  py::dict given_;  // the keyword arguments, for pickling and repr
  TranscriberOptions options_;
  ResultTypes types_;
  Transcriber single_;  // for transcribe(); used with the GIL held
  std::string line_;
  Transcription result_;
};

}  // namespace
}  // namespace phonetize::python

namespace py = pybind11;
using phonetize::python::copy_of;
using phonetize::python::PyTranscriber;

PYBIND11_MODULE(_phonetize, m) {
  py::options docs;
  docs.disable_function_signatures();
  m.doc() = "The compiled part of the phonetize package; use the package itself.";

  m.attr("Transcription") = phonetize::python::make_result_type();

  py::object kinds = py::module_::import("enum").attr("Enum")(
      "EntryKind",
      py::make_tuple(py::make_tuple("TRANSCRIBED", "transcribed"), py::make_tuple("SET_ASIDE", "set_aside"),
                     py::make_tuple("EMPTY", "empty")),
      py::arg("module") = "phonetize");
  kinds.attr("__doc__") =
      "What became of an entry.\n"
      "\n"
      "TRANSCRIBED: phrase, phones and dictionary line are filled in.\n"
      "SET_ASIDE: two or more '+' and no '-' (a phrase of several stressed words),\n"
      "    or a word without a vowel that cannot stand alone; phonetize writes such\n"
      "    entries to st.txt.\n"
      "EMPTY: nothing but blanks, tabs and line feeds; skipped.";
  m.attr("EntryKind") = kinds;
  m.attr("DICTIONARY_END") = py::str(std::string(phonetize::kDictionaryEnd));
  m.attr("__version__") = py::str(std::string(cli::kVersion));

  py::class_<PyTranscriber>(m, "Transcriber",
                            "Transcriber(*, phrases=False)\n"
                            "\n"
                            "Transcribes the entries of a stressed Russian word list ('+' after the\n"
                            "stressed vowel, '_' between the words of a phrase, a backslash for the\n"
                            "phrase stress, '-' in hyphenated words) exactly as the phonetize program\n"
                            "does.\n"
                            "\n"
                            "The options of the transcription are keyword arguments (an unknown one\n"
                            "raises TypeError):\n"
                            "\n"
                            "  phrases=False  when True, an entry with two or more '+' and no '-' is\n"
                            "                 transcribed as a phrase whose marked words each keep\n"
                            "                 their stress (phonetize --phrases), instead of set aside.\n"
                            "\n"
                            "An entry's result does not depend on the entries before it.  A\n"
                            "Transcriber can be pickled (it is sent as its options), so it works in\n"
                            "multiprocessing, Dask and Spark workers; it holds no state that is shared\n"
                            "with anything else.")
      .def(py::init([](const py::kwargs& options) { return PyTranscriber(options); }))
      .def("transcribe", &PyTranscriber::transcribe, py::arg("entry"),
           "transcribe(entry: str | bytes) -> Transcription\n"
           "\n"
           "Transcribes one entry, as a line of the word list holds it: leading and\n"
           "trailing blanks, tabs and a line end are dropped.  A str is text (each\n"
           "character is written in Windows-1251 for the rules) and gives str results;\n"
           "bytes are Windows-1251 and give bytes results.\n"
           "\n"
           "Raises UnicodeEncodeError (a ValueError) for a character that has no\n"
           "Windows-1251 form, ValueError for text of several lines and TypeError for\n"
           "anything but str or bytes.")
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
           "write_dictionary(entries, dictionary, set_aside, *, encoding='cp1251',\n"
           "                 threads=None) -> int\n"
           "\n"
           "Transcribes the entries (str or bytes, as transcribe_many takes them) and\n"
           "writes the dictionary and the list of set-aside entries to the files named\n"
           "by `dictionary` and `set_aside` (str, bytes or os.PathLike), with the\n"
           "bytes phonetize writes: dictionary lines in input order and the closing\n"
           "line DICTIONARY_END; the set-aside entries one per line, as phonetize\n"
           "appends them to st.txt.  `encoding` is 'cp1251' (as phonetize) or\n"
           "'utf-8'.  Both files are replaced whole, and only when every entry has\n"
           "been transcribed; after an error both are left as they were.  Returns the\n"
           "number of dictionary lines (without the closing line).")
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
  m.def(
      "_restore",
      [](py::handle kind, bool text, const py::bytes& entry, const py::bytes& phrase, const py::bytes& phones) {
        const py::module_ module = py::module_::import("phonetize._phonetize");
        const py::object kinds = module.attr("EntryKind");
        phonetize::EntryKind value = phonetize::EntryKind::kEmpty;
        if (kind.is(kinds.attr("TRANSCRIBED"))) {
          value = phonetize::EntryKind::kTranscribed;
        } else if (kind.is(kinds.attr("SET_ASIDE"))) {
          value = phonetize::EntryKind::kSetAside;
        } else if (!kind.is(kinds.attr("EMPTY"))) {
          throw py::type_error("kind must be an EntryKind");
        }
        return phonetize::python::new_result(module.attr("Transcription"), kind, value, text,
                                             std::string_view(entry), std::string_view(phrase),
                                             std::string_view(phones));
      },
      "Makes a Transcription when one is unpickled.");
}

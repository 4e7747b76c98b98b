#include "python/src/transcriber.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"
#include "common/output_file.h"
#include "common/temporary_files.h"
#include "phonetize/batch.h"
#include "phonetize/dictionary_run.h"
#include "phonetize/options.h"
#include "phonetize/prompts.h"
#include "phonetize/text/latin_lexicon.h"
#include "python/src/batch.h"
#include "python/src/lexicon.h"
#include "python/src/text.h"

namespace phonetize::python {
namespace {

// Accepts only the two bool objects, so 0, 1 and None raise TypeError instead of being read by
// their truth value. Both are singletons, which is why comparing the pointer with Py_True is
// enough.
bool flag(std::string_view name, py::handle value) {
  if (!PyBool_Check(value.ptr())) {
    throw py::type_error(std::string(name) + " must be True or False, not " + Py_TYPE(value.ptr())->tp_name);
  }
  return value.ptr() == Py_True;
}

// The Latin lexicon of latin_lexicon=PATH, read in UTF-8 as Python reads
// text; OSError when it cannot be read, ValueError when it is not UTF-8.
std::shared_ptr<const text::LatinLexicon> load_latin_lexicon(py::handle path) {
  // Taken as a C++ string before the GIL is released, since the Python object behind the path may
  // not be touched without it.
  const std::string name = path_bytes(path);
  text::LatinLexicon::Load load;
  {
    const py::gil_scoped_release released;
    load = text::LatinLexicon::load_file(name, encoding::Encoding::kUtf8);
  }
  using Status = text::LatinLexicon::Load::Status;
  // The inner block has ended by now and the GIL is held again, as raising Python exceptions
  // requires.
  switch (load.status) {
    case Status::kOk:
      return std::move(load.lexicon);
    case Status::kCannotOpen:
    case Status::kCannotRead:
      raise_os_error(load.error, path, "read");
    case Status::kBadUtf8:
    case Status::kUtf16: {
      // The message is put together by Python's own str.format: fsdecode may yield lone surrogates
      // for undecodable bytes in a file name, and these would not survive a conversion to a UTF-8
      // std::string.
      const py::object file_name = py::module_::import("os").attr("fsdecode")(path);
      const std::string rest = load.status == Status::kUtf16
                                   ? encoding::utf16_refusal("", load.utf16)
                                   : ": line " + std::to_string(load.line) + " is not UTF-8";
      const py::object message = py::str("latin_lexicon {}{}").format(file_name, rest);
      PyErr_SetObject(PyExc_ValueError, message.ptr());
      throw py::error_already_set();
    }
  }
  throw std::logic_error("a Latin lexicon of no known status");
}

// The options of the keyword arguments: each is an option declared with a
// keyword; a flag sets what its option sets, the lexicon is a StressLexicon
// (or None) in place of a file, the Latin lexicon a path (or None).
TranscriberOptions options_of(const py::dict& given) {
  RunSettings settings;
  py::object lexicon = py::none();
  py::object latin_lexicon = py::none();
  for (const auto& [key, value] : given) {
    const std::string name = py::str(key);
    const OptionDeclaration* declared = nullptr;
    for (const OptionDeclaration& option : option_declarations()) {
      if (!option.keyword.empty() && option.keyword == name) declared = &option;
    }
    if (declared == nullptr) throw py::type_error("Transcriber() got an unexpected keyword argument '" + name + "'");
    if (!declared->takes_argument()) {
      if (flag(declared->keyword, value)) declared->set(settings, nullptr);
      continue;
    }
    if (declared->keyword == "latin_lexicon") {
      if (!value.is_none() && !PyUnicode_Check(value.ptr()) && !PyBytes_Check(value.ptr()) &&
          !PyObject_HasAttrString(value.ptr(), "__fspath__")) {
        throw py::type_error("latin_lexicon must be a path or None, not " + std::string(Py_TYPE(value.ptr())->tp_name));
      }
      latin_lexicon = py::reinterpret_borrow<py::object>(value);
      continue;
    }
    // A keyword with a text value sets what its option sets; the way of the
    // homographs may be None, its default.
    if (declared->keyword == "stress_ambiguous" && value.is_none()) continue;
    if (declared->keyword != "stress_lexicon") {
      if (!py::isinstance<py::str>(value)) {
        throw py::type_error(std::string(declared->keyword) + " must be a str, not " + Py_TYPE(value.ptr())->tp_name);
      }
      const std::string text = py::str(value);
      if (const std::string refused = declared->set(settings, text.c_str()); !refused.empty()) {
        throw py::value_error(std::string(declared->keyword) + ": " + refused);
      }
      continue;
    }
    // The lexicon, loaded already.
    if (!value.is_none() && !py::isinstance<PyStressLexicon>(value)) {
      throw py::type_error(std::string(declared->keyword) + " must be a StressLexicon or None, not " +
                           Py_TYPE(value.ptr())->tp_name);
    }
    lexicon = py::reinterpret_borrow<py::object>(value);
  }
  LoadedLexicon loaded;
  if (!lexicon.is_none()) {
    auto& given_lexicon = lexicon.cast<PyStressLexicon&>();
    loaded.lexicon = given_lexicon.lexicon();
    // Learned once per lexicon and shared by every Transcriber made with it.
    loaded.guess = [&given_lexicon] { return given_lexicon.guess_model(); };
  }
  const StressSetUp set_up = set_up_stress(settings, &loaded);
  if (set_up.status == StressSetUp::Status::kNeedsLexicon) {
    const std::string given = set_up.option->takes_argument() ? "" : "=True";
    throw py::value_error(std::string(set_up.option->keyword) + given + " needs a stress_lexicon");
  }
  if (!set_up.warning.empty()) {
    // Said as the keyword is written.
    std::string warning = set_up.warning;
    const std::string_view option = "--stress-ambiguous=frequent";
    if (const std::size_t at = warning.find(option); at != std::string::npos) {
      warning.replace(at, option.size(), "stress_ambiguous='frequent'");
    }
    if (PyErr_WarnEx(PyExc_UserWarning, warning.c_str(), 1) != 0) throw py::error_already_set();
  }
  if (!latin_lexicon.is_none()) {
    // Latin words are words of running text.
    if (!settings.transcription.text) throw py::value_error("latin_lexicon needs text=True");
    settings.transcription.latin_lexicon = load_latin_lexicon(latin_lexicon);
  }
  return settings.transcription;
}

// unmappable="set_aside": an entry with a character outside Windows-1251 goes
// to the rules in UTF-8, which set it aside as phonetize -e utf-8 does (its
// reason NO_CP1251_FORM, the character its detail); "raise" keeps the
// UnicodeEncodeError.
bool sets_aside_unmappable(const std::string& unmappable) {
  if (unmappable == "set_aside") return true;
  if (unmappable == "raise") return false;
  throw py::value_error("unmappable must be 'raise' or 'set_aside', not '" + unmappable + "'");
}

// The program judges the opening lines of a Windows-1251 word list (100
// lines or 64 KiB) and warns when they read as UTF-8 Cyrillic; bytes entries
// are Windows-1251 in the same way.
constexpr std::size_t kSampleEntries = 100;
constexpr std::size_t kSampleBytes = 64 * 1024;
constexpr const char* kEntryLooksLikeUtf8 =
    "the entry looks like UTF-8; this Transcriber reads bytes as Windows-1251 (give a str: "
    "entry.decode('utf-8'))";
constexpr const char* kEntriesLookLikeUtf8 =
    "the bytes entries look like UTF-8; this Transcriber reads bytes as Windows-1251 (give str "
    "entries: entry.decode('utf-8'))";

void warn_utf8(const char* warning) {
  if (PyErr_WarnEx(PyExc_UserWarning, warning, 1) != 0) throw py::error_already_set();
}

// Looks at the bytes entries of the first blocks of a batch, as the program
// looks at the opening lines of its word list, and warns once.
class Utf8Sample {
 public:
  // Needs no GIL; takes it to warn.
  void look(const Block& block) {
    if (judged_) return;
    for (std::size_t i = 0; i < block.count && !judged_; ++i) {
      const EntryText& text = block.items[i].text;
      if (text.is_str()) continue;
      sample_.append(static_cast<const char*>(text.data), static_cast<std::size_t>(text.length));
      sample_ += '\n';
      if (++entries_ == kSampleEntries || sample_.size() >= kSampleBytes) judge();
    }
  }
  // At the end of the batch, for a batch shorter than the sample.
  void finish() { judge(); }

 private:
  void judge() {
    if (judged_) return;
    judged_ = true;
    if (!encoding::looks_like_utf8_cyrillic(sample_)) return;
    const py::gil_scoped_acquire gil;
    warn_utf8(kEntriesLookLikeUtf8);
  }
  std::string sample_;
  std::size_t entries_ = 0;
  bool judged_ = false;
};

// A block of prompts: beside each entry the recording's name given apart
// (with `names`), and what the entry splits into.
struct PromptBlock : Block {
  std::vector<py::object> name_objects;  // released only with the GIL held
  std::vector<EntryText> name_texts;
  std::vector<std::string> names;  // the recording's name; empty for a blank line
  std::vector<std::string> texts;  // the words after it, "_" between them
  std::vector<encoding::Encoding> encodings;
};

// The names given beside the entries, one each, taken as the blocks are
// filled.
class NameReader {
 public:
  explicit NameReader(py::handle names) {
    if (names.is_none()) return;
    if (PyUnicode_Check(names.ptr()) || PyBytes_Check(names.ptr())) {
      throw py::type_error("names must be an iterable of str or bytes names, not a single " +
                           std::string(Py_TYPE(names.ptr())->tp_name));
    }
    iterator_ = py::reinterpret_steal<py::object>(PyObject_GetIter(names.ptr()));
    if (!iterator_) throw py::error_already_set();
  }
  bool given() const { return static_cast<bool>(iterator_); }

  // A name for each entry of the block; ValueError when the names run out
  // first, or for a name that is empty or holds white space (a prompts
  // file could not hold it).
  void fill(PromptBlock& block) {
    if (!given()) return;
    const py::gil_scoped_acquire gil;
    block.name_objects.resize(block.items.size());
    block.name_texts.resize(block.items.size());
    for (std::size_t i = 0; i < block.count; ++i) {
      PyObject* name = PyIter_Next(iterator_.ptr());
      if (name == nullptr) {
        if (PyErr_Occurred()) throw py::error_already_set();
        throw py::value_error("fewer names than entries: entry " + std::to_string(block.first + i) +
                              " has no name");
      }
      block.name_objects[i] = py::reinterpret_steal<py::object>(name);
      const std::size_t index = block.first + i;
      if (!PyUnicode_Check(name) && !PyBytes_Check(name)) {
        throw py::type_error("name " + std::to_string(index) + " must be str or bytes, not " +
                             std::string(Py_TYPE(name)->tp_name));
      }
      const EntryText text = entry_text(name, index);
      if (text.length == 0) throw py::value_error("name " + std::to_string(index) + " is empty");
      for (Py_ssize_t at = 0; at < text.length; ++at) {
        const Py_UCS4 c = text.is_str() ? PyUnicode_READ(text.kind, text.data, at)
                                        : static_cast<unsigned char>(static_cast<const char*>(text.data)[at]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0') {
          throw py::value_error("name " + std::to_string(index) + " holds white space: a name is one word");
        }
      }
      block.name_texts[i] = text;
    }
  }

  // ValueError when names are left over.
  void finish() {
    if (!given()) return;
    const py::object rest = py::reinterpret_steal<py::object>(PyIter_Next(iterator_.ptr()));
    if (rest) throw py::value_error("more names than entries");
    if (PyErr_Occurred()) throw py::error_already_set();
  }

 private:
  py::object iterator_;
};

// Fills a block of prompts: its entries, the names given beside them, and
// the look the sample takes at its bytes entries.
bool fill_prompts(EntryReader& reader, NameReader& names, Utf8Sample& sample, PromptBlock& block) {
  const bool more = reader.fill(block);
  names.fill(block);
  sample.look(block);
  return more;
}

// Windows-1251 bytes as UTF-8, in place.
void make_utf8(std::string& cp1251) {
  std::string utf8;
  encoding::append_utf8_of_cp1251(cp1251, utf8);
  cp1251 = std::move(utf8);
}

// Splits entry i of a prompts block into the recording's name and its text,
// as phonetize --ids splits a line; with names given apart the line is the
// name, a blank and the entry.  Both in one encoding: `run`'s, when given
// (a UTF-8 run takes Windows-1251 converted; a Windows-1251 run refuses a
// UTF-8 entry, which it cannot hold), else UTF-8 when either is.
void split_prompt_item(PromptBlock& block, std::size_t i, std::optional<encoding::Encoding> run) {
  using encoding::Encoding;
  Item& item = block.items[i];
  std::string line = std::move(item.line);
  bool utf8 = item.utf8;
  if (!block.name_objects.empty()) {
    std::string name;
    const EntryBytes bytes = to_entry_bytes(block.name_texts[i], name, true);
    if (bytes.bad >= 0) throw EncodeFailure{block.name_objects[i].ptr(), bytes.bad, block.first + i};
    if (bytes.utf8 != utf8 && !bytes.utf8) make_utf8(name);
    if (bytes.utf8 != utf8 && !utf8) make_utf8(line);
    if (bytes.utf8 && run == Encoding::kCp1251) {
      throw EncodeFailure{block.name_objects[i].ptr(), first_without_cp1251_form(block.name_texts[i]),
                          block.first + i,
                          ": a Windows-1251 dictionary cannot hold it (write it with encoding='utf-8')"};
    }
    utf8 = utf8 || bytes.utf8;
    line = name + ' ' + line;
  }
  if (utf8 && run == Encoding::kCp1251) {
    throw EncodeFailure{item.entry.ptr(), first_without_cp1251_form(item.text), block.first + i,
                        ": a Windows-1251 dictionary cannot hold it (write it with encoding='utf-8')"};
  }
  if (!utf8 && run == Encoding::kUtf8) {
    make_utf8(line);
    utf8 = true;
  }
  split_prompt(line, block.names[i], block.texts[i]);
  block.encodings[i] = utf8 ? Encoding::kUtf8 : Encoding::kCp1251;
  item.line = std::move(line);
}

void start_prompts(PromptBlock& block) {
  block.names.resize(block.items.size());
  block.texts.resize(block.items.size());
  block.encodings.resize(block.items.size());
}

// ValueError with the message of DuplicateNames, a Python str, when a name
// was given twice.
void refuse_duplicates(const DuplicateNames& duplicates, encoding::Encoding encoding) {
  const std::string message = duplicates.message("the prompts");
  if (message.empty()) return;
  const py::object text =
      encoding == encoding::Encoding::kUtf8 ? make_utf8_text(message) : make_text(message, true);
  PyErr_SetObject(PyExc_ValueError, text.ptr());
  throw py::error_already_set();
}

}  // namespace

py::dict copy_of(const py::dict& dict) {
  PyObject* copy = PyDict_Copy(dict.ptr());
  if (copy == nullptr) throw py::error_already_set();
  // PyDict_Copy returns a new reference, so it is stolen; borrowing it would leak the copy. The
  // copy is shallow: the values are the same objects as in the caller's dict.
  return py::reinterpret_steal<py::dict>(copy);
}

void check_phones_encoding(encoding::Encoding encoding, phone_set::Spelling phones) {
  if (encoding != encoding::Encoding::kUtf8 && phones == phone_set::Spelling::kIpa) {
    throw py::value_error("phones='ipa' writes UTF-8: give encoding='utf-8'");
  }
}

// Fetches the Python objects by name and raises if one is absent. The list fills Members by
// position, so its order has to follow the declaration of that struct.
ResultTypes ResultTypes::load() {
  const py::module_ module = py::module_::import("phonetize._phonetize");
  const py::object kinds = module.attr("EntryKind");
  const py::object reasons = module.attr("SetAsideReason");
  return {module.attr("Transcription"),
          {kinds.attr("TRANSCRIBED"), kinds.attr("SET_ASIDE"), kinds.attr("EMPTY"), reasons.attr("SEVERAL_STRESSES"),
           reasons.attr("NO_VOWEL"), reasons.attr("NO_PHONES"), reasons.attr("LATIN_WORD"),
           reasons.attr("NO_CP1251_FORM")}};
}

// Members are initialised in the order of their declaration: options_of() reads the copy in
// given_, and single_ is built from the finished options_. Moving the declarations in the class
// would break this. Because given_ is a copy, keys the caller changes in the dict later do not
// show in options().
PyTranscriber::PyTranscriber(const py::dict& options)
    : given_(copy_of(options)), options_(options_of(given_)), types_(ResultTypes::load()), single_(options_) {}

py::object PyTranscriber::transcribe(py::handle entry, const std::string& unmappable) {
  const bool set_aside = sets_aside_unmappable(unmappable);
  const EntryForm form = entry_bytes(entry, std::nullopt, line_, options_.text || set_aside);
  if (!form.text && encoding::looks_like_utf8_cyrillic(line_)) warn_utf8(kEntryLooksLikeUtf8);
  take_line(line_, std::nullopt);
  single_.transcribe(line_, form.utf8 ? encoding::Encoding::kUtf8 : encoding::Encoding::kCp1251, result_);
  return types_.make(result_, form.text);
}

py::list PyTranscriber::transcribe_many(py::handle entries, py::handle threads, const std::string& unmappable) {
  check_entries(entries);
  const bool utf8_entries = options_.text || sets_aside_unmappable(unmappable);
  const Py_ssize_t hint = length_hint(entries);
  const unsigned n = thread_count(threads, hint);
  EntryReader reader(entries);
  Utf8Sample sample;
  ResultList results(hint);
  std::vector<Transcriber> workers = make_workers(options_, n);
  OrderedPipeline<Block> pipeline(n);
  run_released([&] {
    pipeline.run([&reader, &sample](Block& block) {
                   const bool more = reader.fill(block);
                   sample.look(block);
                   return more;
                 },
                 is_empty_block,
                 [&workers, utf8_entries](unsigned worker, Block& block) {
                   prepare_block(block, utf8_entries);
                   for (std::size_t i = 0; i < block.count; ++i) {
                     Item& item = block.items[i];
                     workers[worker].transcribe(item.line, item.encoding(), item.result);
                   }
                 },
                 [this, &results](Block& block) {
                   const py::gil_scoped_acquire gil;
                   for (std::size_t i = 0; i < block.count; ++i) {
                     results.append(types_.make(block.items[i].result, block.items[i].text.is_str()));
                   }
                 });
    sample.finish();
  });
  return results.take();
}

py::list PyTranscriber::transcribe_prompts(py::handle lines, py::handle names, py::handle threads,
                                           const std::string& unmappable) {
  check_entries(lines);
  const bool utf8_entries = options_.text || sets_aside_unmappable(unmappable);
  const Py_ssize_t hint = length_hint(lines);
  const unsigned n = thread_count(threads, hint);
  EntryReader reader(lines);
  NameReader name_reader(names);
  Utf8Sample sample;
  ResultList results(hint);
  std::vector<Transcriber> workers = make_workers(options_, n);
  OrderedPipeline<PromptBlock> pipeline(n);
  // The names compared in UTF-8: a str and a bytes name may be the same.
  DuplicateNames duplicates;
  std::vector<std::string> utf8_names;
  run_released([&] {
    pipeline.run(
        [&](PromptBlock& block) { return fill_prompts(reader, name_reader, sample, block); },
        is_empty_block,
        [&workers, utf8_entries](unsigned worker, PromptBlock& block) {
          prepare_block(block, utf8_entries);
          start_prompts(block);
          for (std::size_t i = 0; i < block.count; ++i) {
            split_prompt_item(block, i, std::nullopt);
            if (block.names[i].empty()) continue;
            workers[worker].transcribe(block.texts[i], block.encodings[i], block.items[i].result);
          }
        },
        [&](PromptBlock& block) {
          utf8_names.resize(block.count);
          for (std::size_t i = 0; i < block.count; ++i) {
            utf8_names[i].clear();
            if (block.encodings[i] == encoding::Encoding::kUtf8) {
              utf8_names[i] = block.names[i];
            } else {
              encoding::append_utf8_of_cp1251(block.names[i], utf8_names[i]);
            }
          }
          duplicates.check(utf8_names.data(), block.count);
          const py::gil_scoped_acquire gil;
          for (std::size_t i = 0; i < block.count; ++i) {
            if (block.names[i].empty()) continue;
            const bool text = block.items[i].text.is_str();
            const py::object name = text ? make_utf8_text(utf8_names[i]) : make_text(block.names[i], false);
            results.append(py::make_tuple(name, types_.make(block.items[i].result, text)));
          }
        });
    sample.finish();
  });
  name_reader.finish();
  refuse_duplicates(duplicates, encoding::Encoding::kUtf8);
  return results.take();
}

std::uint64_t PyTranscriber::write_dictionary(py::handle entries, py::handle dictionary_path,
                                              py::handle set_aside_path, const std::string& encoding_name,
                                              py::handle threads, py::handle guessed_path, py::handle words_path,
                                              py::handle ids_path, py::handle names, const std::string& unmappable) {
  check_entries(entries);
  const auto encoding = encoding_of(encoding_name);
  const bool utf8 = encoding == encoding::Encoding::kUtf8;
  const bool utf8_entries = options_.text || sets_aside_unmappable(unmappable);
  check_phones_encoding(encoding, options_.phones);
  const bool prompts = !ids_path.is_none();
  if (!names.is_none() && !prompts) throw py::value_error("names are written to the file of ids: give ids too");
  const bool report = !guessed_path.is_none();
  const bool words = !words_path.is_none();
  TemporaryFiles temporaries;
  OutputFile dictionary(temporaries);
  OutputFile set_aside(temporaries);
  OutputFile guessed(temporaries);
  OutputFile words_file(temporaries);
  OutputFile ids(temporaries);
  if (!dictionary.open(path_bytes(dictionary_path))) raise_os_error(dictionary.error(), dictionary_path, "write");
  if (prompts && !ids.open(path_bytes(ids_path))) raise_os_error(ids.error(), ids_path, "write");
  if (!set_aside.open(path_bytes(set_aside_path))) raise_os_error(set_aside.error(), set_aside_path, "write");
  if (report && !guessed.open(path_bytes(guessed_path))) raise_os_error(guessed.error(), guessed_path, "write");
  if (words && !words_file.open(path_bytes(words_path))) raise_os_error(words_file.error(), words_path, "write");
  // Complete on the disk all before any replaces its target.
  OutputSet outputs(temporaries);
  outputs.add(set_aside);
  outputs.add(dictionary);
  if (prompts) outputs.add(ids);
  if (report) outputs.add(guessed);
  if (words) outputs.add(words_file);

  const unsigned n = thread_count(threads, length_hint(entries));
  EntryReader reader(entries);
  NameReader name_reader(names);
  Utf8Sample sample;
  TranscriberOptions options = options_;
  options.report_guessed = options.report_guessed || report;
  options.words = options.words || words;
  const RunFormat format{encoding, options.stress_guess != nullptr, options.text || words, words, options.text};
  std::vector<Transcriber> workers = make_workers(options, n);
  OrderedPipeline<PromptBlock> pipeline(n);
  GuessedReport report_words(false);
  DuplicateNames duplicates;
  std::uint64_t written = 0;
  run_released([&] {
    pipeline.run(
        [&](PromptBlock& block) { return fill_prompts(reader, name_reader, sample, block); },
        is_empty_block,
        [&](unsigned worker, PromptBlock& block) {
          prepare_block(block, utf8_entries);
          block.results.start(format);
          if (prompts) start_prompts(block);
          for (std::size_t i = 0; i < block.count; ++i) {
            Item& item = block.items[i];
            Transcription& t = item.result;
            if (prompts) {
              // A line of a prompts file, as phonetize --ids reads it: a
              // blank line is skipped, the name goes with its entry.
              split_prompt_item(block, i, encoding);
              if (block.names[i].empty()) continue;
              workers[worker].transcribe(block.texts[i], encoding, t);
              block.results.add_prompt(block.names[i], t);
              continue;
            }
            workers[worker].transcribe(item.line, item.encoding(), t);
            if (t.kind == EntryKind::kEmpty) continue;
            // Its stress marks have no Windows-1251 form.
            if (item.utf8 && !utf8) {
              throw EncodeFailure{item.entry.ptr(), first_without_cp1251_form(item.text), block.first + i,
                                  ": a Windows-1251 dictionary cannot hold it (write it with "
                                  "encoding='utf-8')"};
            }
            block.results.add(t);
          }
        },
        [&](PromptBlock& block) {
          dictionary.write(block.results.dictionary);
          if (prompts) {
            ids.write(block.results.dictionary_names);
            duplicates.check(block.names.data(), block.count);
          }
          set_aside.write(block.results.set_aside);
          if (report) {
            report_words.add(block.results);
            guessed.write(report_words.take_lines());
          }
          if (words) words_file.write(block.results.words);
          written += block.results.written;
        });
    sample.finish();
  });
  name_reader.finish();
  // Names given twice are refused, as phonetize refuses them: nothing is written.
  refuse_duplicates(duplicates, encoding);
  dictionary.write(kDictionaryEnd);
  if (const OutputFile* failed = outputs.commit_all()) {
    const py::handle path = failed == &dictionary  ? dictionary_path
                            : failed == &set_aside ? set_aside_path
                            : failed == &ids       ? ids_path
                            : failed == &guessed   ? guessed_path
                                                   : words_path;
    raise_os_error(failed->error(), path, "write");
  }
  return written;
}

}  // namespace phonetize::python

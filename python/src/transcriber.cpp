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
#include "phonetize/text/latin_lexicon.h"
#include "python/src/batch.h"
#include "python/src/lexicon.h"
#include "python/src/text.h"

namespace phonetize::python {
namespace {

bool flag(std::string_view name, py::handle value) {
  if (!PyBool_Check(value.ptr())) {
    throw py::type_error(std::string(name) + " must be True or False, not " + Py_TYPE(value.ptr())->tp_name);
  }
  return value.ptr() == Py_True;
}

// The Latin lexicon of latin_lexicon=PATH, read in UTF-8 as Python reads
// text; OSError when it cannot be read, ValueError when it is not UTF-8.
std::shared_ptr<const text::LatinLexicon> load_latin_lexicon(py::handle path) {
  const std::string name = path_bytes(path);
  text::LatinLexicon::Load load;
  {
    const py::gil_scoped_release released;
    load = text::LatinLexicon::load_file(name, encoding::Encoding::kUtf8);
  }
  using Status = text::LatinLexicon::Load::Status;
  switch (load.status) {
    case Status::kOk:
      return std::move(load.lexicon);
    case Status::kCannotOpen:
    case Status::kCannotRead:
      raise_os_error(load.error, path, "read");
    case Status::kBadUtf8:
    case Status::kUtf16: {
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

}  // namespace

py::dict copy_of(const py::dict& dict) {
  PyObject* copy = PyDict_Copy(dict.ptr());
  if (copy == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::dict>(copy);
}

ResultTypes ResultTypes::load() {
  const py::module_ module = py::module_::import("phonetize._phonetize");
  const py::object kinds = module.attr("EntryKind");
  const py::object reasons = module.attr("SetAsideReason");
  return {module.attr("Transcription"),
          {kinds.attr("TRANSCRIBED"), kinds.attr("SET_ASIDE"), kinds.attr("EMPTY"), reasons.attr("SEVERAL_STRESSES"),
           reasons.attr("NO_VOWEL"), reasons.attr("NO_PHONES"), reasons.attr("LATIN_WORD"),
           reasons.attr("NO_CP1251_FORM")}};
}

PyTranscriber::PyTranscriber(const py::dict& options)
    : given_(copy_of(options)), options_(options_of(given_)), types_(ResultTypes::load()), single_(options_) {}

py::object PyTranscriber::transcribe(py::handle entry) {
  const EntryForm form = entry_bytes(entry, std::nullopt, line_, options_.text);
  take_line(line_, std::nullopt);
  single_.transcribe(line_, form.utf8 ? encoding::Encoding::kUtf8 : encoding::Encoding::kCp1251, result_);
  return types_.make(result_, form.text);
}

py::list PyTranscriber::transcribe_many(py::handle entries, py::handle threads) {
  check_entries(entries);
  const Py_ssize_t hint = length_hint(entries);
  const unsigned n = thread_count(threads, hint);
  EntryReader reader(entries);
  ResultList results(hint);
  std::vector<Transcriber> workers = make_workers(options_, n);
  OrderedPipeline<Block> pipeline(n);
  run_released([&] {
    pipeline.run([&reader](Block& block) { return reader.fill(block); }, is_empty_block,
                 [this, &workers](unsigned worker, Block& block) {
                   prepare_block(block, options_.text);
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
  });
  return results.take();
}

std::uint64_t PyTranscriber::write_dictionary(py::handle entries, py::handle dictionary_path,
                                              py::handle set_aside_path, const std::string& encoding_name,
                                              py::handle threads, py::handle guessed_path, py::handle words_path) {
  check_entries(entries);
  const auto encoding = encoding_of(encoding_name);
  const bool utf8 = encoding == encoding::Encoding::kUtf8;
  // IPA names are UTF-8: a Windows-1251 file would mix two encodings.
  if (!utf8 && options_.phones == phone_set::Spelling::kIpa) {
    throw py::value_error("phones='ipa' writes UTF-8: give encoding='utf-8'");
  }
  const bool report = !guessed_path.is_none();
  const bool words = !words_path.is_none();
  TemporaryFiles temporaries;
  OutputFile dictionary(temporaries);
  OutputFile set_aside(temporaries);
  OutputFile guessed(temporaries);
  OutputFile words_file(temporaries);
  if (!dictionary.open(path_bytes(dictionary_path))) raise_os_error(dictionary.error(), dictionary_path, "write");
  if (!set_aside.open(path_bytes(set_aside_path))) raise_os_error(set_aside.error(), set_aside_path, "write");
  if (report && !guessed.open(path_bytes(guessed_path))) raise_os_error(guessed.error(), guessed_path, "write");
  if (words && !words_file.open(path_bytes(words_path))) raise_os_error(words_file.error(), words_path, "write");
  // Complete on the disk all before any replaces its target.
  OutputSet outputs(temporaries);
  outputs.add(set_aside);
  outputs.add(dictionary);
  if (report) outputs.add(guessed);
  if (words) outputs.add(words_file);

  const unsigned n = thread_count(threads, length_hint(entries));
  EntryReader reader(entries);
  TranscriberOptions options = options_;
  options.report_guessed = options.report_guessed || report;
  options.words = options.words || words;
  const RunFormat format{encoding, options.stress_guess != nullptr, options.text || words, words, options.text};
  std::vector<Transcriber> workers = make_workers(options, n);
  OrderedPipeline<Block> pipeline(n);
  GuessedReport report_words(false);
  std::uint64_t written = 0;
  run_released([&] {
    pipeline.run([&reader](Block& block) { return reader.fill(block); }, is_empty_block,
                 [&workers, &format, &options, utf8](unsigned worker, Block& block) {
                   prepare_block(block, options.text);
                   block.results.start(format);
                   for (std::size_t i = 0; i < block.count; ++i) {
                     Item& item = block.items[i];
                     Transcription& t = item.result;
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
                 [&](Block& block) {
                   dictionary.write(block.results.dictionary);
                   set_aside.write(block.results.set_aside);
                   if (report) {
                     report_words.add(block.results);
                     guessed.write(report_words.take_lines());
                   }
                   if (words) words_file.write(block.results.words);
                   written += block.results.written;
                 });
  });
  dictionary.write(kDictionaryEnd);
  if (const OutputFile* failed = outputs.commit_all()) {
    const py::handle path = failed == &dictionary  ? dictionary_path
                            : failed == &set_aside ? set_aside_path
                            : failed == &guessed   ? guessed_path
                                                   : words_path;
    raise_os_error(failed->error(), path, "write");
  }
  return written;
}

}  // namespace phonetize::python

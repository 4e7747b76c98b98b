/*
 * Builds the Python class StressLexicon and the ways to make one. load, from_text and from_forms
 * each reduce their input to one C++ string and an encoding and hand both to read_lexicon, which
 * parses with the GIL released and turns a bad status into a Python exception; unpickling takes
 * the same path. The object made keeps its text, encoding and parsed lexicon unchanged, so threads
 * can share it. What is filled in later is the stress guess, which guess_model learns under a
 * mutex.
 */
#include "python/src/lexicon.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "common/input_file.h"
#include "python/src/text.h"

namespace phonetize::python {

encoding::Encoding encoding_of(const std::string& name) {
  const auto encoding = encoding::parse_encoding(name);
  if (!encoding) throw py::value_error(encoding::unknown_encoding(name));
  return *encoding;
}

namespace {

// These two names go into pickles and are read back by encoding_of, so they must stay names that
// parse_encoding accepts.
const char* encoding_name(encoding::Encoding encoding) {
  return encoding == encoding::Encoding::kUtf8 ? "utf-8" : "cp1251";
}


// The encoding of a lexicon given as `text`: a str is text, read as UTF-8
// (its acute accents are stress marks); bytes are in `encoding`, a str or
// None.
encoding::Encoding encoding_for(bool is_str, py::handle encoding) {
  if (!encoding.is_none() && !PyUnicode_Check(encoding.ptr())) {
    throw py::type_error("encoding must be a str or None, not " + std::string(Py_TYPE(encoding.ptr())->tp_name));
  }
  if (is_str) {
    if (!encoding.is_none()) throw py::type_error("encoding is for bytes: a str lexicon is text");
    return encoding::Encoding::kUtf8;
  }
  return encoding.is_none() ? encoding::Encoding::kCp1251 : encoding_of(encoding.cast<std::string>());
}

// The UTF-8 bytes of a str, or the bytes of bytes; TypeError for anything
// else (`what` names it).
std::string_view bytes_of(py::handle object, const std::string& what) {
  // The view points into the object itself: a str caches its UTF-8 form, and bytes lend their own
  // buffer. It holds just as long as the object lives, so callers copy it before they let the
  // object go. A str with a lone surrogate has no UTF-8 form and raises UnicodeEncodeError.
  if (PyUnicode_Check(object.ptr())) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(object.ptr(), &size);
    if (data == nullptr) throw py::error_already_set();
    return {data, static_cast<std::size_t>(size)};
  }
  if (PyBytes_Check(object.ptr())) {
    return {PyBytes_AS_STRING(object.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(object.ptr()))};
  }
  throw py::type_error(what + " must be str or bytes, not " + std::string(Py_TYPE(object.ptr())->tp_name));
}

// Reads a lexicon's text without the GIL.  A line that is not UTF-8 raises
// ValueError: `bad_line(line)` makes the message.  The text of `file`, when
// given, is refused as load_file refuses a file.
template <typename Message>
std::shared_ptr<PyStressLexicon> read_lexicon(std::string text, encoding::Encoding encoding, Message bad_line,
                                              py::handle file = {}) {
  StressLexicon::Load load;
  {
    // The parser works on `text`, which this call owns, so no Python object is used while other
    // threads run. Testing `file` merely looks whether the handle is null.
    const py::gil_scoped_release released;
    load = file ? StressLexicon::parse_file_text(text, encoding) : StressLexicon::parse(text, encoding);
  }
  using Status = StressLexicon::Load::Status;
  if (load.status == Status::kUtf16 || load.status == Status::kMostlySkipped) {
    const py::object name = py::module_::import("os").attr("fsdecode")(file);
    const std::string rest = load.status == Status::kUtf16 ? encoding::utf16_refusal("", load.utf16)
                                                           : StressLexicon::mostly_skipped(load, "", "encoding=");
    // The message is built as a Python str and set directly: a file name with undecodable bytes
    // comes out of fsdecode with lone surrogates, which the UTF-8 string of a py::value_error
    // could not carry.
    const py::object message = py::str("{}{}").format(name, rest);
    PyErr_SetObject(PyExc_ValueError, message.ptr());
    throw py::error_already_set();
  }
  if (load.status == StressLexicon::Load::Status::kBadUtf8) {
    const py::object message = bad_line(load.line);
    PyErr_SetObject(PyExc_ValueError, message.ptr());
    throw py::error_already_set();
  }
  if (load.status != StressLexicon::Load::Status::kOk) throw std::logic_error("a lexicon in memory could not be read");
  // The text is moved after parsing is done, and kept for pickling. The mutex in PyStressLexicon
  // rules out copying and moving, so the object is made in place behind a shared_ptr.
  return std::make_shared<PyStressLexicon>(std::move(text), encoding, std::move(load.lexicon));
}

std::shared_ptr<PyStressLexicon> load(py::handle path, const std::string& encoding_name) {
  const encoding::Encoding encoding = encoding_of(encoding_name);
  const std::string name = path_bytes(path);
  // Read as phonetize --stress-lexicon reads the file.
  std::string text;
  int error = 0;
  bool opened = true;
  {
    const py::gil_scoped_release released;
    InputFile file;
    if (file.open(name)) {
      std::string piece;
      while (file.read_line(piece, std::string::npos)) text += piece;
      // A read may fail without an error number. EIO then stands in for it, since a 0 would pass
      // the test below as success and leave a cut-off lexicon.
      if (file.failed()) error = file.error() != 0 ? file.error() : EIO;
    } else {
      // Kept apart from `error`, so that a failed open is reported even if its error number is 0.
      opened = false;
      error = file.error();
    }
  }
  if (!opened || error != 0) raise_os_error(error, path, "read");
  return read_lexicon(std::move(text), encoding, [&path](std::size_t line) {
    const py::object name = py::module_::import("os").attr("fsdecode")(path);
    return py::str("bad UTF-8 in {}, line {}").format(name, line);
  }, path);
}

std::shared_ptr<PyStressLexicon> from_text(py::handle text, py::handle encoding) {
  const std::string_view bytes = bytes_of(text, "text");
  return read_lexicon(std::string(bytes), encoding_for(PyUnicode_Check(text.ptr()) != 0, encoding),
                      [](std::size_t line) { return py::str("bad UTF-8 in the lexicon's text, line {}").format(line); });
}

std::shared_ptr<PyStressLexicon> from_forms(py::handle forms, py::handle encoding) {
  // Both types are iterable themselves, so the str 'замок' would otherwise become five one-letter
  // forms.
  if (PyUnicode_Check(forms.ptr()) || PyBytes_Check(forms.ptr())) {
    throw py::type_error("forms must be an iterable of str or bytes forms, not a single " +
                         std::string(Py_TYPE(forms.ptr())->tp_name));
  }
  // The forms are joined into the text of a lexicon file, one per line, so that form i is line i +
  // 1. Each is copied at once, because an iterator may make its items on the fly and the view from
  // bytes_of lasts no longer than the form.
  std::string text;
  std::optional<bool> is_str;
  std::size_t index = 0;
  for (const py::handle form : py::iter(forms)) {
    const std::string what = "form " + std::to_string(index);
    const std::string_view bytes = bytes_of(form, what);
    const bool str = PyUnicode_Check(form.ptr()) != 0;
    // The first form sets the type for the rest: after the str 'за+мок', a bytes form at index 1
    // is refused with "form 1 must be str as the first form is, not bytes".
    if (!is_str) is_str = str;
    if (*is_str != str) {
      throw py::type_error(what + " must be " + (*is_str ? "str" : "bytes") + " as the first form is, not " +
                           Py_TYPE(form.ptr())->tp_name);
    }
    // A line feed inside a form would split it into two lines and shift the number of each form
    // after it.
    if (bytes.find('\n') != std::string_view::npos) throw py::value_error(what + " holds a line feed: give one form each");
    text += bytes;
    text += '\n';
    ++index;
  }
  // With no forms there is no type to go by; the empty text is then treated as bytes, so an
  // `encoding` is accepted.
  const encoding::Encoding reading = encoding_for(is_str.value_or(false), encoding);
  return read_lexicon(std::move(text), reading,
                      [](std::size_t line) { return py::str("form {} is not UTF-8").format(line - 1); });
}

std::string repr(const PyStressLexicon& self) {
  const StressLexicon& lexicon = *self.lexicon();
  return "<phonetize.StressLexicon: " + std::to_string(lexicon.size()) + " forms, " +
         std::to_string(lexicon.ambiguous_count()) + " ambiguous, " + std::to_string(lexicon.skipped_lines()) +
         " lines skipped, " + encoding_name(self.encoding()) + ">";
}

}  // namespace

std::shared_ptr<const StressGuessModel> PyStressLexicon::guess_model() {
  // The GIL is let go before the mutex is taken and, as destructors run in reverse, taken back
  // after the mutex is free. So a thread waiting for learning_ does not hold the GIL, and the one
  // holding learning_ does not wait for the GIL. With the two declarations swapped, the learner
  // could wait for the GIL while its holder waits for the mutex, and both would hang.
  const py::gil_scoped_release released;
  const std::lock_guard<std::mutex> lock(learning_);
  // If learning throws, guess_ stays empty and the next call tries again.
  if (!guess_) guess_ = learn_stress_guess(*lexicon_);
  return guess_;
}

void add_stress_lexicon(py::module_& module) {
  py::class_<PyStressLexicon, std::shared_ptr<PyStressLexicon>>(
      module, "StressLexicon",
      "A stress lexicon: stressed word forms, one per line, '+' after the\n"
      "stressed vowel (in UTF-8 also the combining acute accent U+0301), as\n"
      "phonetize --stress-lexicon reads them.  Made with StressLexicon.load(),\n"
      "from_text() or from_forms(), never changed afterwards; one lexicon serves\n"
      "any number of Transcribers, and their threads, without a copy.\n"
      "\n"
      "A line that is not one stressed word is skipped and counted\n"
      "(skipped_lines); a form listed with two stresses ('за+мок', 'замо+к') is\n"
      "ambiguous and gives no stress.  len() is the number of distinct forms,\n"
      "ambiguous ones included.  A lexicon pickles as the text it was read from.")
      .def_static("load", &load, py::arg("path"), py::arg("encoding") = "cp1251",
                  "load(path, encoding='cp1251') -> StressLexicon\n"
                  "\n"
                  "Reads the lexicon file `path` (str, bytes or os.PathLike), whose lines are\n"
                  "in `encoding`: 'cp1251' (Windows-1251) or 'utf-8', as with phonetize -e.\n"
                  "Raises OSError when the file cannot be read and ValueError for a line that\n"
                  "is not UTF-8 in a UTF-8 lexicon.")
      .def_static("from_text", &from_text, py::arg("text"), py::arg("encoding") = py::none(),
                  "from_text(text: str | bytes, encoding: str | None = None) -> StressLexicon\n"
                  "\n"
                  "Reads a lexicon held in memory, as load() reads a file.  A str is text (its\n"
                  "acute accents are stress marks); bytes are in `encoding` ('cp1251' unless\n"
                  "given), which a str does not take.")
      .def_static("from_forms", &from_forms, py::arg("forms"), py::arg("encoding") = py::none(),
                  "from_forms(forms: Iterable[str] | Iterable[bytes], encoding: str | None = None)\n"
                  "    -> StressLexicon\n"
                  "\n"
                  "A lexicon of the given forms, each read as one line of a lexicon file\n"
                  "(skipped_lines and first_skipped_line count forms, from 1).  All str (text)\n"
                  "or all bytes (in `encoding`, 'cp1251' unless given).")
      .def("__len__", [](const PyStressLexicon& self) { return self.lexicon()->size(); })
      .def_property_readonly(
          "ambiguous", [](const PyStressLexicon& self) { return self.lexicon()->ambiguous_count(); },
          "The forms listed with two different stresses (they give no stress).")
      .def_property_readonly(
          "skipped_lines", [](const PyStressLexicon& self) { return self.lexicon()->skipped_lines(); },
          "The lines skipped as not one stressed word (blank, several words, a\n"
          "character that is not a Russian letter, a missing or misplaced mark).")
      .def_property_readonly(
          "first_skipped_line",
          [](const PyStressLexicon& self) -> py::object {
            // Lines count from 1, so 0 is free to mean that no line was skipped.
            const std::size_t line = self.lexicon()->first_skipped_line();
            return line == 0 ? py::object(py::none()) : py::object(py::int_(line));
          },
          "The first skipped line, counted from 1, or None.")
      .def_property_readonly(
          "encoding", [](const PyStressLexicon& self) { return std::string(encoding_name(self.encoding())); },
          "The encoding the lexicon was read in: 'cp1251' or 'utf-8'.")
      .def("__repr__", &repr)
      // Immutable: a copy is the lexicon itself.
      .def("__copy__", [](py::handle self) { return py::reinterpret_borrow<py::object>(self); })
      .def("__deepcopy__", [](py::handle self, py::handle) { return py::reinterpret_borrow<py::object>(self); },
           py::arg("memo"))
      .def(py::pickle(
          [](const PyStressLexicon& self) {
            // Bytes, not str: a Windows-1251 text is in general not valid UTF-8, and parsing again
            // needs the exact bytes.
            return py::make_tuple(py::bytes(self.text()), std::string(encoding_name(self.encoding())));
          },
          [](const py::tuple& state) {
            if (state.size() != 2) throw py::value_error("not the state of a StressLexicon");
            return read_lexicon(std::string(state[0].cast<py::bytes>()), encoding_of(state[1].cast<std::string>()),
                                [](std::size_t line) {
                                  return py::str("bad UTF-8 in the pickled lexicon, line {}").format(line);
                                });
          }));
  // pickle refers to a class by module and name, so pickles now name phonetize.StressLexicon,
  // which the package has to offer.
  module.attr("StressLexicon").attr("__module__") = "phonetize";
}

}  // namespace phonetize::python

// phonetize.Transcriber: the transcriber for Python, its keyword arguments
// made from the options declared in phonetize/options.h.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

#include "phonetize/transcriber.h"
#include "python/src/result.h"

namespace phonetize::python {

namespace py = pybind11;

// A copy of a dict.
py::dict copy_of(const py::dict& dict);

// ValueError for a file of phones in IPA written in Windows-1251: IPA names
// are UTF-8, and the file would mix two encodings.
void check_phones_encoding(encoding::Encoding encoding, phone_set::Spelling phones);

// The objects a result is made of, looked up once per Transcriber.
struct ResultTypes {
  py::object type;
  Members members;

  static ResultTypes load();
  py::object make(const Transcription& t, bool text) const { return make_result(type, members, t, text); }
};

class PyTranscriber {
 public:
  // `options`: the keyword arguments of Transcriber().
  explicit PyTranscriber(const py::dict& options);

  // `unmappable`: "raise" or "set_aside", what becomes of an entry with a
  // character outside Windows-1251.
  py::object transcribe(py::handle entry, const std::string& unmappable);
  py::list transcribe_many(py::handle entries, py::handle threads, const std::string& unmappable);
  // The lines of a prompts file (or, with `names`, the recordings' names
  // beside the texts): a list of (name, Transcription) pairs, a blank line
  // giving none.
  py::list transcribe_prompts(py::handle lines, py::handle names, py::handle threads, const std::string& unmappable);
  // With `ids_path` the entries are prompts (or texts beside `names`), as
  // phonetize --ids reads them.
  std::uint64_t write_dictionary(py::handle entries, py::handle dictionary_path, py::handle set_aside_path,
                                 const std::string& encoding_name, py::handle threads, py::handle guessed_path,
                                 py::handle words_path, py::handle ids_path, py::handle names,
                                 const std::string& unmappable);

  // The keyword arguments, for pickling and repr.
  const py::dict& options() const { return given_; }
  // The options they give.
  const TranscriberOptions& transcriber_options() const { return options_; }

 private:
  py::dict given_;
  TranscriberOptions options_;
  ResultTypes types_;
  Transcriber single_;  // for transcribe(); used with the GIL held
  std::string line_;
  Transcription result_;
};

}  // namespace phonetize::python

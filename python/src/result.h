// The Python result of one entry: phonetize.Transcription.
//
// A result is one small object holding the Windows-1251 bytes of the entry,
// the phrase string, the phone row and the dictionary line; its attributes
// make the str (or bytes) when they are read.  So a batch of a million
// results costs a million allocations, not twenty million, and the attributes
// nobody reads cost nothing.  Results are immutable, compare equal when all
// their attributes do, hash, and pickle.
#pragma once

#include <pybind11/pybind11.h>

#include <string_view>

#include "phonetize/transcriber.h"

namespace phonetize::python {

namespace py = pybind11;

// Makes the type Transcription (once per import of the module).
py::object make_result_type();

// The kinds of entry, as the members of the Python enum EntryKind.
struct Kinds {
  py::object transcribed, set_aside, empty;

  const py::object& of(EntryKind kind) const;
};

// A new result of `type` for a transcription; `line` is its dictionary line
// (empty unless transcribed), `text` says whether the entry was a str.
py::object make_result(py::handle type, const Kinds& kinds, const Transcription& t, std::string_view line,
                       bool text);

// The result that unpickling makes: `kind` an EntryKind member, the strings
// Windows-1251 bytes.
py::object restore_result(py::handle type, py::handle kind, bool text, std::string_view entry,
                          std::string_view phrase, std::string_view phones, std::string_view line);

}  // namespace phonetize::python

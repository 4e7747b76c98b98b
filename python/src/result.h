// The Python result of one entry: phonetize.Transcription.
//
// A result is one small object holding the Windows-1251 bytes of the entry,
// the phrase string and the phone row; its attributes make the str (or
// bytes) when they are read, the dictionary line too.  So a batch of a million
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

// A new result of `type` for a transcription; `text` says whether the entry
// was a str.
py::object make_result(py::handle type, const Kinds& kinds, const Transcription& t, bool text);

// A result from its parts (what unpickling makes): `kind` is the EntryKind
// member of `kind_value`, the strings are Windows-1251 bytes.
py::object new_result(py::handle type, py::handle kind, EntryKind kind_value, bool text, std::string_view entry,
                      std::string_view phrase, std::string_view phones);

}  // namespace phonetize::python

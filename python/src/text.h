// Entries and results at the edge between Python and the Windows-1251 core.
//
// A str is text: each character is written as its Windows-1251 byte, and the
// results are str again.  bytes are Windows-1251 already and come back as
// bytes.  Nothing else is an entry.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace phonetize::python {

namespace py = pybind11;

// Where the characters of a str or bytes are.  Taken with the GIL held; the
// characters themselves never change while the object lives, so a worker
// may read them without the GIL as long as the object is kept alive.
struct EntryText {
  const void* data = nullptr;
  Py_ssize_t length = 0;
  int kind = 0;  // the character width of a str (PyUnicode_KIND), 0 for bytes
  bool ascii = false;

  bool is_str() const { return kind != 0; }
};

// The text of `entry`, a str or bytes; raises TypeError for anything else,
// naming the entry's index when it is given.
EntryText entry_text(py::handle entry, std::optional<std::size_t> index);

// Puts the Windows-1251 bytes of the text into `out`.  Returns the position
// of the first character that has no Windows-1251 form, or -1.  Needs no GIL.
Py_ssize_t to_cp1251(const EntryText& text, std::string& out);

// UnicodeEncodeError (a ValueError) for the character at `position`, naming
// the character, its position and, when given, the entry's index.
[[noreturn]] void raise_encode_error(py::handle entry, Py_ssize_t position, std::optional<std::size_t> index);

// entry_text() and to_cp1251() together, raising for a character without a
// Windows-1251 form; says whether the entry is a str.
bool entry_bytes(py::handle entry, std::optional<std::size_t> index, std::string& out);

// The entry as the word list's reader would hand it on: a NUL byte ends the
// text of its line, a carriage return before a line feed or at the end is
// dropped.  Raises ValueError when the text holds more than one line that is
// not empty (an entry is one line).
void take_line(std::string& entry, std::optional<std::size_t> index);

// A str (when `text`) or bytes of Windows-1251 bytes.
py::object make_text(std::string_view cp1251, bool text);

}  // namespace phonetize::python

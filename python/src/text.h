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

// Puts the Windows-1251 bytes of `entry` (a str or bytes) into `out` and says
// whether it was a str.  Raises TypeError for any other object and
// UnicodeEncodeError (a ValueError) for a character without a Windows-1251
// form, naming the character, its position and, when `index` is given, the
// entry's index.
bool entry_bytes(py::handle entry, std::optional<std::size_t> index, std::string& out);

// The entry as the word list's reader would hand it on: a NUL byte ends the
// text of its line, a carriage return before a line feed or at the end is
// dropped.  Raises ValueError when the text holds more than one line that is
// not empty (an entry is one line).
void take_line(std::string& entry, std::optional<std::size_t> index);

// A str (when `text`) or bytes of Windows-1251 bytes.
py::object make_text(std::string_view cp1251, bool text);

}  // namespace phonetize::python

// Entries and results at the edge between Python and the Windows-1251 core.
//
// A str is text: each character is written as its Windows-1251 byte, and the
// results are str again.  A str that holds the dictionaries' stress marks (a
// combining acute accent after a vowel, a grave accent, "й" and "ё" written
// with a combining breve or diaeresis) is given to the rules as UTF-8 and
// read as a UTF-8 word list is, so the acute accent stands for "+".  bytes
// are Windows-1251 already and come back as bytes.  Nothing else is an entry.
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

// The bytes an entry gives the rules.
struct EntryBytes {
  // The position of the first character that the rules cannot read (no
  // Windows-1251 form, or an acute accent after anything but a vowel), or -1.
  Py_ssize_t bad = -1;
  // The bytes are UTF-8 (a str with stress marks), not Windows-1251.
  bool utf8 = false;
};

// Puts the bytes of the text into `out`: Windows-1251, or UTF-8 when the str
// holds characters that only the UTF-8 reading turns into the notation.
// Running text (`running_text`) goes to the rules as UTF-8 whenever it
// holds a character without a Windows-1251 form: the Transcriber reads the
// typographic ones and sets the entry aside for any other, so only a lone
// surrogate is bad.  Needs no GIL.
EntryBytes to_entry_bytes(const EntryText& text, std::string& out, bool running_text = false);

// The position of the first character of a str that has no Windows-1251
// form, or -1.  Needs no GIL.
Py_ssize_t first_without_cp1251_form(const EntryText& text);

// UnicodeEncodeError (a ValueError) for the character at `position`, naming
// the character, its position and, when given, the entry's index; `advice`
// is added to the reason.
[[noreturn]] void raise_encode_error(py::handle entry, Py_ssize_t position, std::optional<std::size_t> index,
                                     std::string_view advice = {});

// entry_text() and to_entry_bytes() together, raising for a character the
// rules cannot read.
struct EntryForm {
  bool text = false;  // a str
  bool utf8 = false;  // its bytes are UTF-8
};
EntryForm entry_bytes(py::handle entry, std::optional<std::size_t> index, std::string& out,
                      bool running_text = false);

// The entry as the word list's reader would hand it on: a NUL byte ends the
// text of its line, a carriage return before a line feed or at the end is
// dropped.  Raises ValueError when the text holds more than one line that is
// not empty (an entry is one line).
void take_line(std::string& entry, std::optional<std::size_t> index);

// A str (when `text`) or bytes of Windows-1251 bytes.
py::object make_text(std::string_view cp1251, bool text);

// A str of UTF-8 bytes.
py::object make_utf8_text(std::string_view utf8);

// The text of a file name: str, bytes or os.PathLike.
std::string path_bytes(py::handle path);

// Raises OSError for `path` with the system's reason, the errno value
// `error`; without one (0), "can't DOING 'PATH'".
[[noreturn]] void raise_os_error(int error, py::handle path, const char* doing);

}  // namespace phonetize::python

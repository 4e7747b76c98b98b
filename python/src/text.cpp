/*
 * Converts between Python strings and the byte strings the transcriber reads, and raises the
 * Python errors for input that cannot be converted. On the way in, entry_text looks into a str or
 * bytes without copying, to_entry_bytes writes Windows-1251 or, if a character has no such form,
 * starts over in UTF-8, and entry_bytes joins the two and raises for a bad character. On the way
 * out, make_text and make_utf8_text build the Python objects. Functions that fail set or carry a
 * Python error and throw, so callers need no check of a return value.
 */
#include "python/src/text.h"

#include <cerrno>
#include <cstring>

#include "common/encoding.h"
#include "phonetize/stress/accent_marks.h"

namespace phonetize::python {
namespace {

// Tests whether there is an index, not its value, so entry 0 is named as well.
std::string index_note(std::optional<std::size_t> index) {
  return index ? " (entry " + std::to_string(*index) + ")" : std::string();
}

// "U+00E4", "U+1F600".
std::string code_point(Py_UCS4 c) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  // At least four digits, and more only while something is left above them. For 0x1F600 a shift by
  // 16 leaves 1, so a fifth digit is added; a shift by 20 leaves 0 and ends the loop.
  int digits = 4;
  while (digits < 6 && (c >> (4 * digits)) != 0) ++digits;
  std::string text = "U+";
  for (int i = digits - 1; i >= 0; --i) text += kHex[(c >> (4 * i)) & 0xF];
  return text;
}

// An empty line counts as blank.
bool is_blank_line(std::string_view line) {
  for (const char c : line) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

// The UTF-8 reading of a str that holds a character without a Windows-1251
// form: its UTF-8 bytes in `out`, and the position of the first character
// the notation has no place for (running text: of a lone surrogate), or -1.
// A lone surrogate has no UTF-8 form.
Py_ssize_t to_utf8(const EntryText& text, std::string& out, bool running_text) {
  // to_entry_bytes may have left a half-made Windows-1251 text here.
  out.clear();
  Py_ssize_t surrogate = -1;
  for (Py_ssize_t i = 0; i < text.length; ++i) {
    const Py_UCS4 c = PyUnicode_READ(text.kind, text.data, i);
    if (c >= 0xD800 && c <= 0xDFFF) {
      surrogate = i;
      break;
    }
    encoding::append_utf8(c, out);
  }
  // Running text is not held to the notation, so only a surrogate can be wrong in it.
  if (running_text) return surrogate;
  std::string notation;
  // Only the status and offset matter; the converted notation is dropped. As out ends before any
  // surrogate, a failure found here lies earlier in the text and is the one to report.
  const auto conversion = append_notation_of_utf8(out, notation);
  if (conversion.status == encoding::Conversion::Status::kOk) return surrogate;
  // The characters before the one it stopped at.
  Py_ssize_t position = 0;
  // The offset counts bytes but Python wants characters, so continuation bytes (10xxxxxx) are
  // skipped. With "жx" before the stop the offset is 3: D0 counts, B6 does not, 78 does, which
  // gives position 2.
  for (std::size_t i = 0; i < conversion.offset; ++i) {
    if ((static_cast<unsigned char>(out[i]) & 0xC0) != 0x80) ++position;
  }
  return position;
}

}  // namespace

// The entry must be a str and position a valid index in it, since the character is read without a
// check.
void raise_encode_error(py::handle entry, Py_ssize_t position, std::optional<std::size_t> index,
                        std::string_view advice) {
  const Py_UCS4 c = PyUnicode_READ_CHAR(entry.ptr(), position);
  // Without advice it is the rules that cannot read the character.
  const bool misplaced_mark = c == kCombiningAcute && advice.empty();
  std::string reason = code_point(c) + (misplaced_mark ? " (the stress mark) must follow a vowel" : " has no Windows-1251 form");
  reason += index_note(index);
  reason += advice;
  // The end of the range is exclusive, hence position + 1. If the exception cannot be built, the
  // error from that attempt is already set and is thrown instead.
  PyObject* error = PyObject_CallFunction(PyExc_UnicodeEncodeError, "sOnns", "windows-1251", entry.ptr(), position,
                                          position + 1, reason.c_str());
  if (error != nullptr) {
    PyErr_SetObject(PyExc_UnicodeEncodeError, error);
    Py_DECREF(error);
  }
  throw py::error_already_set();
}

// The result points into the Python object, so the caller must keep the entry alive while using
// it.
EntryText entry_text(py::handle entry, std::optional<std::size_t> index) {
  PyObject* object = entry.ptr();
  if (PyUnicode_Check(object)) {
#if PY_VERSION_HEX < 0x030C0000
    // A string of the old kind gets its canonical form (a no-op for others).
    if (PyUnicode_READY(object) != 0) throw py::error_already_set();
#endif
    return {PyUnicode_DATA(object), PyUnicode_GET_LENGTH(object), static_cast<int>(PyUnicode_KIND(object)),
            PyUnicode_IS_ASCII(object) != 0};
  }
  // Kind 0 marks bytes; a str that is ready has a kind of 1, 2 or 4.
  if (PyBytes_Check(object)) return {PyBytes_AS_STRING(object), PyBytes_GET_SIZE(object), 0, false};
  throw py::type_error((index ? "entry " + std::to_string(*index) : std::string("an entry")) +
                       " must be str or bytes, not " + std::string(Py_TYPE(object)->tp_name));
}

EntryBytes to_entry_bytes(const EntryText& text, std::string& out, bool running_text) {
  const auto length = static_cast<std::size_t>(text.length);
  // Bytes are taken as they are, without a check. An ASCII str is stored with one byte per
  // character, equal to its Windows-1251 form, so it can be copied the same way.
  if (!text.is_str() || text.ascii) {
    out.assign(static_cast<const char*>(text.data), length);
    return {};
  }
  out.resize(length);
  for (std::size_t i = 0; i < length; ++i) {
    const Py_UCS4 c = PyUnicode_READ(text.kind, text.data, i);
    if (c < 0x80) {
      out[i] = static_cast<char>(c);
      continue;
    }
    const auto byte = encoding::char_to_cp1251(c);
    // One such character changes the encoding of the whole entry: to_utf8 clears out and reads
    // again from the first character, so the two encodings never mix.
    if (!byte) return {to_utf8(text, out, running_text), true};
    out[i] = static_cast<char>(*byte);
  }
  return {};
}

// The index counts characters, so it can serve as the position for raise_encode_error. Bytes and
// ASCII give -1 without a scan.
Py_ssize_t first_without_cp1251_form(const EntryText& text) {
  if (!text.is_str() || text.ascii) return -1;
  for (Py_ssize_t i = 0; i < text.length; ++i) {
    if (!encoding::char_to_cp1251(PyUnicode_READ(text.kind, text.data, i))) return i;
  }
  return -1;
}

EntryForm entry_bytes(py::handle entry, std::optional<std::size_t> index, std::string& out, bool running_text) {
  const EntryText text = entry_text(entry, index);
  const EntryBytes bytes = to_entry_bytes(text, out, running_text);
  // A negative position means that all went well. No advice is passed, so a stray stress mark gets
  // its own message.
  if (bytes.bad >= 0) raise_encode_error(entry, bytes.bad, index);
  return {text.is_str(), bytes.utf8};
}

// Reduces entry to its single line that is not blank. "\r\nдом\r\n" becomes "\nдом\n" and then
// "дом"; if all lines are blank, the entry becomes empty.
void take_line(std::string& entry, std::optional<std::size_t> index) {
  bool plain = true;
  for (const char c : entry) plain = plain && c != '\n' && c != '\r' && c != '\0';
  if (plain) return;
  // A carriage return before a line feed, or at the end of the text, is part
  // of the line end.
  std::string text;
  text.reserve(entry.size());
  for (std::size_t i = 0; i < entry.size(); ++i) {
    // A carriage return elsewhere, as in "a\rb", is kept as part of the text.
    if (entry[i] == '\r' && (i + 1 == entry.size() || entry[i + 1] == '\n')) continue;
    text += entry[i];
  }
  std::string line;
  bool found = false;
  // With <= an empty text still gets one round. The last line sets begin to text.size() + 1, which
  // ends the loop.
  for (std::size_t begin = 0; begin <= text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string_view piece(text.data() + begin, end - begin);
    // A NUL byte ends the text of its line.
    piece = piece.substr(0, piece.find('\0'));
    if (!is_blank_line(piece)) {
      if (found) {
        throw py::value_error((index ? "entry " + std::to_string(*index) : std::string("the entry")) +
                              " holds more than one line: give one line per entry");
      }
      line.assign(piece);
      found = true;
    }
    begin = end + 1;
  }
  entry = std::move(line);
}

py::object make_text(std::string_view cp1251, bool text) {
  if (!text) {
    PyObject* bytes = PyBytes_FromStringAndSize(cp1251.data(), static_cast<Py_ssize_t>(cp1251.size()));
    if (bytes == nullptr) throw py::error_already_set();
    return py::reinterpret_steal<py::object>(bytes);
  }
  // A first pass finds the highest code point, because PyUnicode_New chooses the width of a
  // character from it: one byte is enough for ASCII, while Cyrillic letters need two.
  Py_UCS4 max_char = 0;
  for (const char c : cp1251) {
    const Py_UCS4 u = encoding::cp1251_to_char(static_cast<unsigned char>(c));
    if (u > max_char) max_char = u;
  }
  PyObject* result = PyUnicode_New(static_cast<Py_ssize_t>(cp1251.size()), max_char);
  if (result == nullptr) throw py::error_already_set();
  const int kind = PyUnicode_KIND(result);
  void* data = PyUnicode_DATA(result);
  // Below 0x80 byte and code point are the same and the string has one byte per character, so it
  // can be copied whole.
  if (max_char < 0x80) {
    std::memcpy(data, cp1251.data(), cp1251.size());
  } else {
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
      PyUnicode_WRITE(kind, data, static_cast<Py_ssize_t>(i), encoding::cp1251_to_char(static_cast<unsigned char>(cp1251[i])));
    }
  }
  return py::reinterpret_steal<py::object>(result);
}

py::object make_utf8_text(std::string_view utf8) {
  // "strict" makes malformed bytes raise UnicodeDecodeError instead of being replaced.
  PyObject* result = PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "strict");
  if (result == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(result);
}

std::string path_bytes(py::handle path) {
  PyObject* converted = nullptr;
  if (PyUnicode_FSConverter(path.ptr(), &converted) == 0) throw py::error_already_set();
  // Takes over the new bytes object at once, so it is released even if making the std::string
  // throws.
  const py::object owner = py::reinterpret_steal<py::object>(converted);
  return std::string(PyBytes_AS_STRING(converted), static_cast<std::size_t>(PyBytes_GET_SIZE(converted)));
}

void raise_os_error(int error, py::handle path, const char* doing) {
  if (error != 0) {
    // PyErr_SetFromErrnoWithFilenameObject reads errno, which other calls may have changed since
    // the failure, so the saved code is put back. Python picks the subclass from it, such as
    // FileNotFoundError for ENOENT. With code 0 there is nothing to look up, and the message is
    // made from doing and the path.
    errno = error;
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, path.ptr());
  } else {
    PyErr_Format(PyExc_OSError, "can't %s %R", doing, path.ptr());
  }
  throw py::error_already_set();
}

}  // namespace phonetize::python

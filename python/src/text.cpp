#include "python/src/text.h"

#include <cstring>

#include "common/encoding.h"

namespace phonetize::python {
namespace {

std::string index_note(std::optional<std::size_t> index) {
  return index ? " (entry " + std::to_string(*index) + ")" : std::string();
}

// "U+00E4", "U+1F600".
std::string code_point(Py_UCS4 c) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  int digits = 4;
  while (digits < 6 && (c >> (4 * digits)) != 0) ++digits;
  std::string text = "U+";
  for (int i = digits - 1; i >= 0; --i) text += kHex[(c >> (4 * i)) & 0xF];
  return text;
}

bool is_blank_line(std::string_view line) {
  for (const char c : line) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

}  // namespace

void raise_encode_error(py::handle entry, Py_ssize_t position, std::optional<std::size_t> index) {
  const std::string reason = code_point(PyUnicode_READ_CHAR(entry.ptr(), position)) + " has no Windows-1251 form" +
                             index_note(index);
  PyObject* error = PyObject_CallFunction(PyExc_UnicodeEncodeError, "sOnns", "windows-1251", entry.ptr(), position,
                                          position + 1, reason.c_str());
  if (error != nullptr) {
    PyErr_SetObject(PyExc_UnicodeEncodeError, error);
    Py_DECREF(error);
  }
  throw py::error_already_set();
}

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
  if (PyBytes_Check(object)) return {PyBytes_AS_STRING(object), PyBytes_GET_SIZE(object), 0, false};
  throw py::type_error((index ? "entry " + std::to_string(*index) : std::string("an entry")) +
                       " must be str or bytes, not " + std::string(Py_TYPE(object)->tp_name));
}

Py_ssize_t to_cp1251(const EntryText& text, std::string& out) {
  const auto length = static_cast<std::size_t>(text.length);
  if (!text.is_str() || text.ascii) {
    out.assign(static_cast<const char*>(text.data), length);
    return -1;
  }
  out.resize(length);
  for (std::size_t i = 0; i < length; ++i) {
    const Py_UCS4 c = PyUnicode_READ(text.kind, text.data, i);
    if (c < 0x80) {
      out[i] = static_cast<char>(c);
      continue;
    }
    const auto byte = encoding::char_to_cp1251(c);
    if (!byte) return static_cast<Py_ssize_t>(i);
    out[i] = static_cast<char>(*byte);
  }
  return -1;
}

bool entry_bytes(py::handle entry, std::optional<std::size_t> index, std::string& out) {
  const EntryText text = entry_text(entry, index);
  const Py_ssize_t bad = to_cp1251(text, out);
  if (bad >= 0) raise_encode_error(entry, bad, index);
  return text.is_str();
}

void take_line(std::string& entry, std::optional<std::size_t> index) {
  bool plain = true;
  for (const char c : entry) plain = plain && c != '\n' && c != '\r' && c != '\0';
  if (plain) return;
  // A carriage return before a line feed, or at the end of the text, is part
  // of the line end.
  std::string text;
  text.reserve(entry.size());
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (entry[i] == '\r' && (i + 1 == entry.size() || entry[i + 1] == '\n')) continue;
    text += entry[i];
  }
  std::string line;
  bool found = false;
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
  Py_UCS4 max_char = 0;
  for (const char c : cp1251) {
    const Py_UCS4 u = encoding::cp1251_to_char(static_cast<unsigned char>(c));
    if (u > max_char) max_char = u;
  }
  PyObject* result = PyUnicode_New(static_cast<Py_ssize_t>(cp1251.size()), max_char);
  if (result == nullptr) throw py::error_already_set();
  const int kind = PyUnicode_KIND(result);
  void* data = PyUnicode_DATA(result);
  if (max_char < 0x80) {
    std::memcpy(data, cp1251.data(), cp1251.size());
  } else {
    for (std::size_t i = 0; i < cp1251.size(); ++i) {
      PyUnicode_WRITE(kind, data, static_cast<Py_ssize_t>(i), encoding::cp1251_to_char(static_cast<unsigned char>(cp1251[i])));
    }
  }
  return py::reinterpret_steal<py::object>(result);
}

}  // namespace phonetize::python

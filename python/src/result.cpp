#include "python/src/result.h"

#include <cstring>
#include <functional>
#include <new>
#include <string>

#include "python/src/text.h"

namespace phonetize::python {
namespace {

// The object: the header, then the three byte strings one after another.
struct ResultObject {
  PyObject_VAR_HEAD
  PyObject* kind;  // an EntryKind member (a reference of its own)
  Py_ssize_t entry_size;
  Py_ssize_t phrase_size;
  Py_ssize_t phones_size;
  EntryKind kind_value;
  bool text;

  char* data() { return reinterpret_cast<char*>(this) + sizeof(ResultObject); }
  std::string_view entry() { return {data(), static_cast<std::size_t>(entry_size)}; }
  std::string_view phrase() { return {data() + entry_size, static_cast<std::size_t>(phrase_size)}; }
  std::string_view phones() { return {data() + entry_size + phrase_size, static_cast<std::size_t>(phones_size)}; }
  std::string_view all() { return {data(), static_cast<std::size_t>(entry_size + phrase_size + phones_size)}; }

  // The dictionary line, made afresh (empty unless transcribed).
  std::string line() {
    std::string out;
    if (kind_value == EntryKind::kTranscribed) {
      Transcription t;
      t.entry = entry();
      t.phones = phones();
      Transcriber::append_dictionary_line(t, out);
    }
    return out;
  }
};

ResultObject* as_result(PyObject* self) { return reinterpret_cast<ResultObject*>(self); }

// Runs `make` and turns a C++ exception into the Python error it stands for.
template <typename Make>
PyObject* guarded(Make make) {
  try {
    return make().release().ptr();
  } catch (py::error_already_set& error) {
    error.restore();
  } catch (const py::builtin_exception& error) {
    error.set_error();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& error) {
    PyErr_SetString(PyExc_RuntimeError, error.what());
  }
  return nullptr;
}

void dealloc(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  Py_XDECREF(as_result(self)->kind);
  type->tp_free(self);
  Py_DECREF(type);
}

PyObject* get_kind(PyObject* self, void*) { return Py_NewRef(as_result(self)->kind); }

PyObject* get_entry(PyObject* self, void*) {
  return guarded([self] { return make_text(as_result(self)->entry(), as_result(self)->text); });
}

PyObject* get_phrase(PyObject* self, void*) {
  return guarded([self] { return make_text(as_result(self)->phrase(), as_result(self)->text); });
}

PyObject* get_line(PyObject* self, void*) {
  return guarded([self] { return make_text(as_result(self)->line(), as_result(self)->text); });
}

// The phone row holds each phone followed by one blank.
PyObject* get_phones(PyObject* self, void*) {
  return guarded([self] {
    ResultObject* result = as_result(self);
    const std::string_view row = result->phones();
    py::list phones;
    for (std::size_t begin = 0; begin < row.size();) {
      std::size_t end = row.find(' ', begin);
      if (end == std::string_view::npos) end = row.size();
      if (end > begin) phones.append(make_text(row.substr(begin, end - begin), result->text));
      begin = end + 1;
    }
    return phones;
  });
}

PyObject* repr(PyObject* self) {
  return guarded([self] {
    const py::handle h(self);
    return py::str("phonetize.Transcription(kind={!r}, entry={!r}, phrase={!r}, phones={!r}, dictionary_line={!r})")
        .format(h.attr("kind"), h.attr("entry"), h.attr("phrase"), h.attr("phones"), h.attr("dictionary_line"));
  });
}

bool same(ResultObject* a, ResultObject* b) {
  return a->kind_value == b->kind_value && a->text == b->text && a->entry_size == b->entry_size &&
         a->phrase_size == b->phrase_size && a->phones_size == b->phones_size && a->all() == b->all();
}

PyObject* richcompare(PyObject* self, PyObject* other, int op) {
  if ((op != Py_EQ && op != Py_NE) || Py_TYPE(other) != Py_TYPE(self)) Py_RETURN_NOTIMPLEMENTED;
  const bool equal = same(as_result(self), as_result(other));
  return Py_NewRef((equal == (op == Py_EQ)) ? Py_True : Py_False);
}

Py_hash_t hash(PyObject* self) {
  ResultObject* result = as_result(self);
  std::size_t h = std::hash<std::string_view>{}(result->all());
  for (const Py_ssize_t n : {result->entry_size, result->phrase_size, result->phones_size}) {
    h = h * 1000003u ^ static_cast<std::size_t>(n);
  }
  h = h * 1000003u ^ static_cast<std::size_t>(result->kind_value);
  h = h * 1000003u ^ (result->text ? 1u : 0u);
  const auto value = static_cast<Py_hash_t>(h);
  return value == -1 ? -2 : value;
}

PyObject* reduce(PyObject* self, PyObject*) {
  return guarded([self] {
    ResultObject* result = as_result(self);
    const py::object restore = py::module_::import("phonetize").attr("_restore_transcription");
    const auto bytes = [](std::string_view s) { return py::bytes(s.data(), s.size()); };
    return py::make_tuple(restore, py::make_tuple(py::handle(result->kind), result->text, bytes(result->entry()),
                                                  bytes(result->phrase()), bytes(result->phones())));
  });
}

PyGetSetDef kGetters[] = {
    {"kind", get_kind, nullptr, "EntryKind: TRANSCRIBED, SET_ASIDE or EMPTY.", nullptr},
    {"entry", get_entry, nullptr,
     "The entry trimmed of blanks, tabs and the line end: the word of its dictionary line.", nullptr},
    {"phrase", get_phrase, nullptr, "The phrase string, e.g. '# кафэ+ #' (empty unless transcribed).", nullptr},
    {"phones", get_phones, nullptr,
     "The phones as a new list, e.g. ['к', 'а', 'ф', 'э+'] (empty unless transcribed).", nullptr},
    {"dictionary_line", get_line, nullptr,
     "The dictionary line as phonetize writes it, line feed included (empty unless transcribed).", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyMethodDef kMethods[] = {
    {"__reduce__", reduce, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

constexpr const char* kDoc =
    "The result of one entry.\n"
    "\n"
    "Its attributes are str for an entry given as str, and bytes (Windows-1251)\n"
    "for an entry given as bytes.  phrase, phones and dictionary_line are filled\n"
    "in only when kind is EntryKind.TRANSCRIBED; a SET_ASIDE entry is what\n"
    "phonetize writes to st.txt (its entry and a line feed).  Results are\n"
    "immutable, compare equal when all their attributes do, and can be pickled.";

PyType_Slot kSlots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc)},
    {Py_tp_getset, kGetters},
    {Py_tp_methods, kMethods},
    {Py_tp_repr, reinterpret_cast<void*>(repr)},
    {Py_tp_richcompare, reinterpret_cast<void*>(richcompare)},
    {Py_tp_hash, reinterpret_cast<void*>(hash)},
    {Py_tp_doc, const_cast<char*>(kDoc)},
    {0, nullptr},
};

PyType_Spec kSpec = {
    "phonetize.Transcription",
    static_cast<int>(sizeof(ResultObject)),
    1,
    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION,
    kSlots,
};

}  // namespace

py::object new_result(py::handle type, py::handle kind, EntryKind kind_value, bool text, std::string_view entry,
                      std::string_view phrase, std::string_view phones) {
  const std::size_t size = entry.size() + phrase.size() + phones.size();
  auto* result = PyObject_NewVar(ResultObject, reinterpret_cast<PyTypeObject*>(type.ptr()), static_cast<Py_ssize_t>(size));
  if (result == nullptr) throw py::error_already_set();
  result->kind = Py_NewRef(kind.ptr());
  result->entry_size = static_cast<Py_ssize_t>(entry.size());
  result->phrase_size = static_cast<Py_ssize_t>(phrase.size());
  result->phones_size = static_cast<Py_ssize_t>(phones.size());
  result->kind_value = kind_value;
  result->text = text;
  char* at = result->data();
  for (const std::string_view part : {entry, phrase, phones}) {
    if (!part.empty()) std::memcpy(at, part.data(), part.size());
    at += part.size();
  }
  return py::reinterpret_steal<py::object>(reinterpret_cast<PyObject*>(result));
}

py::object make_result_type() {
  PyObject* type = PyType_FromSpec(&kSpec);
  if (type == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(type);
}

const py::object& Kinds::of(EntryKind kind) const {
  switch (kind) {
    case EntryKind::kTranscribed:
      return transcribed;
    case EntryKind::kSetAside:
      return set_aside;
    case EntryKind::kEmpty:
      break;
  }
  return empty;
}

py::object make_result(py::handle type, const Kinds& kinds, const Transcription& t, bool text) {
  if (t.kind != EntryKind::kTranscribed) return new_result(type, kinds.of(t.kind), t.kind, text, t.entry, {}, {});
  return new_result(type, kinds.of(t.kind), t.kind, text, t.entry, t.phrase, t.phones);
}

}  // namespace phonetize::python

/*
 * Gives Python a read-only result for one entry, with its text kept as raw bytes inside the object
 * itself. make_result turns a Transcription into ResultParts, packing guessed words with
 * append_guessed, and new_result copies everything into a single allocation. Text getters cut
 * views out of it by adding up stored sizes and build a Python object on access, with the flags
 * text, utf8 and phones_in_utf8 deciding the conversion. Equality and hash work on the stored
 * values directly, while reduce passes the content to a restore function for pickling.
 * make_result_type has to run first, since new_result needs its type.
 */
#include "python/src/result.h"

#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "common/encoding.h"
#include "phonetize/dictionary_writer.h"
#include "python/src/text.h"

namespace phonetize::python {
namespace {

// The object: the header, then the byte strings one after another.
struct ResultObject {
  // Must stay first, because Python reads the reference count, type and item count here. An item
  // is one byte of text, so the item count is the total size of the strings.
  PyObject_VAR_HEAD
  PyObject* kind;    // an EntryKind member (a reference of its own)
  PyObject* reason;  // None or a SetAsideReason member (a reference of its own)
  // Sizes in bytes, in the order the strings are stored. A string starts at the sum of the sizes
  // before it: with an entry of 5 bytes and a phrase of 9, the phones start at offset 14. A
  // further string has to be added to all(), new_result, same and hash as well, in the same place
  // in the order.
  Py_ssize_t entry_size;
  Py_ssize_t phrase_size;
  Py_ssize_t phones_size;
  Py_ssize_t guessed_size;
  Py_ssize_t words_size;
  Py_ssize_t detail_size;
  std::uint64_t from_lexicon;
  std::uint64_t restored_yo;
  std::uint64_t yo_ambiguous;
  std::uint64_t numbers_as_written;
  // The C++ values behind kind and reason, kept so that line(), same and hash can work without
  // asking the Python enum members.
  EntryKind kind_value;
  SetAsideReason reason_value;
  // Handed to make_text to choose between str and bytes. For a utf8 entry own_text does not
  // consult it.
  bool text;
  bool utf8;  // entry, phones and guessed words in UTF-8
  bool phones_in_utf8;  // only the phones in UTF-8 (IPA names of a Windows-1251 entry)

  // The strings begin right behind the struct. This agrees with kSpec, which gives
  // sizeof(ResultObject) as the basic size and one byte per item, so PyObject_NewVar reserves
  // exactly this tail.
  char* data() { return reinterpret_cast<char*>(this) + sizeof(ResultObject); }
  std::string_view entry() { return {data(), static_cast<std::size_t>(entry_size)}; }
  std::string_view phrase() { return {data() + entry_size, static_cast<std::size_t>(phrase_size)}; }
  std::string_view phones() { return {data() + entry_size + phrase_size, static_cast<std::size_t>(phones_size)}; }
  std::string_view guessed() {
    return {data() + entry_size + phrase_size + phones_size, static_cast<std::size_t>(guessed_size)};
  }
  std::string_view words() {
    return {data() + entry_size + phrase_size + phones_size + guessed_size, static_cast<std::size_t>(words_size)};
  }
  std::string_view reason_detail() {
    return {data() + entry_size + phrase_size + phones_size + guessed_size + words_size,
            static_cast<std::size_t>(detail_size)};
  }
  // The six strings as one run of bytes. It does not show where one ends and the next begins, so
  // same and hash take the sizes into account too.
  std::string_view all() {
    return {data(),
            static_cast<std::size_t>(entry_size + phrase_size + phones_size + guessed_size + words_size + detail_size)};
  }

  // A str or bytes of entry, phones or a guessed word.
  py::object own_text(std::string_view bytes) { return utf8 ? make_utf8_text(bytes) : make_text(bytes, text); }
  // A phone: its name is UTF-8 also beside a Windows-1251 entry when it is
  // an IPA name; bytes stay bytes.
  py::object phone_text(std::string_view bytes) {
    if (phones_in_utf8 && text) return make_utf8_text(bytes);
    if (phones_in_utf8) return py::bytes(bytes.data(), bytes.size());
    return own_text(bytes);
  }

  // The dictionary line, made afresh (empty unless transcribed).
  std::string line() {
    std::string out;
    if (kind_value == EntryKind::kTranscribed) {
      Transcription t;
      t.entry = entry();
      t.phones = phones();
      // The encoding follows the entry alone; phones_in_utf8 plays no part here, and line_text
      // deals with the mixed case for str.
      t.encoding = utf8 ? encoding::Encoding::kUtf8 : encoding::Encoding::kCp1251;
      Transcriber::append_dictionary_line(t, out);
    }
    return out;
  }
  // The dictionary line as a str or bytes: with IPA phones beside a
  // Windows-1251 entry, a str line is the entry converted and the phones as
  // they are, and a bytes line holds both as they are.
  py::object line_text() {
    // Results that are not transcribed leave here as well: line() is empty for them, whereas the
    // code below would write a line without checking the kind.
    if (!phones_in_utf8 || !text || kind_value != EntryKind::kTranscribed) return own_text(line());
    std::string entry_utf8;
    encoding::append_utf8_of_cp1251(entry(), entry_utf8);
    std::string out;
    // The converted entry takes two bytes for a Cyrillic letter, so the length is asked for in
    // characters: "кот" is 6 bytes but 3 characters.
    append_dictionary_line(entry_utf8, phones(), out, LengthUnit::kUtf8Characters);
    return make_utf8_text(out);
  }
};

// The packed guessed words: for each, the lengths of word, evidence and
// stressed form (four bytes each), the reason and the ambiguity (a byte
// each), then the word, the evidence and the stressed form.
struct GuessedHeader {
  std::uint32_t word_size;
  std::uint32_t evidence_size;
  std::uint32_t stressed_size;
  std::uint8_t reason;
  std::uint8_t ambiguous;
};
// The sum 4 + 4 + 4 + 1 + 1. sizeof(GuessedHeader) is no substitute, as the compiler usually pads
// the struct to a multiple of four, which gives 16. That is why the fields are copied one by one
// on both the writing and the reading side.
constexpr std::size_t kGuessedHeaderSize = 14;

// Calls visit(word, reason, evidence, ambiguous, stressed) for each packed word.
template <typename Visit>
void for_each_guessed(std::string_view packed, Visit visit) {
  // A record is the 14 header bytes and its three strings: a word of 10 bytes, no evidence and a
  // stressed form of 11 take 35 bytes. The loop stops when what is left cannot hold a header, so
  // an empty string gives no visits.
  while (packed.size() >= kGuessedHeaderSize) {
    GuessedHeader header{};
    // A record can start at any address, since the strings before it have any length; memcpy reads
    // the numbers without needing alignment.
    std::memcpy(&header.word_size, packed.data(), 4);
    std::memcpy(&header.evidence_size, packed.data() + 4, 4);
    std::memcpy(&header.stressed_size, packed.data() + 8, 4);
    header.reason = static_cast<std::uint8_t>(packed[12]);
    header.ambiguous = static_cast<std::uint8_t>(packed[13]);
    packed.remove_prefix(kGuessedHeaderSize);
    // substr cuts a length down to the bytes that remain, and the prefix removed is the size of
    // the view obtained, not the number in the header. The views point into the packed bytes and
    // are valid as long as those are.
    const std::string_view word = packed.substr(0, header.word_size);
    packed.remove_prefix(word.size());
    const std::string_view evidence = packed.substr(0, header.evidence_size);
    packed.remove_prefix(evidence.size());
    const std::string_view stressed = packed.substr(0, header.stressed_size);
    packed.remove_prefix(stressed.size());
    visit(word, static_cast<GuessReason>(header.reason), evidence, header.ambiguous != 0, stressed);
  }
}

// The result is read as a C string by attr(), so the constant in the name table has to end with a
// null character. It must also equal the name of the member in the Python GuessReason enum.
const char* reason_name(GuessReason reason) { return name_of(reason).constant.data(); }

// Does not check the type; it is meant for objects made by new_result, such as the self that
// Python passes to the slots below.
ResultObject* as_result(PyObject* self) { return reinterpret_cast<ResultObject*>(self); }

// Runs `make` and turns a C++ exception into the Python error it stands for.
template <typename Make>
PyObject* guarded(Make make) {
  // Python calls these functions through C pointers, and a C++ exception must not travel through
  // its frames. On success release() passes the new reference to the caller; on failure the error
  // is set and null returned, as Python expects. The specific handlers come before std::exception
  // because their types derive from it and would otherwise all end up as RuntimeError.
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
  // The type is read first because self is gone after tp_free. An instance of a heap type holds a
  // reference to its type, which is given back last. The strings lie in the same block as the
  // header and need no freeing of their own.
  PyTypeObject* type = Py_TYPE(self);
  Py_XDECREF(as_result(self)->kind);
  Py_XDECREF(as_result(self)->reason);
  type->tp_free(self);
  Py_DECREF(type);
}

// The caller receives a reference of its own, so the member stays valid even if the result is
// freed first.
PyObject* get_kind(PyObject* self, void*) { return Py_NewRef(as_result(self)->kind); }

PyObject* get_reason(PyObject* self, void*) { return Py_NewRef(as_result(self)->reason); }

PyObject* get_entry(PyObject* self, void*) {
  return guarded([self] { return as_result(self)->own_text(as_result(self)->entry()); });
}

PyObject* get_phrase(PyObject* self, void*) {
  // Uses make_text directly, unlike the other text getters: the phrase is not treated as UTF-8
  // even when the entry is.
  return guarded([self] { return make_text(as_result(self)->phrase(), as_result(self)->text); });
}

PyObject* get_words(PyObject* self, void*) {
  return guarded([self] { return as_result(self)->own_text(as_result(self)->words()); });
}

PyObject* get_reason_detail(PyObject* self, void*) {
  return guarded([self] { return as_result(self)->own_text(as_result(self)->reason_detail()); });
}

PyObject* get_line(PyObject* self, void*) {
  return guarded([self] { return as_result(self)->line_text(); });
}

PyObject* get_guessed(PyObject* self, void*) {
  return guarded([self] {
    ResultObject* result = as_result(self);
    py::list guessed;
    // Returns before the import, so a result without guessed words costs just an empty list.
    if (result->guessed_size == 0) return guessed;
    const py::module_ module = py::module_::import("phonetize._phonetize");
    const py::object type = module.attr("GuessedWord");
    const py::object reasons = module.attr("GuessReason");
    for_each_guessed(result->guessed(), [&](std::string_view word, GuessReason reason, std::string_view evidence,
                                            bool ambiguous, std::string_view stressed) {
      // The arguments go by position and must keep the order in which GuessedWord takes them.
      guessed.append(type(result->own_text(word), reasons.attr(reason_name(reason)), result->own_text(evidence),
                          py::bool_(ambiguous), result->own_text(stressed)));
    });
    return guessed;
  });
}

// One getter for the four counters, with the field chosen at compile time. It needs no guarded(),
// as PyLong_FromUnsignedLongLong throws nothing and sets the Python error itself when it returns
// null.
template <std::uint64_t ResultObject::*count>
PyObject* get_count(PyObject* self, void*) {
  return PyLong_FromUnsignedLongLong(as_result(self)->*count);
}

// The phone row holds each phone followed by one blank.
PyObject* get_phones(PyObject* self, void*) {
  return guarded([self] {
    ResultObject* result = as_result(self);
    const std::string_view row = result->phones();
    py::list phones;
    // For the row "a b " the phones are taken at 0 and 2, and begin reaches 4, the size, which
    // ends the loop. A last phone without a blank runs to the end of the row, and two blanks in a
    // row add no empty phone.
    for (std::size_t begin = 0; begin < row.size();) {
      std::size_t end = row.find(' ', begin);
      if (end == std::string_view::npos) end = row.size();
      if (end > begin) phones.append(result->phone_text(row.substr(begin, end - begin)));
      begin = end + 1;
    }
    return phones;
  });
}

// Reads the values through the Python attributes, so they appear just as the getters return them,
// str or bytes.
PyObject* repr(PyObject* self) {
  return guarded([self] {
    const py::handle h(self);
    ResultObject* result = as_result(self);
    // The reason and the guessed words only where there are any.
    py::str text = py::str("phonetize.Transcription(kind={!r}, entry={!r}, phrase={!r}, phones={!r}, dictionary_line={!r}")
                       .format(h.attr("kind"), h.attr("entry"), h.attr("phrase"), h.attr("phones"),
                               h.attr("dictionary_line"));
    if (result->reason != Py_None) text = text + py::str(", reason={!r}").format(h.attr("reason"));
    if (result->detail_size != 0) text = text + py::str(", reason_detail={!r}").format(h.attr("reason_detail"));
    if (result->words_size != 0) text = text + py::str(", words={!r}").format(h.attr("words"));
    if (result->guessed_size != 0) text = text + py::str(", guessed={!r}").format(h.attr("guessed"));
    return py::str(text + py::str(")"));
  });
}

// Numbers and flags are compared first and the bytes last, so unequal results are mostly told
// apart cheaply. The sizes are needed for correctness too: "ab" then "c" and "a" then "bc" are the
// same run of bytes.
bool same(ResultObject* a, ResultObject* b) {
  return a->kind_value == b->kind_value && a->reason_value == b->reason_value && a->text == b->text &&
         a->utf8 == b->utf8 && a->phones_in_utf8 == b->phones_in_utf8 && a->entry_size == b->entry_size && a->phrase_size == b->phrase_size &&
         a->phones_size == b->phones_size && a->guessed_size == b->guessed_size && a->words_size == b->words_size &&
         a->detail_size == b->detail_size &&
         a->from_lexicon == b->from_lexicon && a->restored_yo == b->restored_yo &&
         a->yo_ambiguous == b->yo_ambiguous && a->numbers_as_written == b->numbers_as_written &&
         a->all() == b->all();
}

PyObject* richcompare(PyObject* self, PyObject* other, int op) {
  // Ordering, and comparison with an object of another type, is left to Python: < raises
  // TypeError, and == falls back to identity if the other side does not answer either.
  if ((op != Py_EQ && op != Py_NE) || Py_TYPE(other) != Py_TYPE(self)) Py_RETURN_NOTIMPLEMENTED;
  const bool equal = same(as_result(self), as_result(other));
  // For != with unequal results, equal is false and op == Py_EQ is false; the two agree, so the
  // answer is True.
  return Py_NewRef((equal == (op == Py_EQ)) ? Py_True : Py_False);
}

// Equal results must have equal hashes, so nothing may go in here that same does not compare. The
// multiplication wraps around, which is well defined for an unsigned type.
Py_hash_t hash(PyObject* self) {
  ResultObject* result = as_result(self);
  std::size_t h = std::hash<std::string_view>{}(result->all());
  for (const Py_ssize_t n : {result->entry_size, result->phrase_size, result->phones_size, result->guessed_size,
                             result->words_size, result->detail_size}) {
    h = h * 1000003u ^ static_cast<std::size_t>(n);
  }
  for (const std::uint64_t n :
       {result->from_lexicon, result->restored_yo, result->yo_ambiguous, result->numbers_as_written}) {
    h = h * 1000003u ^ static_cast<std::size_t>(n);
  }
  h = h * 1000003u ^ static_cast<std::size_t>(result->kind_value);
  h = h * 1000003u ^ static_cast<std::size_t>(result->reason_value);
  // Each flag has a bit of its own (1, 2 and 4), so different combinations of flags give different
  // values to mix in.
  h = h * 1000003u ^ (result->text ? 1u : 0u) ^ (result->utf8 ? 2u : 0u) ^ (result->phones_in_utf8 ? 4u : 0u);
  const auto value = static_cast<Py_hash_t>(h);
  // Python reserves -1 as the sign of an error in a hash function, so that value is moved to -2.
  return value == -1 ? -2 : value;
}

// Returns the pair pickle asks for: a callable and the tuple of its arguments. Strings go out as
// raw bytes with the flags beside them, so nothing is converted on the way.
PyObject* reduce(PyObject* self, PyObject*) {
  return guarded([self] {
    ResultObject* result = as_result(self);
    const py::object restore = py::module_::import("phonetize").attr("_restore_transcription");
    const auto bytes = [](std::string_view s) { return py::bytes(s.data(), s.size()); };
    // The guessed words as tuples (word, reason, evidence, ambiguous,
    // stressed) of bytes, a GuessReason member and a bool.
    py::list guessed;
    if (result->guessed_size != 0) {
      const py::object reasons = py::module_::import("phonetize._phonetize").attr("GuessReason");
      // The packed form has its lengths in the byte order of the machine and its reason as a bare
      // number. Unpacking it here keeps both out of the pickle.
      for_each_guessed(result->guessed(), [&](std::string_view word, GuessReason reason, std::string_view evidence,
                                              bool ambiguous, std::string_view stressed) {
        guessed.append(py::make_tuple(bytes(word), reasons.attr(reason_name(reason)), bytes(evidence), ambiguous,
                                      bytes(stressed)));
      });
    }
    // The order is an agreement with _restore_transcription, and pickles already written hold
    // their arguments in it. Moving or removing one would make those pickles load wrongly or not
    // at all.
    return py::make_tuple(restore, py::make_tuple(py::handle(result->kind), result->text, bytes(result->entry()),
                                                  bytes(result->phrase()), bytes(result->phones()),
                                                  py::handle(result->reason), result->utf8, py::tuple(guessed),
                                                  result->from_lexicon, result->restored_yo, result->yo_ambiguous,
                                                  result->phones_in_utf8, bytes(result->words()),
                                                  bytes(result->reason_detail()), result->numbers_as_written));
  });
}

// The setters are null, so assigning to an attribute raises AttributeError; the hash relies on the
// values staying put. The entry of nulls at the end marks the end of the table.
PyGetSetDef kGetters[] = {
    {"kind", get_kind, nullptr, "EntryKind: TRANSCRIBED, SET_ASIDE or EMPTY.", nullptr},
    {"entry", get_entry, nullptr,
     "The entry trimmed of blanks, tabs and the line end: the word of its dictionary line.", nullptr},
    {"phrase", get_phrase, nullptr, "The phrase string, e.g. '# кафэ+ #' (empty unless transcribed).", nullptr},
    {"phones", get_phones, nullptr,
     "The phones as a new list, e.g. ['к', 'а', 'ф', 'э+'] (empty unless transcribed).", nullptr},
    {"dictionary_line", get_line, nullptr,
     "The dictionary line as phonetize writes it, line feed included (empty unless transcribed).", nullptr},
    {"reason", get_reason, nullptr,
     "SetAsideReason: why a SET_ASIDE entry was set aside (None for the other kinds).", nullptr},
    {"reason_detail", get_reason_detail, nullptr,
     "What the reason names: the Latin word (LATIN_WORD) or the character (NO_CP1251_FORM);\n"
     "empty otherwise.",
     nullptr},
    {"words", get_words, nullptr,
     "With text=True (or words=True): the words as read and stressed, e.g. 'брат за+йди'\n"
     "(lower case, one blank between words, no punctuation, '+' after the stressed vowel of\n"
     "each word of two or more vowels); empty unless transcribed.  Of a prompt\n"
     "(transcribe_prompts), the words without the recording's name, which\n"
     "write_dictionary(words=..., ids=...) writes in front of them.",
     nullptr},
    {"guessed", get_guessed, nullptr,
     "With report_guessed: the words whose stress was guessed, in order, as a new list of\n"
     "GuessedWord(word, reason, evidence, ambiguous); empty otherwise.",
     nullptr},
    {"from_lexicon", get_count<&ResultObject::from_lexicon>, nullptr,
     "The words the stress lexicon stressed (as written, or with 'ё' restored).", nullptr},
    {"restored_yo", get_count<&ResultObject::restored_yo>, nullptr,
     "Of those, the words whose 'ё' was restored (restore_yo).", nullptr},
    {"yo_ambiguous", get_count<&ResultObject::yo_ambiguous>, nullptr,
     "The words whose spellings with 'ё' matched two forms of the lexicon and were left alone.", nullptr},
    {"numbers_as_written", get_count<&ResultObject::numbers_as_written>, nullptr,
     "With text=True: the numbers with a hyphen that had no reading and were read as written\n"
     "('5-ка', '1500-летие'; phonetize --text counts them on standard error).",
     nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Pickle needs this method because the type cannot be called from Python to make an instance. The
// copy module uses it too.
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
    "phonetize writes to st.txt (its entry and a line feed), and reason says\n"
    "why.  guessed lists the words whose stress was guessed (with the\n"
    "Transcriber's report_guessed), and from_lexicon, restored_yo and\n"
    "yo_ambiguous count what the stress lexicon did.  words holds the words as\n"
    "read and stressed (text=True, or words=True), and reason_detail the Latin\n"
    "word or the character a reason names.  Results are immutable, compare\n"
    "equal when all their attributes do, and can be pickled.";

// Comparison and hash belong together: a type that defines the first without the second is not
// hashable.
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

// Instances come from new_result alone, since calling the type is disallowed. Without the base
// type flag it cannot be subclassed either, so the exact type check in richcompare shuts out no
// subclass. The part of the name before the dot becomes the type's __module__.
PyType_Spec kSpec = {
    "phonetize.Transcription",
    static_cast<int>(sizeof(ResultObject)),
    1,
    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION,
    kSlots,
};

}  // namespace

// Copies the parts into a new object, so they need to live only until the call returns. kind and
// reason must be set, to None where there is no reason, because Py_NewRef does not accept null.
py::object new_result(py::handle type, const ResultParts& parts) {
  const std::size_t size = parts.entry.size() + parts.phrase.size() + parts.phones.size() + parts.guessed.size() +
                           parts.words.size() + parts.reason_detail.size();
  auto* result = PyObject_NewVar(ResultObject, reinterpret_cast<PyTypeObject*>(type.ptr()), static_cast<Py_ssize_t>(size));
  if (result == nullptr) throw py::error_already_set();
  // PyObject_NewVar fills in just the Python header, so every other field has to be assigned
  // below. Nothing from here to the end throws, and so dealloc does not meet a half-filled object.
  result->kind = Py_NewRef(parts.kind.ptr());
  result->reason = Py_NewRef(parts.reason.ptr());
  result->entry_size = static_cast<Py_ssize_t>(parts.entry.size());
  result->phrase_size = static_cast<Py_ssize_t>(parts.phrase.size());
  result->phones_size = static_cast<Py_ssize_t>(parts.phones.size());
  result->guessed_size = static_cast<Py_ssize_t>(parts.guessed.size());
  result->words_size = static_cast<Py_ssize_t>(parts.words.size());
  result->detail_size = static_cast<Py_ssize_t>(parts.reason_detail.size());
  result->from_lexicon = parts.from_lexicon;
  result->restored_yo = parts.restored_yo;
  result->yo_ambiguous = parts.yo_ambiguous;
  result->numbers_as_written = parts.numbers_as_written;
  result->kind_value = parts.kind_value;
  result->reason_value = parts.reason_value;
  result->text = parts.text;
  result->utf8 = parts.utf8;
  result->phones_in_utf8 = parts.phones_in_utf8;
  char* at = result->data();
  // The order must be that of the offsets in ResultObject's accessors.
  for (const std::string_view part :
       {parts.entry, parts.phrase, parts.phones, parts.guessed, parts.words, parts.reason_detail}) {
    // An empty view may have a null pointer, which memcpy must not be given even for zero bytes.
    if (!part.empty()) std::memcpy(at, part.data(), part.size());
    at += part.size();
  }
  // PyObject_NewVar already returned a new reference; it is taken over here without counting it
  // again.
  return py::reinterpret_steal<py::object>(reinterpret_cast<PyObject*>(result));
}

// Each call makes a separate type, and results of two such types do not compare equal, so one type
// should be made and shared.
py::object make_result_type() {
  PyObject* type = PyType_FromSpec(&kSpec);
  if (type == nullptr) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(type);
}

// The reference returned is to a field of Members and lasts as long as that object. A value
// outside the enum gives empty as well.
const py::object& Members::kind(EntryKind kind) const {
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

// Returns a borrowed handle; new_result takes the reference that the result keeps.
py::handle Members::reason(SetAsideReason reason) const {
  switch (reason) {
    case SetAsideReason::kNone:
      return Py_None;
    case SetAsideReason::kSeveralStresses:
      return several_stresses;
    case SetAsideReason::kNoVowel:
      return no_vowel;
    case SetAsideReason::kNoPhones:
      return no_phones;
    case SetAsideReason::kLatinWord:
      return latin_word;
    // Running text, or unmappable="set_aside", sets an entry aside for it;
    // other entries raise before they are transcribed.
    case SetAsideReason::kNoCp1251Form:
      return no_cp1251_form;
    case SetAsideReason::kBadUtf8:
      break;
  }
  throw std::logic_error("an entry that cannot be read was transcribed");
}

// Writes one record in the layout that for_each_guessed reads; a change to one needs the same
// change in the other.
void append_guessed(std::string& packed, std::string_view word, GuessReason reason, std::string_view evidence,
                    bool ambiguous, std::string_view stressed) {
  const auto word_size = static_cast<std::uint32_t>(word.size());
  const auto evidence_size = static_cast<std::uint32_t>(evidence.size());
  const auto stressed_size = static_cast<std::uint32_t>(stressed.size());
  char header[kGuessedHeaderSize];
  std::memcpy(header, &word_size, 4);
  std::memcpy(header + 4, &evidence_size, 4);
  std::memcpy(header + 8, &stressed_size, 4);
  header[12] = static_cast<char>(reason);
  header[13] = static_cast<char>(ambiguous ? 1 : 0);
  packed.append(header, kGuessedHeaderSize);
  packed += word;
  packed += evidence;
  packed += stressed;
}

py::object make_result(py::handle type, const Members& members, const Transcription& t, bool text) {
  ResultParts parts;
  parts.kind = members.kind(t.kind);
  parts.kind_value = t.kind;
  parts.reason = members.reason(t.reason);
  parts.reason_value = t.reason;
  parts.text = text;
  parts.utf8 = t.encoding == encoding::Encoding::kUtf8;
  parts.phones_in_utf8 = t.phones_in_utf8;
  parts.entry = t.entry;
  parts.from_lexicon = t.from_lexicon;
  parts.restored_yo = t.restored_yo;
  parts.yo_ambiguous = t.yo_ambiguous;
  parts.numbers_as_written = t.numbers_as_written;
  parts.words = t.words;
  parts.reason_detail = t.reason_detail;
  // For other kinds phrase and phones keep their initial values, whatever the Transcription holds
  // in them.
  if (t.kind == EntryKind::kTranscribed) {
    parts.phrase = t.phrase;
    parts.phones = t.phones;
  }
  if (t.guessed.empty()) return new_result(type, parts);
  // Has to outlive the call to new_result below, which copies the packed bytes into the object.
  std::string packed;
  for (const GuessedWord& word : t.guessed) append_guessed(packed, word.word, word.reason, word.evidence, word.ambiguous, word.stressed);
  parts.guessed = packed;
  return new_result(type, parts);
}

}  // namespace phonetize::python

// The Python result of one entry: phonetize.Transcription.
//
// A result is one small object holding the bytes of the entry, the phrase
// string, the phone row and the guessed words; its attributes make the str
// (or bytes) when they are read, the dictionary line too.  So a batch of a
// million results costs a million allocations, not twenty million, and the
// attributes nobody reads cost nothing.  Results are immutable, compare equal
// when all their attributes do, hash, and pickle.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "phonetize/transcriber.h"

namespace phonetize::python {

namespace py = pybind11;

// Makes the type Transcription (once per import of the module).
py::object make_result_type();

// The members of the Python enums EntryKind and SetAsideReason.
struct Members {
  py::object transcribed, set_aside, empty;
  py::object several_stresses, no_vowel, no_phones, latin_word, no_cp1251_form;

  const py::object& kind(EntryKind kind) const;
  // None for kNone; a reason the package never gives (its entries raise
  // before they are transcribed) is a RuntimeError.
  py::handle reason(SetAsideReason reason) const;
};

// A new result of `type` for a transcription; `text` says whether the entry
// was a str.
py::object make_result(py::handle type, const Members& members, const Transcription& t, bool text);

// The parts of a result (what unpickling gives back).  The strings are
// Windows-1251 bytes, but entry, phones and the guessed words are UTF-8
// when `utf8` (a str entry read with its stress marks); `guessed` is packed
// by append_guessed.
struct ResultParts {
  py::handle kind;
  EntryKind kind_value = EntryKind::kEmpty;
  py::handle reason;  // None or a SetAsideReason member
  SetAsideReason reason_value = SetAsideReason::kNone;
  bool text = false;
  bool utf8 = false;
  bool phones_in_utf8 = false;  // only the phones UTF-8: IPA names of a Windows-1251 entry
  std::string_view entry, phrase, phones, guessed, words, reason_detail;
  std::uint64_t from_lexicon = 0, restored_yo = 0, yo_ambiguous = 0;
  std::uint64_t numbers_as_written = 0;
};
py::object new_result(py::handle type, const ResultParts& parts);

// Appends one guessed word to the packed form a result keeps.
void append_guessed(std::string& packed, std::string_view word, GuessReason reason, std::string_view evidence,
                    bool ambiguous, std::string_view stressed);

}  // namespace phonetize::python

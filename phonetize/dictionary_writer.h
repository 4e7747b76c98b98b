#pragma once

#include <string>
#include <string_view>

#include "common/phone_set.h"

namespace phonetize {

// Converts a phrase string ("# кафэ+ #") into the row of phone names of a
// dictionary line ("к а ф э+ "): every phone is one letter with "'" (soft)
// and "+" (stressed) glued to it and is followed by one blank; word and
// phrase marks leave no trace.  Each phone is written in `spelling`, by the
// phone set's table ("k a f ˈe " in IPA); a phone outside the set keeps its
// letters in the notation and takes the escape in the other spellings.
// Appends to `phones`.
void append_phone_line(std::string_view phrase, std::string& phones,
                       phone_set::Spelling spelling = phone_set::Spelling::kNotation);
// The same row, written in UTF-8 (IPA names are UTF-8 in either row, so a
// Windows-1251 dictionary with IPA phones mixes the two encodings).
void append_utf8_phone_line(std::string_view phrase, std::string& phones,
                            phone_set::Spelling spelling = phone_set::Spelling::kNotation);

// How the length of a written word is counted: in bytes (Windows-1251, one
// byte a letter) or in the characters of UTF-8 text.
enum class LengthUnit { kBytes, kUtf8Characters };

// Appends one dictionary line: the entry, a blank, one or two tabs, the
// phones (each followed by a blank), a line feed.  An entry that begins with
// a non-zero number gets "w" in front of it.  The word and the phones are
// written as HTK reads names (a backslash doubled, a leading quote escaped),
// and the word gets two tabs when it is written in fewer than seven bytes
// (or characters).
void append_dictionary_line(std::string_view entry, std::string_view phones, std::string& out,
                            LengthUnit unit = LengthUnit::kBytes);

}  // namespace phonetize

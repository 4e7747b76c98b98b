// A number with a short ending after a hyphen, read as the full word whose
// ending it abbreviates: "5-е" пя+тое, "2-го" второ+го, "3-му" тре+тьему,
// "1-я" пе+рвая, "в 90-х" девяно+стых, and the cardinals written the same
// way, "2-ух" дву+х, "3-х" тр|+х, "5-ти" пяти+, "2-мя" двумя+.
//
// Russian writes an ordinal in digits with the last letters of its ending
// (one, two or three of them: "5-й", "5-ый", "5-го", "5-ого"), and in
// everyday writing a cardinal too in the oblique cases.  An ending stands
// for every form of the number that ends in those letters; where it stands
// for several ("5-м": пя+том or пя+тым, "5-е": пя+тое or пя+тые, "3-х":
// тр|+х or тре+тьих) the word after the number chooses (a plural noun, a
// feminine noun in an oblique case, a noun in the instrumental), else the
// usual reading wins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "phonetize/text/numeral_forms.h"

namespace phonetize::text {

// The words on either side of a number, as written (any case); empty where
// the number has no word there.
struct NeighbourWords {
  std::string_view before;  // the word right before the number
  std::string_view after;   // the word right after the number and its ending
};

// The form of `value` that the short ending `ending` (lower-case
// Windows-1251 letters, without the hyphen) abbreviates; nothing when it
// ends no form of the number ("5-ей", "5-ка") or the number is too large
// to be spelled.
std::optional<NumberForm> abbreviated_form(std::uint64_t value, std::string_view ending, NeighbourWords around);

// Appends the words of that form to `out`, in the notation of
// numeral_forms.h; false, and nothing written, where there is none.
bool append_abbreviated_number(std::uint64_t value, std::string_view ending, NeighbourWords around,
                               std::string& out);

}  // namespace phonetize::text

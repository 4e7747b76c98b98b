// Abbreviations made of initial letters that are said as words: "НАТО" is
// "на+то", not "э+н а+ тэ+ о+".
#pragma once

#include <optional>
#include <string_view>

namespace phonetize::text {

// The stressed word an acronym is said as, given its letters in lower case
// without marks ("нато" gives "на+то"); nothing for a form the table does
// not hold.
std::optional<std::string_view> acronym_said_as_word(std::string_view lower_case_form);

}  // namespace phonetize::text

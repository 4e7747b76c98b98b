// One line of an HTK pronunciation dictionary, cut into the word and its
// phones as the programs read it.  The pieces are still written as HTK writes
// names; htk::read_name reads each of them back.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace htk {

struct DictionaryLine {
  std::string_view word;
  std::string_view phones;  // the phone sequence, without the separator before it
};

// Cuts a trimmed dictionary line.  The word ends at the first blank; only a
// line without any blank is cut at its first tab instead.  The run of blanks
// and tabs after that separator is skipped.  Returns nothing for a line
// without blank or tab: it holds no entry.
std::optional<DictionaryLine> split_dictionary_line(std::string_view line);

// True for the bytes that end a phone.
constexpr bool is_phone_separator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Calls `take(phone)` for every phone of a phone sequence, in order.  A run
// of blanks and tabs separates two phones once, so no phone is empty.
template <typename Take>
void for_each_phone(std::string_view phones, Take&& take) {
  std::size_t i = 0;
  while (i < phones.size()) {
    while (i < phones.size() && is_phone_separator(phones[i])) ++i;
    const std::size_t start = i;
    while (i < phones.size() && !is_phone_separator(phones[i])) ++i;
    if (i > start) take(phones.substr(start, i - start));
  }
}

}  // namespace htk

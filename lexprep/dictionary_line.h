// lexprep reads dictionary lines with the cutting rules of common/.
#pragma once

#include <algorithm>
#include <string_view>

#include "common/dictionary_line.h"

namespace lexprep {

using htk::DictionaryLine;
using htk::for_each_phone;
using htk::is_phone_separator;
using htk::split_dictionary_line;

// Control characters that no dictionary text holds; tab separates, and a
// carriage return may end a line or stand in a phone.
constexpr bool is_foreign_control(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\r') || c == 0x7F; }

// True when a line is text, not binary data read as lines.
inline bool is_dictionary_text(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return is_foreign_control(static_cast<unsigned char>(c)); });
}

}  // namespace lexprep

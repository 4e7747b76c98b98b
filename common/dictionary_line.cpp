/*
 * Cuts a dictionary line into two views of the caller's buffer, which has to outlive them.
 */
#include "common/dictionary_line.h"

namespace htk {

std::optional<DictionaryLine> split_dictionary_line(std::string_view line) {
  std::size_t cut = line.find(' ');
  // A blank wins even over an earlier tab: "a\tb c" gives "a\tb" and "c".
  if (cut == std::string_view::npos) cut = line.find('\t');
  if (cut == std::string_view::npos) return std::nullopt;
  std::size_t phones = cut + 1;
  while (phones < line.size() && (line[phones] == ' ' || line[phones] == '\t')) ++phones;
  return DictionaryLine{line.substr(0, cut), line.substr(phones)};
}

}  // namespace htk

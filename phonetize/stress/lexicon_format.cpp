/*
 * Converts between lexicon lines and Form values. When reading, the read_line with a count splits
 * off the column after the form, checks it, and leaves the letters to the two-argument read_line.
 * When writing, lexicon_text has written rebuild each line, then sorts and deduplicates the
 * finished lines rather than the forms. A Form passed to a reader may be left partly filled when
 * the read fails.
 */
#include "phonetize/stress/lexicon_format.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace phonetize::lexicon_format {
namespace {

constexpr bool is_padding(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool read_line(std::string_view line, Form& form, std::uint32_t& count) {
  count = 0;
  // The search starts past leading blanks and tabs, so the tab of an indented line is not taken
  // for the column separator.
  const std::size_t tab = line.find('\t', line.find_first_not_of(" \t"));
  if (tab == std::string_view::npos) return read_line(line, form);
  std::string_view column = line.substr(tab);
  while (!column.empty() && is_padding(column.front())) column.remove_prefix(1);
  while (!column.empty() && (is_padding(column.back()) || column.back() == '\r')) column.remove_suffix(1);
  // A tab at the end of the line is padding, not an empty column.
  if (column.empty()) return read_line(line.substr(0, tab), form);
  std::uint64_t value = 0;
  for (const char c : column) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked at each digit, so value is at most kMaxCount before the next multiplication and
    // cannot overflow 64 bits however long the column is.
    if (value > kMaxCount) return false;
  }
  if (value == 0) return false;
  if (!read_line(line.substr(0, tab), form)) return false;
  count = static_cast<std::uint32_t>(value);
  return true;
}

bool read_line(std::string_view line, Form& form) {
  while (!line.empty() && is_padding(line.front())) line.remove_prefix(1);
  while (!line.empty() && (is_padding(line.back()) || line.back() == '\r')) line.remove_suffix(1);
  form.letters.clear();
  std::size_t marks = 0;
  std::size_t vowels = 0;
  std::size_t last_vowel = 0;
  for (const char c : line) {
    if (c == kStressMark) {
      if (form.letters.empty() || !is_vowel(form.letters.back())) return false;
      ++marks;
      // In "за+мок" two letters are stored when the mark comes, so stressed becomes 1.
      form.stressed = form.letters.size() - 1;
      continue;
    }
    if (!is_letter(c)) return false;
    if (is_vowel(c)) {
      ++vowels;
      last_vowel = form.letters.size();
    }
    form.letters += to_lower(c);
  }
  if (form.letters.empty() || form.letters.size() > kMaxLetters || marks > 1) return false;
  // A form of one vowel needs no mark.
  if (marks == 0) {
    if (vowels != 1) return false;
    form.stressed = last_vowel;
  }
  return true;
}

std::string written(const Form& form) {
  std::string line = form.letters;
  // stressed must index a letter: with an empty form this insert throws std::out_of_range.
  line.insert(form.stressed + 1, 1, kStressMark);
  return line;
}

std::string lexicon_text(std::span<const Form> forms, encoding::Encoding encoding) {
  return lexicon_text(forms, {}, encoding);
}

std::string lexicon_text(std::span<const Form> forms, std::span<const std::uint32_t> counts,
                         encoding::Encoding encoding) {
  // A line and its count: sorted by the line, the larger count first.
  std::vector<std::pair<std::string, std::uint32_t>> lines;
  lines.reserve(forms.size());
  for (std::size_t i = 0; i < forms.size(); ++i) {
    std::string line = written(forms[i]);
    // Converted before the sort because the byte order differs: "ё" comes before "а" in
    // Windows-1251 but after "я" in UTF-8.
    if (encoding == encoding::Encoding::kUtf8) line = encoding::utf8_of_cp1251(line);
    lines.emplace_back(std::move(line), i < counts.size() ? counts[i] : 0);
  }
  std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  });
  // unique keeps the first of equal lines, which the sort made the one with the larger count: of
  // 37 and 5, 37 stays.
  lines.erase(std::unique(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
              lines.end());
  std::string text;
  for (const auto& [line, count] : lines) {
    text += line;
    if (count != 0) {
      text += '\t';
      text += std::to_string(count);
    }
    text += '\n';
  }
  return text;
}

}  // namespace phonetize::lexicon_format

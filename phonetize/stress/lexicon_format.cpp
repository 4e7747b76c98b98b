/*
 * Turns a line of a lexicon file into a form and back, and builds the text of a whole file from
 * many forms. Reading checks, counts and lower-cases the letters in one pass and keeps the mark as
 * a position; writing puts the mark back at that position.
 */
#include "phonetize/stress/lexicon_format.h"

#include <algorithm>
#include <vector>

namespace phonetize::lexicon_format {
namespace {

constexpr bool is_padding(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// On false, `form` may hold the start of a refused word and an old stress, so its content counts
// only on true.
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
      // With "за+мок" two letters are kept when the mark comes, so the stress is at 1.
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
  line.insert(form.stressed + 1, 1, kStressMark);
  return line;
}

std::string lexicon_text(std::span<const Form> forms, encoding::Encoding encoding) {
  std::vector<std::string> lines;
  lines.reserve(forms.size());
  for (const Form& form : forms) {
    std::string line = written(form);
    if (encoding == encoding::Encoding::kUtf8) line = encoding::utf8_of_cp1251(line);
    lines.push_back(std::move(line));
  }
  // Sorted after the conversion, so the order is that of the bytes written; equal lines also have
  // to be neighbours for std::unique.
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace phonetize::lexicon_format

#include "phonetize/dictionary_writer.h"

#include <algorithm>
#include <cstddef>

#include "common/htk_names.h"
#include "phonetize/notation.h"

namespace phonetize {
namespace {

constexpr char kLongSoft = '"';

// A phone name ends with a blank unless a softness or stress mark follows.
bool mark_follows(char next) { return next == '\'' || next == kLongSoft || next == '+'; }

bool is_soft_mark(char c) { return c == '\'' || c == kLongSoft; }

// "+5", "-12", "007": an optional sign and a digit run whose value is not zero.
bool begins_with_nonzero_number(std::string_view entry) {
  std::size_t i = 0;
  if (i < entry.size() && (entry[i] == '+' || entry[i] == '-')) ++i;
  for (; i < entry.size() && entry[i] >= '0' && entry[i] <= '9'; ++i) {
    if (entry[i] != '0') return true;
  }
  return false;
}

}  // namespace

void append_phone_line(std::string_view phrase, std::string& phones) {
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    const char c = phrase[i];
    const char next = i + 1 < phrase.size() ? phrase[i + 1] : '\0';
    if (c == ' ' || c == '#' || c == '^') continue;
    if (c == 'h') {
      phones += "х "_cp;
    } else if (c == 'z') {
      phones += "ц "_cp;
    } else if (c == 'j' && next == '\'') {
      phones += "ч' "_cp;
      ++i;
    } else if (c == "о"_ch && next != '+') {
      phones += "о+ "_cp;
    } else if (c == "й"_ch && next != '\'') {
      phones += "й' "_cp;
    } else if (c == "х"_ch && next == '\'') {
      phones += "х "_cp;
      ++i;
    } else if ((c == "ф"_ch || c == "г"_ch) && is_soft_mark(next)) {
      phones += c;
      phones += ' ';
      ++i;
    } else {
      phones += c == kLongSoft ? '\'' : c;
      if (!mark_follows(next)) phones += ' ';
    }
  }
}

void append_dictionary_line(std::string_view entry, std::string_view phones, std::string& out, LengthUnit unit) {
  const std::size_t start = out.size();
  if (begins_with_nonzero_number(entry)) out += 'w';
  htk::append_name(out, entry);
  std::size_t length = out.size() - start;
  if (unit == LengthUnit::kUtf8Characters) {
    // Every byte but the continuation bytes begins a character.
    length -= static_cast<std::size_t>(std::count_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }));
  }
  out += length < 7 ? " \t\t" : " \t";
  for (std::size_t begin = 0; begin < phones.size();) {
    std::size_t end = begin;
    while (end < phones.size() && phones[end] != ' ') ++end;
    if (end > begin) {
      htk::append_name(out, phones.substr(begin, end - begin));
      out += ' ';
    }
    begin = end + 1;
  }
  out += '\n';
}

}  // namespace phonetize

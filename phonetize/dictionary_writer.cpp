#include "phonetize/dictionary_writer.h"

#include <algorithm>
#include <cstddef>

#include "common/encoding.h"
#include "common/htk_names.h"
#include "common/phone_set.h"
#include "phonetize/rules/notation.h"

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

// True when the row of phones is written as it stands: each phone
// non-empty, followed by one blank and read by HTK as itself (no backslash,
// NUL or other white space, no quote at its start).
bool row_reads_as_itself(std::string_view phones) {
  if (!phones.empty() && phones.back() != ' ') return false;
  char before = ' ';
  for (const char c : phones) {
    if (before == ' ' && (c == ' ' || c == '"' || c == '\'')) return false;
    if (c == '\\' || c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return false;
    before = c;
  }
  return true;
}

// The letters and phone names of the conversion, as constants: a template
// below uses them.
constexpr char kO = "о"_ch;
constexpr char kJ = "й"_ch;
constexpr char kKh = "х"_ch;
constexpr char kF = "ф"_ch;
constexpr char kG = "г"_ch;
constexpr std::string_view kKhPhone = "х "_cp;
constexpr std::string_view kTsPhone = "ц "_cp;
constexpr std::string_view kChPhone = "ч' "_cp;
constexpr std::string_view kStressedOPhone = "о+ "_cp;
constexpr std::string_view kJPhone = "й' "_cp;

// The conversion of a phrase string into the row of phone names in the
// notation, each followed by a blank; `put` appends one byte of the
// Windows-1251 row.
template <typename Put>
void write_phone_row(std::string_view phrase, Put put) {
  const auto put_all = [&put](std::string_view text) {
    for (const char c : text) put(c);
  };
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    const char c = phrase[i];
    const char next = i + 1 < phrase.size() ? phrase[i + 1] : '\0';
    if (c == ' ' || c == '#' || c == '^') continue;
    if (c == 'h') {
      put_all(kKhPhone);
    } else if (c == 'z') {
      put_all(kTsPhone);
    } else if (c == 'j' && next == '\'') {
      put_all(kChPhone);
      ++i;
    } else if (c == kO && next != '+') {
      put_all(kStressedOPhone);
    } else if (c == kJ && next != '\'') {
      put_all(kJPhone);
    } else if (c == kKh && next == '\'') {
      put_all(kKhPhone);
      ++i;
    } else if ((c == kF || c == kG) && is_soft_mark(next)) {
      put(c);
      put(' ');
      ++i;
    } else {
      put(c == kLongSoft ? '\'' : c);
      if (!mark_follows(next)) put(' ');
    }
  }
}

// The row in the ASCII or IPA spelling: each name, gathered up to its
// blank, spelled by the phone set's table.
void append_table_row(std::string_view phrase, std::string& phones, phone_set::Spelling spelling) {
  std::string phone;
  write_phone_row(phrase, [&](char c) {
    if (c != ' ') {
      phone += c;
      return;
    }
    phone_set::spell(phone, spelling, phones);
    phones += ' ';
    phone.clear();
  });
}

}  // namespace

// In the notation the names are the row's own bytes, written as they come.
void append_phone_line(std::string_view phrase, std::string& phones, phone_set::Spelling spelling) {
  if (spelling != phone_set::Spelling::kNotation) return append_table_row(phrase, phones, spelling);
  write_phone_row(phrase, [&phones](char c) { phones += c; });
}

void append_utf8_phone_line(std::string_view phrase, std::string& phones, phone_set::Spelling spelling) {
  if (spelling != phone_set::Spelling::kNotation) return append_table_row(phrase, phones, spelling);
  write_phone_row(phrase, [&phones](char c) { encoding::append_utf8_of_cp1251(c, phones); });
}

void append_dictionary_line(std::string_view entry, std::string_view phones, std::string& out, LengthUnit unit) {
  const std::size_t start = out.size();
  if (begins_with_nonzero_number(entry)) out += 'w';
  htk::append_name(out, entry);
  std::size_t length = out.size() - start;
  // A UTF-8 character takes one to four bytes: only a word of 7 to 27 bytes
  // needs its characters counted (every byte but a continuation byte begins
  // one).
  if (unit == LengthUnit::kUtf8Characters && length >= 7 && length < 28) {
    length -= static_cast<std::size_t>(std::count_if(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
                                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }));
  }
  out += length < 7 ? " \t\t" : " \t";
  if (row_reads_as_itself(phones)) {
    out += phones;  // the usual case: every phone as it stands
    out += '\n';
    return;
  }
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

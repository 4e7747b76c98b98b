/*
 * Turns lines of Latin words and Russian spellings into two hash maps and answers lookups from
 * them. A file and an in-memory text are split into lines differently, but both pass each line to
 * the same parser, which stores the pair or counts the line as skipped. One map is keyed by the
 * word as written, the other by its lower-case form, and a lookup tries them in that order. The
 * loaders fill the lexicon and then hand it out as const, so its contents no longer change once a
 * caller holds it.
 */
#include "phonetize/text/latin_lexicon.h"

#include "common/input_file.h"
#include "common/line_reader.h"
#include "phonetize/rules/notation.h"
#include "phonetize/stress/accent_marks.h"
#include "phonetize/text/tokens.h"

namespace phonetize::text {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (is_blank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  return text;
}

bool is_ascii_letter(char c) { return is_latin_letter(c); }
bool is_apostrophe(char c) { return c == '\'' || c == '\x92'; }  // ' and the typographic ’

// Latin letters with hyphens and apostrophes between them ("e-mail",
// "O'Reilly").
bool is_latin_word(std::string_view word) {
  if (word.empty() || !is_ascii_letter(word.front()) || !is_ascii_letter(word.back())) return false;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    const char c = word[i];
    if (is_ascii_letter(c)) continue;
    // Looking back one character rejects doubled marks: "Wi-Fi" passes, but in "Wi--Fi" the second
    // hyphen follows a hyphen.
    if ((c == '-' || is_apostrophe(c)) && is_ascii_letter(word[i - 1])) continue;
    return false;
  }
  return true;
}

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The Russian side as the reader hands it on: lower-case Russian words,
// "+" and the backslash after a vowel, hyphens between letters, single
// blanks.  False for anything else.
bool read_spelling(std::string_view text, std::string& out) {
  out.clear();
  bool gap = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '_') {
      // A blank is only remembered here and written before the next character, so leading and
      // trailing blanks vanish and a run such as " _ " becomes one.
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    if (is_russian_letter(c)) {
      out += to_lower_case(c);
    } else if ((c == '+' || c == '\\') && !out.empty() && kVowelLetters.has(out.back())) {
      out += c;
    } else if (c == '-' && !out.empty() && out.back() != ' ' && out.back() != '-' && i + 1 < text.size() &&
               is_russian_letter(text[i + 1])) {
      out += c;
    } else {
      return false;
    }
  }
  return !out.empty();
}

}  // namespace

void LatinLexicon::skip(std::size_t number) {
  // Only the first skip records its line number; 0 means that no line was skipped.
  if (skipped_++ == 0) first_skipped_ = number;
}

void LatinLexicon::add_line(std::string_view line, std::size_t number, encoding::Encoding encoding) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos || line.find('\t', tab + 1) != std::string_view::npos) return skip(number);
  const std::string_view latin = trimmed(line.substr(0, tab));
  std::string_view russian = trimmed(line.substr(tab + 1));
  std::string notation;
  if (encoding == encoding::Encoding::kUtf8) {
    if (append_notation_of_utf8(russian, notation).status != encoding::Conversion::Status::kOk) return skip(number);
    // The view now points into `notation`, which must outlive the parsing below.
    russian = notation;
  }
  std::string spelling;
  if (!is_latin_word(latin) || !read_spelling(russian, spelling)) return skip(number);
  std::string lower(latin);
  for (char& c : lower) c = lower_ascii(c);
  // emplace leaves an existing key alone, so the first line wins in each map. After "Windows" and
  // then "WINDOWS", both are in `spellings_`, but "windows" keeps the spelling of the first. This
  // call copies `spelling` and must come before the next one, which moves it away.
  lower_case_.emplace(std::move(lower), spelling);
  spellings_.emplace(std::string(latin), std::move(spelling));
}

LatinLexicon::Load LatinLexicon::load_file(const std::string& path, encoding::Encoding encoding) {
  InputFile file;
  if (!file.open(path)) return {Load::Status::kCannotOpen, nullptr, file.error()};
  LineReader::Settings settings;
  settings.encoding = encoding;
  settings.check = LineReader::Check::kEveryLine;
  settings.program = "phonetize";
  settings.name = path;
  LineReader reader(file, std::move(settings));
  if (reader.utf16() != encoding::Utf16::kNo) return {Load::Status::kUtf16, nullptr, 0, 0, reader.utf16()};
  auto lexicon = std::shared_ptr<LatinLexicon>(new LatinLexicon);
  std::string piece;
  while (reader.read(piece)) lexicon->add_line(piece, reader.line(), encoding);
  // A read error is reported ahead of a malformed line, and either one discards the entries
  // gathered so far.
  if (reader.failed()) return {Load::Status::kCannotRead, nullptr, reader.error()};
  if (const auto bad = reader.bad_utf8_line()) return {Load::Status::kBadUtf8, nullptr, 0, *bad};
  return {Load::Status::kOk, std::move(lexicon)};
}

std::shared_ptr<const LatinLexicon> LatinLexicon::from_text(std::string_view text, encoding::Encoding encoding,
                                                            std::size_t* skipped) {
  auto lexicon = std::shared_ptr<LatinLexicon>(new LatinLexicon);
  if (encoding == encoding::Encoding::kUtf8 && text.starts_with(encoding::kUtf8ByteOrderMark)) {
    text.remove_prefix(encoding::kUtf8ByteOrderMark.size());
  }
  // Judged once on the whole text, before the loop cuts lines at NUL bytes.
  const bool utf16 = encoding::utf16_of(text) != encoding::Utf16::kNo;
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack a line feed; `end` is then the size, and removing `end + 1` would run
    // past the text. For "a\nb" the passes remove 2 bytes, then 1.
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    // As a file is read: a NUL ends the text of its line.
    line = line.substr(0, line.find('\0'));
    if (utf16 || (encoding == encoding::Encoding::kUtf8 && !encoding::is_valid_utf8(line))) {
      lexicon->skip(number);
      continue;
    }
    lexicon->add_line(line, number, encoding);
  }
  if (skipped != nullptr) *skipped = lexicon->skipped_;
  return lexicon;
}

// The view returned points into the stored string, so it is valid only while the lexicon lives.
// Trying the exact form first lets "US" and "us" have different spellings; "WINDOWS", if not
// listed itself, is found through "windows".
std::optional<std::string_view> LatinLexicon::spelling(std::string_view latin_word) const {
  if (const auto found = spellings_.find(latin_word); found != spellings_.end()) return found->second;
  std::string lower(latin_word);
  for (char& c : lower) c = lower_ascii(c);
  if (const auto found = lower_case_.find(std::string_view(lower)); found != lower_case_.end()) return found->second;
  return std::nullopt;
}

}  // namespace phonetize::text

/*
 * Turns lexicon entries in Scheme notation into stressed forms in Windows-1251. The text is cut
 * into lines, and a line is parsed to its end before any of its entries is used, so one malformed
 * entry drops the whole line. Each parsed entry is then converted and checked, and either skipped
 * with a reason or handed to add_parts with the index of its stressed vowel. Forms, skips and bad
 * lines all collect in the caller's SourceForms.
 */
#include "stresslex/festival_lexicon.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/encoding.h"
#include "common/cp1251.h"

namespace stresslex {
namespace {

using namespace cp1251::literals;

// The parts of speech of the lexicon.
constexpr std::string_view kPartsOfSpeech[] = {
    "adj", "adv",   "adv-j", "adv-v", "aux",   "cc",  "det", "in",      "n",     "name", "num",
    "num-p", "pps", "pron",  "pron-p", "pron-r", "prp", "sname", "surname", "v",   "wp",
};

// The parts of speech of names: first names, patronymics, surnames.  Their
// stress is a name's, which does not stand for a common word of the same
// letters ("зубов": the surname "зу+бов", the noun "зубо+в").
constexpr std::string_view kNameParts[] = {"name", "sname", "surname"};

constexpr std::string_view kVowels = "аеёиоуыэюяАЕЁИОУЫЭЮЯ"_cp;

// The views point into the parsed text, so an entry must not outlive it.
struct Entry {
  std::string_view word;  // UTF-8, as written
  std::string_view part_of_speech;
  unsigned long stress = 0;
  bool fix_yo = false;
};

// Reads one entry at text[at] and moves `at` past it.
class EntryParser {
 public:
  explicit EntryParser(std::string_view text) : text_(text) {}

  // Skips blanks first, so that a blank line, or blanks after the last entry, do not count as the
  // start of another entry.
  bool at_end() {
    skip_blanks();
    return at_ == text_.size();
  }

  // Gives nullopt at the first thing that does not fit and leaves the position there, so the
  // caller must drop the line and not call again.
  std::optional<Entry> next() {
    Entry entry;
    skip_blanks();
    if (!take('(') || !take('"')) return std::nullopt;
    // There is no escape for a quote: the next one ends the word. Blanks inside are kept, for
    // read_entry to tell several words by.
    const std::size_t close = text_.find('"', at_);
    if (close == std::string_view::npos) return std::nullopt;
    entry.word = text_.substr(at_, close - at_);
    at_ = close + 1;
    skip_blanks();
    entry.part_of_speech = token();
    skip_blanks();
    if (!take('(')) return std::nullopt;
    const char* first = text_.data() + at_;
    const char* last = text_.data() + text_.size();
    // The digits must stand directly between the parentheses: "( 3)", "(3 )", "(-1)" and a number
    // too large for the type are all refused.
    const auto [stop, error] = std::from_chars(first, last, entry.stress);
    if (error != std::errc() || stop == first) return std::nullopt;
    at_ += static_cast<std::size_t>(stop - first);
    if (!take(')')) return std::nullopt;
    for (;;) {
      skip_blanks();
      if (take(')')) return entry;
      // At the end of the line, a quote or an opening parenthesis the token is empty, which is not
      // the flag, so the loop cannot go on without advancing.
      const std::string_view flag = token();
      if (flag != "fix_yo") return std::nullopt;
      entry.fix_yo = true;
    }
  }

 private:
  // "\r" counts as a blank, which lets lines ending in "\r\n" through.
  void skip_blanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
  }
  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // May be empty. An empty part of speech passes the parser and is refused by read_entry, as it is
  // not in kPartsOfSpeech.
  std::string_view token() {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != ' ' && text_[at_] != '\t' && text_[at_] != '(' &&
           text_[at_] != ')' && text_[at_] != '"') {
      ++at_;
    }
    return text_.substr(start, at_ - start);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The order of the checks decides which reason is recorded: a word with both a blank and Latin
// letters counts as several words.
void read_entry(const Entry& entry, SourceForms& source) {
  std::string letters;
  const encoding::Conversion conversion = encoding::append_cp1251_of_utf8(entry.word, letters);
  const std::string as_written(entry.word);
  if (conversion.status != encoding::Conversion::Status::kOk) {
    return source.skip(Skip::kOtherLetters, as_written);
  }
  bool latin = false;
  bool other = false;
  bool blank = false;
  std::size_t vowels = 0;
  // The index of the vowel whose number, counted from 1, is the entry's stress. For "абажур" with
  // 3 the vowels stand at 0, 2 and 4, so this becomes 4. A stress of 0 matches none, as the count
  // is at least 1 when compared.
  std::size_t stressed = std::string::npos;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char c = letters[i];
    if (c == ' ') {
      blank = true;
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      latin = true;
    } else if (c != '-' && !lexicon_format::is_letter(c)) {
      other = true;
    } else if (lexicon_format::is_vowel(c) && ++vowels == entry.stress) {
      stressed = i;
    }
  }
  if (blank) return source.skip(Skip::kSeveralWords, as_written);
  if (latin) return source.skip(Skip::kLatinLetters, as_written);
  if (other) return source.skip(Skip::kOtherLetters, as_written);
  if (vowels == 0) return source.skip(Skip::kNoVowel, as_written);
  if (std::find(std::begin(kPartsOfSpeech), std::end(kPartsOfSpeech), entry.part_of_speech) ==
      std::end(kPartsOfSpeech)) {
    return source.skip(Skip::kPartOfSpeech, as_written);
  }
  // Without a stress number only a word of one vowel has a known stress.
  if (entry.stress == 0 ? vowels > 1 : stressed == std::string::npos) {
    return source.skip(Skip::kStressNumber, as_written);
  }
  // Exactly one vowel is left possible here, so the first found is the one meant.
  if (entry.stress == 0) stressed = letters.find_first_of(kVowels);
  if (entry.fix_yo) {
    if (!lexicon_format::is_ye(letters[stressed])) {
      return source.skip(Skip::kYoUnplaceable, as_written);
    }
    // Recorded before the letter changes, since this list takes the spelling with "е". "аксен"
    // with 2 is stored with index 3, then becomes "аксён"; "ё" is also one byte, so the index
    // still holds. A hyphenated word is not recorded here but still goes on to add_parts.
    if (letters.find('-') == std::string::npos) source.spelled_for_yo.push_back({letters, stressed});
    letters[stressed] = "ё"_ch;
  }
  // A name's part of speech must stand in kPartsOfSpeech too, or the entry is skipped before this.
  const bool name = std::find(std::begin(kNameParts), std::end(kNameParts), entry.part_of_speech) !=
                    std::end(kNameParts);
  add_parts(letters, stressed, source, name ? Reading::kName : Reading::kCommon);
}

}  // namespace

void read_festival_text(std::string_view text, SourceForms& source) {
  std::size_t line_number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before any line is passed over, so that the number reported for a bad line is its
    // place in the file.
    ++line_number;
    EntryParser parser(line);
    // at_end() must come first: it is true for an empty line, on which front() may not be called.
    if (parser.at_end() || line.front() == ';') continue;
    // The lexicon's name on the first line.
    if (line_number == 1 && line.find_first_of("( \t\"") == std::string_view::npos) continue;
    std::vector<Entry> entries;
    bool readable = encoding::is_valid_utf8(line);
    while (readable && !parser.at_end()) {
      const std::optional<Entry> entry = parser.next();
      if (entry) {
        entries.push_back(*entry);
      } else {
        readable = false;
      }
    }
    if (!readable) {
      source.bad_line(line_number, "not an entry (\"word\" part-of-speech (stressed vowel)); line skipped");
      continue;
    }
    for (const Entry& entry : entries) read_entry(entry, source);
  }
}

SourceForms read_festival_lexicon(const std::string& path) {
  SourceForms source;
  // Set before reading, so that a source returned with an error still names its file.
  source.path = path;
  const FileText file_text = read_file_text(path);
  if (!file_text.text) {
    source.error = file_text.error;
    return source;
  }
  source.read_all(*file_text.text, read_festival_text, "lexicon");
  return source;
}

}  // namespace stresslex

// Lines of running text through the text stage: whatever the bytes, what it
// hands the rules holds nothing but lower-case Russian words (with their
// marks, inner hyphens and the numeral tables' "|"), single blanks and lone
// breaks between words, and reading a line does not depend on the lines
// read before it.  A second reader looks words up in a stress lexicon and a
// Latin lexicon.
#include <memory>
#include <string>

#include "common/cp1251.h"
#include "fuzz/fuzz_support.h"
#include "phonetize/rules/notation.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/text/latin_lexicon.h"
#include "phonetize/text/text_stage.h"
#include "phonetize/text/tokens.h"

namespace {

using namespace cp1251::literals;
using phonetize::text::ReadText;

// "|" counts as a vowel here, so that a stress mark may stand directly after it.
bool is_vowel(char c) { return phonetize::kVowelLetters.has(c) || c == '|'; }

// Letters pass at once; each mark is judged by the byte before it, and a hyphen also by the byte
// after it.
void check_word(std::string_view word) {
  fuzz::check(!word.empty(), "no empty word");
  fuzz::check(phonetize::kLowerCaseLetters.has(word.front()), "a word starts with a lower-case letter");
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if (phonetize::kLowerCaseLetters.has(c)) continue;
    fuzz::check(i > 0, "a mark follows something");
    const char before = word[i - 1];
    if (c == '+' || c == '\\') {
      fuzz::check(is_vowel(before), "a stress mark follows a vowel");
    } else if (c == '|') {
      fuzz::check(phonetize::kLowerCaseLetters.has(before), "\"|\" follows a letter");
    } else if (c == '-') {
      // The length test comes first so that word[i + 1] stays in range; it also rejects a hyphen
      // at the end. The byte before may be a stress mark as well as a letter, but not another
      // hyphen.
      fuzz::check(i + 1 < word.size() && phonetize::kLowerCaseLetters.has(word[i + 1]) && before != '-',
                  "a hyphen stands between a word's letters");
    } else {
      fuzz::check(false, "a word holds only lower-case Russian letters and its marks");
    }
  }
}

// Checks the result against its status: each status fixes which of words and latin_word must be
// filled and which must be empty.
void check_read(std::string_view line, const ReadText& read) {
  switch (read.status) {
    case ReadText::Status::kRead: {
      fuzz::check(read.latin_word.empty(), "no Latin word in a line read");
      fuzz::check(!read.words.empty(), "a line read has words");
      // Starting as true makes a break in first place fail by the same test that catches two
      // breaks in a row.
      bool after_break = true;  // none may open the words
      // The <= gives one more round when begin equals the size, so a blank at the end yields an
      // empty item, which check_word rejects. After a last word without a blank, begin becomes
      // size + 1 and the loop ends.
      for (std::size_t begin = 0; begin <= read.words.size();) {
        const std::size_t end = std::min(read.words.find(' ', begin), read.words.size());
        const std::string_view item = std::string_view(read.words).substr(begin, end - begin);
        if (item.size() == 1 && item.front() == phonetize::text::kClauseBreak) {
          fuzz::check(!after_break, "a break stands between two words");
          after_break = true;
        } else {
          check_word(item);
          after_break = false;
        }
        begin = end + 1;
      }
      fuzz::check(!after_break, "no break closes the words");
      break;
    }
    case ReadText::Status::kLatinWord:
      fuzz::check(read.words.empty(), "a Latin word leaves no words");
      fuzz::check(!read.latin_word.empty() && line.find(read.latin_word) != std::string_view::npos,
                  "the Latin word is named as written in the line");
      break;
    case ReadText::Status::kNothingToRead:
      fuzz::check(read.words.empty() && read.latin_word.empty(), "nothing read leaves nothing");
      break;
  }
}

// Compares all that check_read looks at: the status, the words and the Latin word.
bool same(const ReadText& a, const ReadText& b) {
  return a.status == b.status && a.words == b.words && a.latin_word == b.latin_word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so both lexicons are built once and outlive the readers of every call; looking_up is
  // given only raw pointers to them.
  static const auto stress_lexicon =
      phonetize::StressLexicon::parse("ми+р\nзако+н\nрека+\nсло+во\n"_cp, encoding::Encoding::kCp1251).lexicon;
  static const auto latin_lexicon = phonetize::text::LatinLexicon::from_text(
      "Windows\tви+ндоус\ne-mail\tи+мэйл\nIT\tай_ти+\n"_cp, encoding::Encoding::kCp1251);
  // These two readers and the result objects serve all lines of the input, so anything left over
  // from an earlier line can show up in the checks.
  phonetize::text::TextReader reader;
  phonetize::text::TextReader looking_up({stress_lexicon.get(), latin_lexicon.get()});
  ReadText read;
  ReadText looked_up;
  ReadText again;
  for (const std::string_view line : fuzz::split_lines(fuzz::as_text(data, size))) {
    reader.read(line, read);
    check_read(line, read);
    looking_up.read(line, looked_up);
    check_read(line, looked_up);
    // A new reader for each line has no history. Its result is compared with that of the
    // long-lived reader, which has seen all the lines before; both work without lexicons.
    phonetize::text::TextReader fresh;
    fresh.read(line, again);
    fuzz::check(same(read, again), "a line reads the same whatever was read before it");
  }
  return 0;
}

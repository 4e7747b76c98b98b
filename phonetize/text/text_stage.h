// Running text read as a person reads it aloud: the stage before the rules.
//
// A line of running text (Windows-1251: the UTF-8 edge has converted it
// already, with the acute accent as "+") becomes what the rules read: the
// words as they are said, in lower case, separated by single blanks, with
// the pauses (sentence and clause ends) written as a lone kClauseBreak
// between blanks:
//
//   "— Нет, не так. 5 кг ЗАКОНА!"  ->  "нет , не так , пять килогра+ммов закона"
//
// Punctuation, quotes, brackets and dashes are never words; a hyphen inside a
// word stays ("кто-нибудь"); numbers, abbreviations and symbols become their
// words (phonetize/text/spoken_forms.h); Latin look-alike letters inside a
// Cyrillic word become Cyrillic; a word in capitals is read as a word or
// spelled out letter by letter (phonetize/text/capitals.h).  "+" and the
// backslash after a vowel stay where the writer put them.  Number words keep
// the marks of the rules' numeral tables ("+" after the stressed vowel, "|"
// for "ё").
//
// The rules then transcribe each stretch between two breaks as a phrase of
// its own, so that no voicing or clitic crosses a pause, and join the
// phones.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "phonetize/text/capitals.h"
#include "phonetize/text/tokens.h"

namespace phonetize {
class StressLexicon;
}

namespace phonetize::text {

class LatinLexicon;

// Stands between blanks for a pause in the words of ReadText::words.
inline constexpr char kClauseBreak = ',';

struct ReadText {
  enum class Status {
    kRead,           // `words` holds the line as said
    kLatinWord,      // a word in Latin script that no lexicon spells: `latin_word` as written
    kNothingToRead,  // no word at all (only punctuation and symbols that say nothing)
  };
  Status status = Status::kRead;
  std::string words;       // Windows-1251 notation, see above; empty unless kRead
  std::string latin_word;  // kLatinWord: the first such word, as written
  // Number forms read as written because no reading of them is known: a
  // hyphen ending that ends no form of its number ("5-ка"), a compound
  // whose number has no combining form ("1500-летие") or whose second part
  // is missing ("30- и 40-летние").
  std::size_t numbers_as_written = 0;
};

// What the text stage looks words up in; both optional and shared, never
// changed.
struct TextSources {
  // A word in capitals that the lexicon holds (in lower case) is read as a
  // word, not spelled.
  const StressLexicon* stress_lexicon = nullptr;
  // A Latin word it holds is read by its Russian spelling.
  const LatinLexicon* latin_lexicon = nullptr;
};

// Reads lines; keeps its working space from line to line.  One reader per
// thread.
class TextReader {
 public:
  explicit TextReader(TextSources sources = {});
  // Reads one line (trimmed or not) into `out`.
  void read(std::string_view line, ReadText& out);

 private:
  // The steps of read(), on the token at `at`; what they read goes to said_.
  std::size_t read_initials(std::size_t at);
  bool read_word(std::size_t at, std::size_t& used);
  bool read_part(std::string_view part, std::size_t at);
  bool is_russian_word(std::string_view letters, std::size_t at);
  void read_cyrillic_part(std::string_view part);
  void say(std::string_view said, ReadText& out);
  void name_lone_letter(ReadText& out);

  TextSources sources_;
  CapitalsContext capitals_;    // for the line being read
  std::vector<Token> tokens_;
  std::string said_;            // what the tokens of one step are read as
  std::string letters_;         // a part of a word with its look-alikes read
  std::string scratch_;         // working space of the capitals
  std::string word_;            // one word as the rules get it
  std::string_view latin_;      // the Latin word being read, as written
  bool pause_ = false;           // a pause since the last word
  std::size_t last_word_at_ = 0; // where the last word starts in the words
  char lone_letter_ = '\0';      // the last word, when it is one letter without a vowel
  bool lone_capital_ = false;    // ... written as a capital
};

}  // namespace phonetize::text

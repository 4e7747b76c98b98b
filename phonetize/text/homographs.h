// The frequent homographs of running text, read as the words around them
// decide: "все" (all) or "всё" (everything), "стоит" as "сто+ит" (costs, is
// worth) or "стои+т" (stands), "окна" as "о+кна" (windows) or "окна+" (of a
// window), and a few more.
//
// Each homograph has its rules, tried in order, and the reading it takes
// where none applies (the reading real text holds most often).  A rule is a
// named table entry: the reading it gives and the test of the neighbouring
// words that makes it apply.  The tests look at the words of the same
// clause only (a pause ends the context, as it ends the phrase) and tell the
// neighbours' grammar from their endings (phonetize/text/word_classes.h).
// Only the homographs whose rules read real sentences better than their
// most frequent reading are here, and the two that are read one way
// whatever stands around them once their "ё" is restored ("её",
// "всё-таки"); every rule reads some sentence right that the others would
// misread.  The README ("Homographs in running text") gives the figures.
//
// The readings are written into the words of the text stage (ReadText::words:
// lower-case Windows-1251 words, single blanks, a lone "," for a pause) as a
// writer's mark would be: "+" after the stressed vowel ("сто+ит"), or the
// "ё" ("всё", "её+").  A word the writer marked already is left alone.  The
// stress sources then leave a marked word to its mark, and the rules read
// it as written.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace phonetize::text {

// The words around a homograph, as its rules see them: each word's letters
// without marks ("," for a pause), and where the homograph stands.
class HomographContext {
 public:
  HomographContext(std::span<const std::string> words, std::size_t at) : words_(words), at_(at) {}

  // The word `offset` words away from the homograph within its clause;
  // empty where the clause (or the line) ends first.
  std::string_view word(std::ptrdiff_t offset) const;
  std::string_view previous() const { return word(-1); }
  std::string_view next() const { return word(1); }
  // The first word after the homograph that is not one of `skipped` (the
  // pronouns and particles the grammar sees through).
  std::string_view next_skipping(std::span<const std::string_view> skipped) const;
  // The homograph is followed by a pause or ends the line; and the word
  // after that pause (empty at the end of the line).
  bool ends_clause() const;
  std::string_view after_pause() const;
  // The words of the clause after and before the homograph.
  std::span<const std::string> rest_of_clause() const;
  std::span<const std::string> start_of_clause() const;

 private:
  std::span<const std::string> words_;
  std::size_t at_;
};

struct HomographRule {
  std::string_view name;     // as the report of guessed stress shows it: "vsyo-clause-end"
  std::string_view reading;  // with its mark or its "ё": "всё", "сто+ит"
  bool (*applies)(const HomographContext&);
};

struct Homograph {
  std::string_view written;  // lower case, without marks: "все"
  std::span<const HomographRule> rules;
  HomographRule otherwise;   // its reading where no rule applies (`applies` unused)
  // Its readings write an "ё" the text left out: read only with the
  // restoration of "ё" (TranscriberOptions::restore_yo).
  bool writes_yo = false;
};

// Every homograph read here, in no particular order.
std::span<const Homograph> homographs();
// The one written `letters`, or null.
const Homograph* find_homograph(std::string_view letters);
// The reading of the homograph at the context's place: the first of its
// rules that applies, or its `otherwise`.
const HomographRule& choose_reading(const Homograph& homograph, const HomographContext& context);

// A homograph read by its rules: where its reading stands in the words as
// rewritten, and which rule chose it.
struct HomographChoice {
  std::size_t at = 0;
  std::size_t length = 0;
  std::size_t word = 0;  // its place among the words of the line (HomographReader::words)
  const Homograph* homograph = nullptr;
  const HomographRule* rule = nullptr;
};

// Reads the homographs of lines of words; keeps its working space.
class HomographReader {
 public:
  // The words with each homograph written as its reading (a view of the
  // reader's own copy, valid until the next call; `words` itself when there
  // is none), and the choices, in order, in `choices` (cleared first).
  // With `write_yo` false the homographs that write an "ё" are left as
  // written.
  std::string_view read(std::string_view words, bool write_yo, std::vector<HomographChoice>& choices);
  // The words of the line last read as the rules saw them (letters without
  // marks, "," for a pause): the context of each choice.
  std::span<const std::string> words() const { return {letters_.data(), count_}; }

 private:
  std::vector<std::string> letters_;       // each word's letters without marks
  std::vector<std::string_view> written_;  // each word as written
  std::size_t count_ = 0;                  // the words of the line in letters_
  std::string out_;
};

}  // namespace phonetize::text

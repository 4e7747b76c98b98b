// What one stress dictionary gave: its stressed forms, and what it could not
// read and why.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "phonetize/stress/lexicon_format.h"

namespace stresslex {

// The letters of the forms and the marks of the lexicon file.
namespace lexicon_format = phonetize::lexicon_format;

// A word form in Windows-1251 lower case, without marks, and the byte index
// of its stressed vowel: a line of the lexicon file.
using StressedForm = lexicon_format::Form;

// Why a form of a dictionary was left out.
enum class Skip {
  kNoVowel,
  kLatinLetters,
  kOtherLetters,
  kSeveralCapitals,
  kNoStressMark,
  kPartOfSpeech,
  kStressNumber,
  kSeveralWords,
  kYoUnplaceable,
  kInitialCapital,
};
inline constexpr std::size_t kSkipKinds = 10;

// How the summary names a reason: "no vowel", "several capitals", ...
std::string_view skip_reason(Skip skip);

struct SourceForms {
  std::string path;
  // False when the file could not be used at all; `error` says why.
  bool usable = false;
  std::string error;
  // The stressed forms, sorted, each once.
  std::vector<StressedForm> forms;
  // Spellings with "е" that the source itself says stand for the form with
  // "ё" at the stressed vowel: not forms of their own, also where the source
  // lists them too.
  std::vector<StressedForm> spelled_for_yo;
  // Distinct skipped forms (Windows-1251 where they have that form) by reason.
  std::array<std::unordered_set<std::string>, kSkipKinds> skipped;
  // Lines that are not of the file's format: the first few named, all counted.
  std::vector<std::string> line_problems;
  std::size_t unreadable_lines = 0;

  void skip(Skip why, std::string_view as_written) {
    skipped[static_cast<std::size_t>(why)].emplace(as_written);
  }
  void bad_line(std::size_t line_number, std::string_view what);
  // Leaves the source unusable because the system failed on its file:
  // `error` becomes "can't open PATH: REASON" for `doing` "can't open" and
  // the errno value `system_error`.
  void cannot(std::string_view doing, int system_error);
  // Sorts the forms, drops repeats and the spellings for "ё".
  void finish();
  // Reads the whole text of the source with `read` (one of the readers of
  // the dictionaries) and finishes it.  An empty text, or one that gives not
  // a single stressed form (not a `format` of the expected kind), leaves the
  // source unusable with `error` saying why.
  void read_all(std::string_view text, void (*read)(std::string_view, SourceForms&), std::string_view format);
};

// The stressed form of each part of a word between hyphens that can be read:
// `stressed` is the byte index in `word` (Windows-1251, any case) of the
// stressed vowel, or npos when the stress is only known where a part has a
// single vowel.  Parts with several vowels and none stressed are skipped as
// kNoStressMark, parts without a vowel as kNoVowel.
void add_parts(std::string_view word, std::size_t stressed, SourceForms& source);

}  // namespace stresslex

// What one stress dictionary gave: its stressed forms, and what it could not
// read and why.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// How a source reads a form where it attests it: as a common word, or as a
// name only (a first name or surname of the voice lexicon, a capitalised word
// of the dictd dictionary: "ЛОндон", "БольшАя" of "Большая Медведица").
enum class Reading { kCommon, kName };

// How often a source attests a form with its stress, by reading.  The counts
// stop at lexicon_format::kMaxCount.
struct Attestations {
  std::uint32_t common = 0;
  std::uint32_t name = 0;

  std::uint32_t total() const;
  void add(Reading reading, std::uint32_t times = 1);
  Attestations& operator+=(const Attestations& other);
  bool operator==(const Attestations&) const = default;
};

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
  // True for a source that writes "ё" wherever it belongs: an "е" spelling
  // it gives is a word of its own, not "ё" written "е" (the dictd
  // dictionary writes "ё"; the voice lexicon most often writes "е").
  bool writes_yo = false;
  std::string error;
  // The stressed forms, sorted, each once, once finish() has run; before,
  // each time the source attests one, in the order read.
  std::vector<StressedForm> forms;
  // How often the source attests forms[i], and as what: once finish() has
  // run, parallel to `forms`; before, the reading of each.
  std::vector<Attestations> attested;
  // Spellings with "е" that the source itself says stand for the form with
  // "ё" at the stressed vowel: not forms of their own, also where the source
  // lists them too.
  std::vector<StressedForm> spelled_for_yo;
  // Distinct skipped forms (Windows-1251 where they have that form) by reason.
  std::array<std::unordered_set<std::string>, kSkipKinds> skipped;
  // Lines that are not of the file's format: the first few named, all counted.
  std::vector<std::string> line_problems;
  std::size_t unreadable_lines = 0;

  // Records one occurrence of `form`, read as `reading`: the one way forms
  // come into `forms`.
  void attest(StressedForm form, Reading reading = Reading::kCommon);
  void skip(Skip why, std::string_view as_written) {
    skipped[static_cast<std::size_t>(why)].emplace(as_written);
  }
  void bad_line(std::size_t line_number, std::string_view what);
  // Leaves the source unusable because the system failed on its file:
  // `error` becomes "can't open PATH: REASON" for `doing` "can't open" and
  // the errno value `system_error`.
  void cannot(std::string_view doing, int system_error);
  // Sorts the forms, counts the repeats of each and drops the spellings for
  // "ё".
  void finish();
  // The attestations of `form`, none where the source does not give it.
  Attestations attestations(const StressedForm& form) const;
  // Reads the whole text of the source with `read` (one of the readers of
  // the dictionaries) and finishes it.  An empty text, or one that gives not
  // a single stressed form (not a `format` of the expected kind), leaves the
  // source unusable with `error` saying why.
  void read_all(std::string_view text, void (*read)(std::string_view, SourceForms&), std::string_view format);
};

// The whole text of a dictionary file, read as bytes (UTF-16 is told from
// the bytes before its NULs cut the lines), or why it could not be read:
// "can't open PATH: REASON", "can't read PATH: REASON", or the refusal of
// UTF-16.
struct FileText {
  std::optional<std::string> text;
  std::string error;
};
FileText read_file_text(const std::string& path);

// The stressed form of each part of a word between hyphens that can be read:
// `stressed` is the byte index in `word` (Windows-1251, any case) of the
// stressed vowel, or npos when the stress is only known where a part has a
// single vowel.  Parts with several vowels and none stressed are skipped as
// kNoStressMark, parts without a vowel as kNoVowel.  Each part read is
// attested once, as `reading`.
void add_parts(std::string_view word, std::size_t stressed, SourceForms& source,
               Reading reading = Reading::kCommon);

}  // namespace stresslex

// A guess at the stress of a word that no stress lexicon holds, learned from
// the lexicon's forms.
//
// Two rules, tried in this order:
//   stem    The word's stem is its longest common beginning with forms of the
//           lexicon.  When the stem is long enough, leaves only a short
//           ending (both measured against each other: see the thresholds),
//           and every form that shares it is stressed on it, the word
//           takes the stressed vowel that most of those forms have
//           ("зазубрился" after "зазу+брить").  Where the forms sharing the
//           stem are stressed after it (a mobile stress), the rule stays
//           silent and the ending rule looks for a stress after the stem
//           first.
//   ending  Otherwise the longest ending of the word that is seen in enough
//           forms of the lexicon gives the stress that most of them have,
//           counted in vowels from the end of the word ("-ость" after
//           "мо+лодость").
// A word neither rule places keeps the first-vowel rule.
//
// Words are Windows-1251 lower-case letters without marks; a stress is the
// byte index of the stressed vowel.  The model is immutable once learned and
// may be shared between threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace phonetize {

class StressLexicon;

struct StressGuessThresholds {
  // Letters a stem must share with its relatives, letters the word may have
  // after it, and how many letters more than those the stem must have.
  std::size_t min_stem = 3;
  std::size_t max_after_stem = 4;
  std::size_t min_stem_lead = 3;
  // The longest ending looked at (at most 9), and the number of forms an
  // ending must be seen in.
  std::size_t max_ending = 9;
  std::size_t min_ending_forms = 1;
};

// A form of the lexicon: lower-case letters without marks and the byte index
// of the stressed vowel.
struct StressedWord {
  std::string letters;
  std::size_t stressed = 0;
};

// How a word that the user did not stress got its stress: guessed from a
// related form, from its ending, or left to the first-vowel rule; or, for a
// form the lexicon gives with two stresses, the reading its sources attest
// most often, or the one a context rule chose from the neighbouring words.
// A word no spelling of the lexicon holds may also have been given a "ё"
// that the forms sharing its stem write (--guess-yo).
enum class GuessReason { kStem, kEnding, kFirstVowel, kFrequent, kContext, kYo };

// The names of a GuessReason: as the report of guessed stress writes it
// after the word ("stem", "ending", "first vowel") and as a constant
// ("STEM", "ENDING", "FIRST_VOWEL", the Python enum's members).  In the
// order of the enum.
struct GuessReasonName {
  GuessReason reason;
  std::string_view text;
  std::string_view constant;
};
inline constexpr GuessReasonName kGuessReasonNames[] = {
    {GuessReason::kStem, "stem", "STEM"},
    {GuessReason::kEnding, "ending", "ENDING"},
    {GuessReason::kFirstVowel, "first vowel", "FIRST_VOWEL"},
    {GuessReason::kFrequent, "frequent", "FREQUENT"},
    {GuessReason::kContext, "context", "CONTEXT"},
    {GuessReason::kYo, "yo", "YO"},
};
inline constexpr std::size_t kGuessReasonCount = std::size(kGuessReasonNames);

inline const GuessReasonName& name_of(GuessReason reason) {
  return kGuessReasonNames[static_cast<std::size_t>(reason)];
}

struct StressGuess {
  GuessReason reason = GuessReason::kFirstVowel;
  // The byte index of the stressed vowel; npos for a word without a vowel.
  std::size_t stressed = std::string::npos;
  // kStem: the related form, "+" after its stressed vowel; kEnding: the
  // ending; kFirstVowel: empty.
  std::string evidence;
};

class StressGuessModel {
 public:
  StressGuessModel() = default;
  // Learns from the forms of more than one vowel; a spelling given with two
  // stresses teaches nothing.  Deterministic: the same forms in any order
  // give the same model.
  explicit StressGuessModel(std::vector<StressedWord> forms, const StressGuessThresholds& thresholds = {});

  StressGuess guess(std::string_view word) const;

  // The forms learned from.
  std::size_t size() const { return letters_.size(); }

 private:
  // `after`: set to the stem's length where every form sharing the stem is
  // stressed after it; the ending rule then takes only a stress from there on.
  bool guess_from_stem(std::string_view word, StressGuess& out, std::size_t& after) const;
  bool guess_from_ending(std::string_view word, StressGuess& out, std::size_t after) const;

  StressGuessThresholds thresholds_;
  // The forms, sorted, and their stresses.
  std::vector<std::string> letters_;
  std::vector<std::uint8_t> stressed_;
  // Per ending (its letters and length packed), sorted: the number of forms
  // with it, and the stresses (vowels from the end, 1 to 15) from the most
  // frequent down, four bits each.
  std::vector<std::uint64_t> ending_keys_;
  std::vector<std::uint32_t> ending_forms_;
  std::vector<std::uint64_t> ending_ranking_;
};

// The model of the forms a lexicon gives with one stress, to share between
// the Transcribers of several threads.
std::shared_ptr<const StressGuessModel> learn_stress_guess(const StressLexicon& lexicon,
                                                           const StressGuessThresholds& thresholds = {});

}  // namespace phonetize

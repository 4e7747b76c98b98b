// A guess at the "ё" of a word written with "е" that the stress lexicon does
// not hold, neither as written nor with any of its "е" read as "ё": learned
// from the lexicon's forms that write "е" or "ё".
//
// Russian keeps the "ё" of a stem through the forms that keep its stress
// ("ёлка", "ёлки", "ёлкой"; "трёхкилометровый", "трёхкилометровкой"), so a
// word the lexicon lacks takes a "ё" where its relatives in the lexicon have
// one.  The rule:
//   stem    The word's stem is its longest common beginning with forms of the
//           lexicon, both read with "е" for "ё".  When the stem is long
//           enough and leaves only a short ending, an "е" of the stem with
//           at least one letter of the stem after it becomes "ё" when every
//           form that shares the stem has "ё" there; one form with "е" there
//           keeps the "е" ("звезд-" is "звёзды" and "звезды").  "ё" is always
//           stressed, and where the stress moves off it the "е" comes back
//           ("ублажён", "ублажение"; "обнулён", "обнуление"), so the word's
//           ending from the "е" on must be one whose "е" the lexicon's forms
//           often write "ё"; an ending no form has is taken only far enough
//           from the end of the stem ("трехкилометровкой"), since near it
//           the forms of a verb and of its participle part ("обвёрнут").
// Where the stems of the lexicon do not decide, the word is left as
// written.  Two more rules were measured and gave back too few words for
// the ordinary words they gave a "ё": the "ё" of forms with the same long
// ending ("перечеркиваешь" after "зачёркиваешь"), wrong on participles in
// "-енный" above all; and a participle's "-ённый" from its verb stressed on
// the present-tense ending ("объясненную" after "объясни+т"), wrong where
// the lexicon's verb is a homonym or stressed otherwise ("пари+т",
// "подари+т", "усиди+т" beside "па+ренный", "пода+ренный", "уси+женный").
//
// Words are Windows-1251 lower-case letters without marks.  The model is
// immutable once learned and may be shared between threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace phonetize {

class StressLexicon;

struct YoGuessThresholds {
  // Letters the stem must have, letters the word may have after it, and
  // letters of the stem that must follow the "е".
  std::size_t min_stem = 5;
  std::size_t max_after_stem = 3;
  std::size_t min_after_yo = 1;
  // Of the forms of the lexicon that end as the word does from the "е" on,
  // the share (in per cent) that must have "ё" there.
  std::size_t min_yo_share = 10;
  // Where no form ends so, the letters of the stem that must follow the "е".
  std::size_t unattested_after_yo = 4;
};

struct YoGuess {
  enum class Rule { kNone, kStem } rule = Rule::kNone;
  // A bit per letter of the word (bit i for letter i) that is "ё".
  std::uint64_t yo_letters = 0;
  // kStem: a form of the lexicon that shares the stem, with its "ё".
  std::string evidence;
};

class YoGuessModel {
 public:
  YoGuessModel() = default;
  // Learns from the forms (lower-case letters, "ё" as written) that hold an
  // "е" or a "ё"; the others teach nothing.  Deterministic: the same forms
  // in any order give the same model.
  explicit YoGuessModel(std::span<const std::string_view> forms, const YoGuessThresholds& thresholds = {});
  explicit YoGuessModel(const std::vector<std::string>& forms, const YoGuessThresholds& thresholds = {});

  // `word`: lower-case letters written with "е", no "ё".
  YoGuess guess(std::string_view word) const;

  // The forms learned from.
  std::size_t size() const { return stems_.size(); }
  // The bytes the model holds.
  std::size_t memory() const { return stems_.memory() + endings_.memory(); }

  // The forms, read with "е" for "ё", sorted, each with its "ё" letters: as
  // written (for the stems) or back to front (for the endings).
  class Keys {
   public:
    void build(std::span<const std::string_view> forms, bool reversed);
    std::size_t size() const { return length_.size(); }
    std::size_t memory() const;
    std::string_view key(std::size_t k) const { return {letters_.data() + offset_[k], length_[k]}; }
    std::uint64_t yo(std::size_t k) const { return yo_[k]; }
    // The longest beginning of `query` that a key shares, and the keys
    // [first, last) that start with it.
    struct Shared {
      std::size_t length = 0;
      std::size_t first = 0;
      std::size_t last = 0;
    };
    Shared longest_shared(std::string_view query) const;
    // The keys [first, last) that start with `prefix`.
    Shared starting_with(std::string_view prefix) const;

   private:
    std::string letters_;
    std::vector<std::uint32_t> offset_;
    std::vector<std::uint8_t> length_;
    std::vector<std::uint64_t> yo_;
  };

 private:
  bool guess_from_stem(std::string_view word, YoGuess& out) const;
  // Whether the forms ending as `word` does from its "е" at `at` on have
  // "ё" there often enough: kUnattested when no form ends so.
  enum class Ending { kTakesYo, kKeepsYe, kUnattested };
  Ending ending_takes_yo(std::string_view word, std::size_t at) const;

  YoGuessThresholds thresholds_;
  Keys stems_;
  Keys endings_;
};

// The model of a lexicon's forms (those it gives with one stress), to share
// between the Transcribers of several threads.
std::shared_ptr<const YoGuessModel> learn_yo_guess(const StressLexicon& lexicon,
                                                   const YoGuessThresholds& thresholds = {});

}  // namespace phonetize

// Stress for the words of an entry that carry no mark, before the first-vowel
// rule of the word stage gives them one.
//
// The words are the parts of the entry between "_", blanks and hyphens, as
// written: a mark placed here counts as if the user had written it, so the
// normalisation and the word stage treat the word exactly as a marked word.
// A word is left alone when it carries a "+" or a backslash, holds a digit
// (numbers are read out with their own stress), is written in capitals only
// (an abbreviation is spelled out letter by letter; running text comes in
// lower case, a word in capitals read as a word lower-cased by the text
// stage, phonetize/text/capitals.h) or has fewer
// than two vowels (its stress is not in question).  Punctuation around a
// word does not belong to it.  The others take, in this order:
//   - the stress the lexicon gives the word in lower case, when it gives one;
//   - for a word the lexicon lists with two stresses, as
//     TranscriberOptions::stress_ambiguous says: kFrequent, the reading its
//     counts attest most (a guessed word of reason kFrequent, evidence "37 of
//     42"), or, without counts for it, the guess; kGuess, the guess;
//     kFirstVowel, the first-vowel rule (the guess is not asked);
//   - with restore_yo, when the lexicon does not hold the word at all: the
//     one form of the lexicon that the word is with some of its "е" read as
//     "ё" ("елка" becomes "ё+лка" for the rules; a word of one vowel too,
//     "мед" becomes "мёд"), unless two forms match (then it is left alone
//     and counted);
//   - with stress_yo, the stress on its first "ё";
//   - with a stress guess, the stress its stem or ending suggests
//     (phonetize/stress/guess.h): a guessed word, with its reason;
//   - otherwise the first-vowel rule stresses it later: a guessed word.
// In a hyphenated word that got a stress here, every part of one vowel
// before that part is stressed on its vowel, so that the word stage splits
// the parts where the hyphens are.  With a lexicon or the guess, the parts
// phonetize/stress/particles.h names are unstressed: a particle after a
// hyphen is not looked up and takes no stress ("кто-нибудь" stays unmarked,
// read "кто+нибудь"; after a stressed host it is written with the mark that
// glues it to the host, "кого+-нибу+дь", read "кого+нибудь"); after "кое-"
// the host is marked where its stress is ("кое-что+"); "из-за" and "из-под"
// are stressed on their second part.  None of these parts is a guessed word.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "phonetize/stress/guess.h"
#include "phonetize/transcriber_options.h"

namespace phonetize {

class StressLexicon;
class StressGuessModel;

// A word whose stress was guessed: where it stands in the entry, whether the
// lexicon lists it with two stresses, and, with a stress guess, the rule
// that placed it and what the rule went by (a related form or an ending).
struct GuessedSpan {
  std::size_t at = 0;
  std::size_t length = 0;
  bool ambiguous = false;
  GuessReason reason = GuessReason::kFirstVowel;
  std::string evidence;
  // The word as it was read: lower case, "ё" where it was restored, "+"
  // after the stressed vowel ("туда+").  A span another stage adds may
  // leave it empty: the word is then shown stressed as its marks say.
  std::string stressed = {};
};

// How the words of an entry got their stress from the lexicon.
struct UnmarkedWordCounts {
  std::size_t from_lexicon = 0;  // as written, or with "ё" restored
  std::size_t restored_yo = 0;   // of those, with "ё" restored
  std::size_t yo_ambiguous = 0;  // words whose "ё" spellings match two forms
};

// Working space of mark_unmarked_words, kept from call to call.
struct UnmarkedWordScratch {
  struct Part;
  std::vector<Part> parts;
  std::string lower_case;
  std::string variant;
  UnmarkedWordScratch();
  ~UnmarkedWordScratch();
};

// Whether hyphenated words get the stress of the particles table: where a
// lexicon or the guess is in use (without them a word is left to the word
// stage as it always was).  Transcription::words drops the marks that glue
// a particle to its host under the same condition.
bool uses_particles(const TranscriberOptions& rules);

// Writes to `out` the entry (Windows-1251 notation, "_" as written) with the
// marks the stress sources of `rules` add (its lexicon, restore_yo,
// stress_yo and stress guess; the rest of the options play no part here), and appends to `guessed` the words left to the
// first-vowel rule (and, with a stress guess, those it placed), positions
// counted in `entry`; adds to `counts` what the lexicon gave.  `out` is left
// alone when the rules add no mark (no lexicon, no stress_yo, no guess) or
// is null.
void mark_unmarked_words(std::string_view entry, const TranscriberOptions& rules, std::string* out,
                         std::vector<GuessedSpan>& guessed, UnmarkedWordScratch& scratch,
                         UnmarkedWordCounts* counts = nullptr);

}  // namespace phonetize

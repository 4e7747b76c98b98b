// The settings of a Transcriber: how it reads its entries and where the
// stress of an unmarked word comes from.
#pragma once

#include <memory>

#include "common/encoding.h"
#include "common/phone_set.h"

namespace phonetize {

class StressLexicon;
class StressGuessModel;
class YoGuessModel;

namespace text {
class LatinLexicon;
}

// How a word is stressed that the lexicon lists with two stresses (a
// homograph such as "за+мок" and "замо+к").
enum class StressAmbiguous {
  kFirstVowel,  // the first-vowel rule, as for a word no source stresses
  kFrequent,    // the reading the lexicon's counts attest most often; with
                // text, first the context rules for the frequent homographs
  kGuess,       // the stress guess, as for a word the lexicon does not hold
};

// How a Transcriber reads its entries.  The defaults transcribe exactly as
// the phonetize program does without options.
struct TranscriberOptions {
  // An entry with two or more "+" and no "-" is a phrase whose marked words
  // each keep their stress, instead of an entry set aside.
  bool phrases = false;

  // The encoding of the entries given without one and of the texts of
  // their Transcriptions (all but the phrase string, which is the rules'
  // own).
  // In UTF-8 an acute accent (U+0301) after a vowel stands for "+", a grave
  // accent (U+0300) is dropped, and an entry with a character outside
  // Windows-1251 is set aside.  The rules always run on Windows-1251.
  encoding::Encoding encoding = encoding::Encoding::kCp1251;

  // Stress for the words an entry leaves unmarked, tried in this order
  // before the first-vowel rule (see phonetize/stress/unmarked_words.h): the
  // lexicon's stress (shared and never changed: one lexicon serves the
  // Transcribers of every thread), then, with stress_yo, the stress on "ё".
  std::shared_ptr<const StressLexicon> stress_lexicon;
  bool stress_yo = false;
  // (A further source of stress for unmarked words belongs after these and
  // before the first-vowel rule; its option is declared in
  // phonetize/options.cpp.)

  // With a stress lexicon: a word the lexicon does not hold as written, and
  // whose spellings with "ё" for some of its "е" match exactly one form of
  // the lexicon, is transcribed as that form ("елка" as "ё+лка"); the
  // dictionary's word stays as written.
  bool restore_yo = false;
  // With restore_yo: a word that no spelling with "ё" matches takes the "ё"
  // this model, learned from the lexicon (learn_yo_guess in
  // phonetize/stress/yo_guess.h), gives it, stressed on it; shared and never
  // changed, like the lexicon.  None: no guess.
  std::shared_ptr<const YoGuessModel> yo_guess;

  // A word that neither the lexicon nor "ё" stresses takes the stress this
  // model, learned from the lexicon (learn_stress_guess in
  // phonetize/stress/guess.h), suggests; shared and never changed, like
  // the lexicon.  None: the first-vowel rule.
  std::shared_ptr<const StressGuessModel> stress_guess;

  // A word the lexicon gives with two stresses.  The option layer makes
  // kFrequent the default for a lexicon that carries counts.
  StressAmbiguous stress_ambiguous = StressAmbiguous::kFirstVowel;

  // How Transcription::phones spells the phones: in the notation (as the
  // rules write them), by their ASCII names, or by their IPA names, which
  // are UTF-8 whatever the encoding of the entry.
  phone_set::Spelling phones = phone_set::Spelling::kNotation;

  // Fill Transcription::guessed.
  bool report_guessed = false;

  // Each entry is a line of running text (phonetize/text/text_stage.h):
  // punctuation, quotes and dashes are pauses, not phones; numbers,
  // abbreviations and symbols are read as words; every stretch between two
  // pauses is transcribed as a phrase of its own.  Implies phrases.  In
  // UTF-8 a few typographic characters outside Windows-1251 are read as
  // their Windows-1251 twins (phonetize/text/utf8_edge.h).
  bool text = false;
  // With text: the Russian spellings of the words in Latin script (shared
  // and never changed, like the stress lexicon).  None: an entry with a
  // Latin word is set aside.
  std::shared_ptr<const text::LatinLexicon> latin_lexicon;

  // Fill Transcription::words also for entries in the notation (running
  // text always fills it).
  bool words = false;

  // With text: fill Transcription::phonetic_words, where each word of
  // Transcription::words stands in the phones (for a word lexicon).
  bool phonetic_words = false;
};

}  // namespace phonetize

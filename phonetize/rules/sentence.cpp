#include "phonetize/rules/sentence.h"

#include "phonetize/rules/normalisation.h"
#include "phonetize/rules/phrase_rules.h"
#include "phonetize/rules/word_phonetics.h"
#include "phonetize/rules/words_and_clitics.h"

namespace phonetize {

// Three stages, always in this order: normalisation of the text, the word
// stage (words, stress, clitics), the phrase stage (word phonetics, rules
// across word borders, the phrase string).  The word store lives for this
// call only.
char transcribe_sentence(std::string& text, TranscriberState& state, SentenceTrace* trace) {
  state.word_end_marker = "*";
  normalize_text(text);
  auto store = run_word_stage(text, state, trace != nullptr);
  if (!store) return 'n';
  if (trace != nullptr) {
    trace->text_size = text.size();
    trace->word_starts = store->starts;
    trace->word_phonetic_words = phonetic_word_of_slots(*store);
  }
  auto words = transcribe_phonetic_words(*store, state, transcribe_word);
  apply_cross_word_rules(words);
  if (trace != nullptr) {
    trace->transcriptions.clear();
    for (const PhoneticWord& word : words) trace->transcriptions.emplace_back(transcription_of(word.framed));
  }
  write_phrase_string(words, text);
  return 'y';
}

}  // namespace phonetize

#include "phonetize/sentence.h"

#include "phonetize/normalisation.h"
#include "phonetize/word_phonetics.h"

namespace phonetize {

// Placeholder until the word and phrase stages exist: every blank-separated
// word is one phonetic word.
char transcribe_sentence(std::string& text, TranscriberState& state) {
  state.word_end_marker = "*";
  normalize_text(text);
  std::string phrase = "# ";
  std::size_t start = 0;
  const std::string_view body(text.data(), text.find('.'));
  while (start < body.size()) {
    const auto end = std::min(body.find(' ', start), body.size());
    if (end > start) {
      std::string word(body.substr(start, end - start));
      transcribe_word(word, state);
      phrase.append(word, 1, word.find('*', 1) - 1);
      phrase += ' ';
    }
    start = end + 1;
  }
  phrase += '#';
  text = phrase;
  return 'y';
}

}  // namespace phonetize

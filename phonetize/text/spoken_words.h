// Appending said words to the words of a line: single blanks between words,
// none at either end.
#pragma once

#include <string>
#include <string_view>

namespace phonetize::text {

// Makes room for the next word: a blank after the words already there.
inline void start_word(std::string& words) {
  if (!words.empty() && words.back() != ' ') words += ' ';
}

// Appends `said` (one or more words with single blanks between them).
inline void append_words(std::string& words, std::string_view said) {
  start_word(words);
  words += said;
}

}  // namespace phonetize::text

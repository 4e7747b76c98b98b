#pragma once

#include <string>

namespace phonetize {

// What a transcription run keeps from one call to the next.  Each
// transcriber owns one; every call of transcribe_sentence and transcribe_word
// takes it.  It has a cache line of its own, so that transcribers on
// different threads do not slow each other down by writing into one line.
struct alignas(64) TranscriberState {
  // The letters of the last enclitic glued to a word in the current entry,
  // followed by one "*" (for example "бы*"), or "*".  Set by the word stage
  // of transcribe_sentence, read and reset by transcribe_word: it tells the
  // "тся"/"ться" rules where the word proper ends.
  std::string word_end_marker = "*";
};

}  // namespace phonetize

// Lines of running text into the word lexicon: whatever the bytes, every
// word of a transcribed entry's words has its pronunciation alone, no word
// of the lexicon is without one, and where every word of an entry got its
// piece of the phones, the pieces joined are the entry's phones.
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "phonetize/transcriber.h"
#include "phonetize/word_lexicon.h"

namespace {

std::size_t words_of(std::string_view words) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < words.size(); ++i) count += words[i] != ' ' && (i == 0 || words[i - 1] == ' ');
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  phonetize::TranscriberOptions options;
  options.text = true;
  options.phrases = true;
  options.phonetic_words = true;
  phonetize::Transcriber transcriber(options);
  phonetize::Transcriber alone(options);
  phonetize::WordLexiconGatherer gatherer({});
  phonetize::WordLexicon lexicon({});
  phonetize::WordPronunciations block;
  for (const std::string_view line : fuzz::split_lines(fuzz::as_text(data, size))) {
    const phonetize::Transcription t = transcriber.transcribe(line);
    block.clear();
    gatherer.add(t, alone, block);
    if (t.kind != phonetize::EntryKind::kTranscribed) {
      fuzz::check(block.size() == 0, "an entry not transcribed adds no word");
      continue;
    }
    fuzz::check(block.size() == words_of(t.words), "every word of the words is a word of the lexicon");
    std::string joined;
    bool every_piece = true;
    for (std::size_t n = 0; n < block.size(); ++n) {
      fuzz::check(!block.alone(n).empty(), "every word has its pronunciation alone");
      every_piece = every_piece && !block.in_context(n).empty();
      joined += block.in_context(n);
    }
    if (every_piece && block.size() > 0) fuzz::check(joined == t.phones, "the pieces joined are the entry's phones");
    lexicon.add(block);
  }
  const std::string text = lexicon.text();
  fuzz::check(text.ends_with(phonetize::kDictionaryEnd), "the lexicon ends as a dictionary does");
  return 0;
}

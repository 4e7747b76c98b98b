// Entries through a Transcriber with a stress lexicon, "ё" restored and the
// stress guess learned from the lexicon.  The input is the lexicon, a NUL,
// then the entries, one per line (Windows-1251).  Stress from the options
// changes whether an entry is transcribed or set aside only in a hyphenated
// word or one with capitals, the
// dictionary's word stays the entry as written, and every guessed word is a
// word of the entry.
#include <algorithm>
#include <string>

#include "common/trim.h"
#include "fuzz/fuzz_support.h"
#include "phonetize/stress/guess.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/transcriber.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::as_text(data, size);
  const std::size_t nul = input.find('\0');
  if (nul == std::string_view::npos) return 0;
  const auto load = phonetize::StressLexicon::parse(input.substr(0, nul), encoding::Encoding::kCp1251);
  if (load.status != phonetize::StressLexicon::Load::Status::kOk) return 0;
  phonetize::TranscriberOptions options;
  options.stress_lexicon = load.lexicon;
  options.restore_yo = true;
  options.stress_guess = phonetize::learn_stress_guess(*load.lexicon);
  options.report_guessed = true;
  phonetize::Transcriber with_options(options);
  phonetize::Transcriber plain;

  const std::string_view entries = input.substr(nul + 1);
  for (std::size_t begin = 0; begin < entries.size();) {
    const std::size_t end = std::min(entries.find('\n', begin), entries.size());
    const std::string_view line = entries.substr(begin, end - begin);
    begin = end + 1;
    if (line.size() > 499) continue;
    const phonetize::Transcription t = with_options.transcribe(line);
    const phonetize::Transcription p = plain.transcribe(line);
    // A stress placed before a hyphen splits the word there, as a written
    // mark would ("зазу+брился-т" leaves a word without a vowel), and a mark
    // in a word of mixed case changes how its capitals are spelled out;
    // nothing else changes whether an entry is transcribed.
    const bool hyphen_or_capital = std::any_of(line.begin(), line.end(), [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return c == '-' || (byte >= 0xC0 && byte <= 0xDF) || byte == 0xA8;
    });
    fuzz::check(t.kind == p.kind || hyphen_or_capital,
                "the options change whether an entry is transcribed only at a hyphen or a capital");
    fuzz::check(t.entry == p.entry, "the dictionary's word is the entry as written");
    fuzz::check(t.restored_yo <= t.from_lexicon, "a word with ё restored is a word from the lexicon");
    for (const phonetize::GuessedWord& guessed : t.guessed) {
      fuzz::check(!guessed.word.empty() && t.entry.find(guessed.word) != std::string::npos,
                  "a guessed word is a word of the entry");
      fuzz::check((guessed.reason == phonetize::GuessReason::kFirstVowel) == guessed.evidence.empty(),
                  "a stem or an ending goes with its rule");
    }
  }
  return 0;
}

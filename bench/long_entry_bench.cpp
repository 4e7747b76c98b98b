// Cost per input byte of one long entry through the transcriber, by kind and
// length, from 100 bytes to a megabyte.  Every rule is linear in the length
// of the entry, so bytes_per_second of each kind should stay within a factor
// of two from the shortest entry to the longest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "tests/support/wordlist_generator.h"
#include "common/cp1251.h"
#include "phonetize/transcriber.h"

namespace {

using namespace cp1251::literals;

enum Kind : int {
  kCommaChain,   // "1,1,1,...": decimal fractions nested link by link
  kSlashChain,   // "1/1/1/...": common fractions nested link by link
  kSyllables,    // "льальа...": one word, a soft sign and a vowel letter per unit
  kLongWord,     // generated words glued into one, stressed once
  kLongPhrase,   // generated phrases joined by "_", stressed once
  kDigitRun,     // "1234567890...": read digit by digit
};

void append_repeated(std::string_view unit, std::size_t bytes, std::string& out) {
  while (out.size() < bytes) out += unit;
}

std::string entry_of(Kind kind, std::size_t bytes) {
  std::string entry;
  bench::WordListGenerator generator(5);
  switch (kind) {
    case kCommaChain:
      append_repeated("1,", bytes - 1, entry);
      entry += '1';
      break;
    case kSlashChain:
      append_repeated("1/", bytes - 1, entry);
      entry += '1';
      break;
    case kSyllables:
      append_repeated("льа"_cp, bytes, entry);
      break;
    case kLongWord: {
      std::string word;
      while (entry.size() < bytes) {
        word.clear();
        generator.append_entry(bench::EntryKind::kWord, word);
        if (!entry.empty()) std::erase(word, '+');
        entry += word;
      }
      break;
    }
    case kLongPhrase:
      generator.append_long_phrase(bytes, entry);
      break;
    case kDigitRun:
      append_repeated("1234567890", bytes, entry);
      break;
  }
  return entry;
}

void BM_LongEntry(benchmark::State& state) {
  const std::string entry = entry_of(static_cast<Kind>(state.range(0)), static_cast<std::size_t>(state.range(1)));
  phonetize::Transcriber transcriber;
  phonetize::Transcription t;
  for (auto _ : state) {
    transcriber.transcribe(entry, t);
    benchmark::DoNotOptimize(t.phones.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(entry.size()));
}
BENCHMARK(BM_LongEntry)
    ->ArgNames({"kind", "bytes"})
    ->ArgsProduct({{kCommaChain, kSlashChain, kSyllables, kLongWord, kLongPhrase, kDigitRun},
                   {100, 1000, 10000, 100000, 1000000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

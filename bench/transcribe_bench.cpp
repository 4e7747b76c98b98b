// Microbenchmarks of the transcriber, per kind of entry.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/wordlist_generator.h"
#include "phonetize/sentence.h"
#include "phonetize/transcriber.h"
#include "phonetize/word_phonetics.h"

namespace {

std::vector<std::string> entries_of(bench::EntryKind kind, std::size_t count) {
  bench::WordListGenerator generator(42);
  std::vector<std::string> entries(count);
  for (auto& e : entries) generator.append_entry(kind, e);
  return entries;
}

// transcribe_sentence on prepared texts ("_" as blanks, "." appended).
void BM_TranscribeSentence(benchmark::State& state) {
  const auto kind = static_cast<bench::EntryKind>(state.range(0));
  auto entries = entries_of(kind, 1000);
  std::size_t bytes = 0;
  for (auto& e : entries) {
    for (auto& c : e) c = c == '_' ? ' ' : c;
    e += '.';
    bytes += e.size();
  }
  phonetize::TranscriberState transcriber_state;
  std::string text;
  for (auto _ : state) {
    for (const auto& e : entries) {
      text = e;
      benchmark::DoNotOptimize(phonetize::transcribe_sentence(text, transcriber_state));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_TranscribeSentence)
    ->ArgName("kind")
    ->Arg(static_cast<int>(bench::EntryKind::kWord))
    ->Arg(static_cast<int>(bench::EntryKind::kPhrase))
    ->Arg(static_cast<int>(bench::EntryKind::kNumber))
    ->Arg(static_cast<int>(bench::EntryKind::kAbbreviation))
    ->Arg(static_cast<int>(bench::EntryKind::kLoanword));

// One word through the seventeen steps.
void BM_TranscribeWord(benchmark::State& state) {
  auto words = entries_of(bench::EntryKind::kWord, 1000);
  phonetize::TranscriberState transcriber_state;
  std::string buffer;
  for (auto _ : state) {
    for (const auto& w : words) {
      buffer = w;
      phonetize::transcribe_word(buffer, transcriber_state);
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}
BENCHMARK(BM_TranscribeWord);

// The whole entry as the program handles it, phone row included.
void BM_TranscribeEntry(benchmark::State& state) {
  bench::WordListGenerator generator(7);
  std::vector<std::string> entries(5000);
  for (auto& e : entries) generator.append_entry(e);
  phonetize::Transcriber transcriber;
  phonetize::Transcription t;
  for (auto _ : state) {
    for (const auto& e : entries) {
      transcriber.transcribe(e, t);
      benchmark::DoNotOptimize(t.phones.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
}
BENCHMARK(BM_TranscribeEntry);

}  // namespace

BENCHMARK_MAIN();

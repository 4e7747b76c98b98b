// Microbenchmarks of the transcriber, per kind of entry.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/wordlist_generator.h"
#include "phonetize/rules/loanwords.h"
#include "phonetize/rules/sentence.h"
#include "phonetize/transcriber.h"
#include "phonetize/rules/word_phonetics.h"

namespace {

std::vector<std::string> entries_of(bench::EntryKind kind, std::size_t count) {
  bench::WordListGenerator generator(42);
  std::vector<std::string> entries(count);
  for (auto& e : entries) generator.append_entry(kind, e);
  return entries;
}

// Entries as transcribe_sentence takes them: "_" as blanks, "." appended.
// Answers the number of bytes.
std::size_t prepare_for_sentence(std::vector<std::string>& entries) {
  std::size_t bytes = 0;
  for (auto& e : entries) {
    for (auto& c : e) c = c == '_' ? ' ' : c;
    e += '.';
    bytes += e.size();
  }
  return bytes;
}

void run_sentences(benchmark::State& state, const std::vector<std::string>& entries, std::size_t bytes) {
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

// transcribe_sentence per kind of entry.
void BM_TranscribeSentence(benchmark::State& state) {
  auto entries = entries_of(static_cast<bench::EntryKind>(state.range(0)), 1000);
  const auto bytes = prepare_for_sentence(entries);
  run_sentences(state, entries, bytes);
}
BENCHMARK(BM_TranscribeSentence)
    ->ArgName("kind")
    ->Arg(static_cast<int>(bench::EntryKind::kWord))
    ->Arg(static_cast<int>(bench::EntryKind::kPhrase))
    ->Arg(static_cast<int>(bench::EntryKind::kNumber))
    ->Arg(static_cast<int>(bench::EntryKind::kAbbreviation))
    ->Arg(static_cast<int>(bench::EntryKind::kLoanword));

// Cost per input byte by the length of the entry: one-word entries (0), and
// phrases of at least 25, 100, 200 and 400 bytes.  bytes_per_second should
// stay within a factor of two from the first to the last.
void BM_TranscribeSentenceBytes(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  std::vector<std::string> entries;
  if (length == 0) {
    entries = entries_of(bench::EntryKind::kWord, 2000);
  } else {
    bench::WordListGenerator generator(11);
    entries.resize(std::max<std::size_t>(20, 20000 / length));
    for (auto& e : entries) generator.append_long_phrase(length, e);
  }
  const auto bytes = prepare_for_sentence(entries);
  run_sentences(state, entries, bytes);
}
BENCHMARK(BM_TranscribeSentenceBytes)->ArgName("bytes")->Arg(0)->Arg(25)->Arg(100)->Arg(200)->Arg(400);

// The loanword look-up on a framed word as the word phonetics hands it over
// (the letters and the closing "*"): ordinary words (0), which mostly go
// through every list without a match, and loanwords (1).
void BM_ResolveLoanwordE(benchmark::State& state) {
  auto words = entries_of(state.range(0) ? bench::EntryKind::kLoanword : bench::EntryKind::kWord, 1000);
  for (auto& w : words) w += '*';
  std::string buffer;
  for (auto _ : state) {
    for (const auto& w : words) {
      buffer = w;
      benchmark::DoNotOptimize(phonetize::resolve_loanword_e(buffer));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}
BENCHMARK(BM_ResolveLoanwordE)->ArgName("loanword")->Arg(0)->Arg(1);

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

// Word lists as people have them: the UTF-8 path against the Windows-1251
// path over a million entries, and the loading of a stress lexicon of a
// million forms.
//
//   transcribe_bench-like runs: build with -DBUILD_BENCHMARKS=ON, then
//   build/.../bench/word_lists_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/wordlist_generator.h"
#include "common/encoding.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/transcriber.h"

namespace {

constexpr std::size_t kEntries = 1000000;
constexpr std::size_t kForms = 1000000;

const std::vector<std::string>& cp1251_entries() {
  static const std::vector<std::string> entries = [] {
    bench::WordListGenerator generator(1);
    std::vector<std::string> list(kEntries);
    for (auto& e : list) generator.append_entry(e);
    return list;
  }();
  return entries;
}

const std::vector<std::string>& utf8_entries() {
  static const std::vector<std::string> entries = [] {
    std::vector<std::string> list;
    list.reserve(kEntries);
    for (const auto& e : cp1251_entries()) list.push_back(encoding::utf8_of_cp1251(e));
    return list;
  }();
  return entries;
}

// Every entry through one Transcriber as the program does it: transcription
// with the report of guessed stress, and the dictionary line.  Argument: 0
// for Windows-1251, 1 for UTF-8, 2 for Windows-1251 without any option.
void BM_WordList(benchmark::State& state) {
  const bool utf8 = state.range(0) == 1;
  const auto& entries = utf8 ? utf8_entries() : cp1251_entries();
  phonetize::TranscriberOptions options;
  options.encoding = utf8 ? encoding::Encoding::kUtf8 : encoding::Encoding::kCp1251;
  options.report_guessed = state.range(0) != 2;
  phonetize::Transcriber transcriber(options);
  phonetize::Transcription t;
  std::string dictionary;
  std::size_t guessed = 0;
  for (auto _ : state) {
    for (const auto& e : entries) {
      transcriber.transcribe(e, t);
      if (t.kind == phonetize::EntryKind::kTranscribed) phonetize::Transcriber::append_dictionary_line(t, dictionary);
      guessed += t.guessed.size();
      if (dictionary.size() > (1 << 16)) dictionary.clear();
    }
  }
  benchmark::DoNotOptimize(guessed);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(entries.size()));
}
BENCHMARK(BM_WordList)->ArgName("list")->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

// A lexicon file of a million distinct stressed forms: generated words, each
// made distinct by letters spelling its number.
std::string lexicon_file(bool utf8) {
  const auto path = std::filesystem::temp_directory_path() / (utf8 ? "bench-lexicon-utf8.txt" : "bench-lexicon.txt");
  if (std::filesystem::exists(path)) return path.string();
  bench::WordListGenerator generator(3);
  std::string text;
  std::string word;
  static constexpr char kLetters[] = "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF";  // а to п
  for (std::size_t i = 0; i < kForms; ++i) {
    word.clear();
    generator.append_entry(bench::EntryKind::kWord, word);
    if (word.find('+') == std::string::npos) word += "\xE0+";  // а+
    for (std::size_t n = i; n != 0; n /= 16) word.insert(word.begin(), kLetters[n % 16]);
    text += word;
    text += '\n';
  }
  std::ofstream out(path, std::ios::binary);
  const std::string content = utf8 ? encoding::utf8_of_cp1251(text) : text;
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return path.string();
}

// Argument: 0 for a Windows-1251 file, 1 for UTF-8.
void BM_LoadLexicon(benchmark::State& state) {
  const bool utf8 = state.range(0) == 1;
  const std::string path = lexicon_file(utf8);
  std::size_t forms = 0;
  for (auto _ : state) {
    const auto load =
        phonetize::StressLexicon::load_file(path, utf8 ? encoding::Encoding::kUtf8 : encoding::Encoding::kCp1251);
    forms = load.lexicon ? load.lexicon->size() : 0;
    benchmark::DoNotOptimize(forms);
  }
  state.counters["forms"] = static_cast<double>(forms);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kForms));
}
BENCHMARK(BM_LoadLexicon)->ArgName("utf8")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

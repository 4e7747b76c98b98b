// Word lists as people have them: the UTF-8 path against the Windows-1251
// path over a million entries, and the loading of a stress lexicon of a
// million forms.
//
//   transcribe_bench-like runs: build with -DBUILD_BENCHMARKS=ON, then
//   build/.../bench/word_lists_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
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

// The Windows-1251 vowel letters, lower case.
bool is_vowel(char c) {
  static constexpr std::string_view kVowels = "\xE0\xE5\xB8\xE8\xEE\xF3\xFB\xFD\xFE\xFF";  // а е ё и о у ы э ю я
  return kVowels.find(c) != std::string_view::npos;
}

// A lexicon file of a million distinct stressed forms: generated words, each
// made distinct by letters spelling its number.  With `counts`, every line
// carries a count, and every tenth form is listed a second time stressed on
// its first vowel, a homograph with counts.
std::string lexicon_file(bool utf8, bool counts = false) {
  const auto path = std::filesystem::temp_directory_path() /
                    (counts ? "bench-lexicon-counts.txt" : utf8 ? "bench-lexicon-utf8.txt" : "bench-lexicon.txt");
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
    if (counts) text += "\t" + std::to_string(1 + i % 97);
    text += '\n';
    if (!counts || i % 10 != 0) continue;
    std::string other = word;
    other.erase(other.find('+'), 1);
    const auto first = std::find_if(other.begin(), other.end(), is_vowel);
    if (first == other.end()) continue;
    other.insert(first + 1, '+');
    if (other == word) continue;
    text += other + "\t" + std::to_string(1 + i % 89) + '\n';
  }
  std::ofstream out(path, std::ios::binary);
  const std::string content = utf8 ? encoding::utf8_of_cp1251(text) : text;
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  return path.string();
}

// Argument: 0 for a Windows-1251 file, 1 for UTF-8, 2 for Windows-1251 with
// counts and a homograph in ten forms.
void BM_LoadLexicon(benchmark::State& state) {
  const bool utf8 = state.range(0) == 1;
  const std::string path = lexicon_file(utf8, state.range(0) == 2);
  std::size_t forms = 0;
  std::size_t homographs = 0;
  for (auto _ : state) {
    const auto load =
        phonetize::StressLexicon::load_file(path, utf8 ? encoding::Encoding::kUtf8 : encoding::Encoding::kCp1251);
    forms = load.lexicon ? load.lexicon->size() : 0;
    homographs = load.lexicon ? load.lexicon->frequent_count() : 0;
    benchmark::DoNotOptimize(forms);
  }
  state.counters["forms"] = static_cast<double>(forms);
  state.counters["counted homographs"] = static_cast<double>(homographs);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kForms));
}
BENCHMARK(BM_LoadLexicon)->ArgName("file")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// stress_lexicon_load LEXICON utf-8|cp1251 SENTENCES [ENTRIES]: what a stress
// lexicon costs a run of phonetize --stress-lexicon --stress-guess.
//
// Printed:
//   loading   StressLexicon::load_file on LEXICON, then learn_stress_guess on
//             it, as phonetize does before its first entry: wall seconds of
//             each (least and median of five runs), and the peak resident
//             memory of the process after the first run (getrusage), with
//             what it had before, and what each step of learning costs;
//   parts     where the loading's time goes: reading the file into memory,
//             then StressLexicon::parse_file_text on the text read;
//   per entry the processor time of a Transcriber reading ENTRIES (default
//             200,000) lines of running text, the first column of SENTENCES
//             repeated, with text, UTF-8, --restore-yo, the guess and its
//             report, against a Transcriber with no lexicon at all (least
//             and median of five interleaved runs, one thread).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"
#include "phonetize/stress/guess.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/transcriber.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double processor_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The peak resident memory of the process so far, in MiB.
double peak_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "Can't open file %s\n", path);
    std::exit(1);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

double per_entry_microseconds(phonetize::Transcriber& transcriber, const std::vector<std::string>& lines) {
  phonetize::Transcription t;
  const double start = processor_seconds();
  for (const std::string& line : lines) transcriber.transcribe(line, t);
  return (processor_seconds() - start) * 1e6 / static_cast<double>(lines.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("stress_lexicon_load LEXICON utf-8|cp1251 SENTENCES [ENTRIES]\n", stderr);
    return 1;
  }
  const char* path = argv[1];
  const encoding::Encoding encoding =
      std::string_view(argv[2]) == "utf-8" ? encoding::Encoding::kUtf8 : encoding::Encoding::kCp1251;
  const std::size_t entries = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 200000;

  constexpr int kRuns = 5;
  const double peak_before = peak_mib();
  std::vector<double> load_seconds, learn_seconds;
  std::shared_ptr<const phonetize::StressLexicon> lexicon;
  std::shared_ptr<const phonetize::StressGuessModel> guess;
  double peak_loaded = 0;
  std::size_t lines = 0;
  // The first run takes learn_stress_guess's two steps one by one, to see
  // what each costs: the forms of one stress copied out of the lexicon, then
  // the model built from them.
  double peak_lexicon = 0, peak_forms = 0, collect_seconds = 0, model_seconds = 0;
  for (int run = 0; run < kRuns; ++run) {
    lexicon.reset();
    guess.reset();
    const auto start = Clock::now();
    auto load = phonetize::StressLexicon::load_file(path, encoding);
    load_seconds.push_back(seconds_since(start));
    if (load.status != phonetize::StressLexicon::Load::Status::kOk) {
      std::fprintf(stderr, "stress_lexicon_load: %s did not load\n", path);
      return 1;
    }
    lexicon = std::move(load.lexicon);
    lines = load.lines;
    const auto learning = Clock::now();
    if (run == 0) {
      peak_lexicon = peak_mib();
      std::vector<phonetize::StressedWord> forms;
      forms.reserve(lexicon->size());
      lexicon->for_each_unambiguous(
          [&](std::string_view letters, std::size_t stressed) { forms.push_back({std::string(letters), stressed}); });
      collect_seconds = seconds_since(learning);
      peak_forms = peak_mib();
      const auto building = Clock::now();
      guess = std::make_shared<const phonetize::StressGuessModel>(std::move(forms));
      model_seconds = seconds_since(building);
    } else {
      guess = phonetize::learn_stress_guess(*lexicon);
    }
    learn_seconds.push_back(seconds_since(learning));
    if (run == 0) peak_loaded = peak_mib();
  }
  std::printf("%s: %zu lines, %zu forms (%zu with two stresses), the guess learned from %zu\n", path, lines,
              lexicon->size(), lexicon->ambiguous_count(), guess->size());
  std::printf("  loading:  %.3f s least, %.3f s median; learning the guess: %.3f / %.3f s; "
              "both: %.3f s least\n",
              least(load_seconds), median(load_seconds), least(learn_seconds), median(learn_seconds),
              least(load_seconds) + least(learn_seconds));
  std::printf("  peak resident memory: %.1f MiB after loading and learning (%.1f MiB before)\n", peak_loaded,
              peak_before);
  std::printf("  parts of learning (first run): copying the forms %.3f s, building the model %.3f s;\n"
              "    peak resident memory after loading %.1f MiB, after copying %.1f MiB, after building %.1f MiB\n",
              collect_seconds, model_seconds, peak_lexicon, peak_forms, peak_loaded);

  // The loading's parts.
  std::vector<double> read_seconds, parse_seconds;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    const std::string text = read_file(path);
    read_seconds.push_back(seconds_since(start));
    const auto parsing = Clock::now();
    const auto parsed = phonetize::StressLexicon::parse_file_text(text, encoding);
    parse_seconds.push_back(seconds_since(parsing));
  }
  std::printf("  parts of loading (least): reading the file %.3f s, parse_file_text %.3f s\n", least(read_seconds),
              least(parse_seconds));

  // A Transcriber with the lexicon and one without, on running text.
  std::vector<std::string> real;
  {
    std::istringstream in(read_file(argv[3]));
    std::string row;
    while (std::getline(in, row)) real.push_back(row.substr(0, row.find('\t')));
  }
  std::vector<std::string> text_lines;
  text_lines.reserve(entries);
  for (std::size_t i = 0; i < entries; ++i) text_lines.push_back(real[i % real.size()]);
  phonetize::TranscriberOptions bare;
  bare.encoding = encoding::Encoding::kUtf8;
  bare.text = true;
  phonetize::TranscriberOptions stressed = bare;
  stressed.stress_lexicon = lexicon;
  stressed.restore_yo = true;
  stressed.stress_guess = guess;
  stressed.report_guessed = true;
  // A lexicon keeps its forms in Windows-1251 whatever its file's encoding,
  // so it serves the UTF-8 entries either way.
  phonetize::Transcriber with(stressed);
  phonetize::Transcriber without(bare);
  std::vector<double> with_us, without_us;
  for (int run = 0; run < kRuns; ++run) {
    with_us.push_back(per_entry_microseconds(with, text_lines));
    without_us.push_back(per_entry_microseconds(without, text_lines));
  }
  std::printf("  per entry (%zu lines of running text, one thread): %.2f us least, %.2f us median with the "
              "lexicon and the guess; %.2f / %.2f us without a lexicon\n",
              entries, least(with_us), median(with_us), least(without_us), median(without_us));
  return 0;
}

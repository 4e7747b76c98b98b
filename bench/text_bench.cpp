// text_bench [LINES]: what reading running text costs against the notation.
//
// A million (or LINES) real lines of running Russian, the sentences and
// prompts of tests/data/text repeated, go through a Transcriber with the text
// option, and the same lines made into notation entries by a mechanical rule
// (each run of blanks a "_", every character that is neither a letter, a
// digit, "+", the acute accent nor a hyphen inside a word dropped, nothing
// else) go through a Transcriber without it.  Both read UTF-8 with the
// set's stress lexicon and "ё" restored, as phrases, on one thread.
// Printed: the processor time of each path (least and median of five
// interleaved runs) and their ratio, also per line transcribed.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "common/encoding.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/transcriber.h"
#include "tests/support/program_runner.h"

namespace {

constexpr bool is_cyrillic(char32_t c) { return (c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё'; }
constexpr bool is_latin(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
constexpr bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool is_letter(char32_t c) { return is_cyrillic(c) || is_latin(c); }

// The line as a notation entry, by the mechanical rule above.
std::string as_notation(std::string_view line) {
  std::u32string text;
  for (std::size_t at = 0; at < line.size();) {
    if (const auto c = encoding::decode_utf8(line, at)) text += *c;
    else ++at;
  }
  std::string entry;
  bool blank = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const bool inner_hyphen =
        c == U'-' && i > 0 && i + 1 < text.size() && is_letter(text[i - 1]) && is_letter(text[i + 1]);
    if (c == U' ' || c == U'\t') {
      blank = !entry.empty();
    } else if (is_letter(c) || is_digit(c) || c == U'+' || c == U'\u0301' || inner_hyphen) {
      if (blank) entry += '_';
      blank = false;
      encoding::append_utf8(c, entry);
    }
  }
  return entry;
}

double processor_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

struct Run {
  double seconds = 0;
  std::size_t transcribed = 0;
};

Run transcribe_all(phonetize::Transcriber& transcriber, const std::vector<std::string>& lines) {
  phonetize::Transcription t;
  Run run;
  const double start = processor_seconds();
  for (const auto& line : lines) {
    transcriber.transcribe(line, t);
    if (t.kind == phonetize::EntryKind::kTranscribed) ++run.transcribed;
  }
  run.seconds = processor_seconds() - start;
  return run;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t wanted = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000;
  std::vector<std::string> real;
  for (const auto& row : lines_of(read_test_data("text/sentences.tsv"))) {
    const auto first = row.find('\t');
    real.push_back(row.substr(first + 1, row.find('\t', first + 1) - first - 1));
  }
  for (auto& prompt : lines_of(read_test_data("text/prompts.txt"))) real.push_back(std::move(prompt));
  std::vector<std::string> text_lines;
  std::vector<std::string> notation_lines;
  text_lines.reserve(wanted);
  notation_lines.reserve(wanted);
  std::size_t text_bytes = 0;
  for (std::size_t i = 0; i < wanted; ++i) {
    text_lines.push_back(real[i % real.size()]);
    notation_lines.push_back(as_notation(text_lines.back()));
    text_bytes += text_lines.back().size();
  }

  const auto load = phonetize::StressLexicon::parse_file_text(read_test_data("text/lexicon.txt"),
                                                               encoding::Encoding::kUtf8);
  if (load.status != phonetize::StressLexicon::Load::Status::kOk) {
    std::fprintf(stderr, "text_bench: the lexicon of the set did not load\n");
    return 1;
  }
  phonetize::TranscriberOptions notation_options;
  notation_options.encoding = encoding::Encoding::kUtf8;
  notation_options.phrases = true;
  notation_options.stress_lexicon = load.lexicon;
  notation_options.restore_yo = true;
  phonetize::TranscriberOptions text_options = notation_options;
  text_options.text = true;
  phonetize::Transcriber notation(notation_options);
  phonetize::Transcriber text(text_options);

  std::vector<double> text_seconds;
  std::vector<double> notation_seconds;
  Run text_run;
  Run notation_run;
  for (int round = 0; round < 5; ++round) {
    text_run = transcribe_all(text, text_lines);
    notation_run = transcribe_all(notation, notation_lines);
    text_seconds.push_back(text_run.seconds);
    notation_seconds.push_back(notation_run.seconds);
  }
  const double text_least = *std::min_element(text_seconds.begin(), text_seconds.end());
  const double notation_least = *std::min_element(notation_seconds.begin(), notation_seconds.end());
  std::printf("%zu lines (%zu distinct, %.1f MB of UTF-8), one thread, processor seconds, least / median of 5:\n",
              wanted, real.size(), static_cast<double>(text_bytes) / 1e6);
  std::printf("  --text:   %.3f / %.3f s (%zu transcribed)\n", text_least, median(text_seconds),
              text_run.transcribed);
  std::printf("  notation: %.3f / %.3f s (%zu transcribed)\n", notation_least, median(notation_seconds),
              notation_run.transcribed);
  std::printf("  text / notation: %.2f (least) / %.2f (median)\n", text_least / notation_least,
              median(text_seconds) / median(notation_seconds));
  // The notation path sets aside more of the lines (a line ending in a word
  // without a vowel, a character outside Windows-1251), and an entry set
  // aside costs little: the same ratio per line transcribed.
  std::printf("  per line transcribed: %.2f (least)\n",
              (text_least / static_cast<double>(text_run.transcribed)) /
                  (notation_least / static_cast<double>(notation_run.transcribed)));
  return 0;
}

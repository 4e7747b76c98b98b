// stress_guess_heldout LEXICON [utf-8|cp1251 [TENTH]]: how well the stress guess places the
// stress of lexicon forms it has not seen.
//
// A tenth of the forms of more than one vowel that the lexicon gives with one
// stress is held out (those whose FNV-1a hash of the Windows-1251 letters is
// 0 modulo 10, or TENTH, so the split is the same on every run), the model learns from
// the rest, and each held-out form is guessed.  Printed: the share placed
// right by the first-vowel rule, by the ending rule alone, and by the whole
// model (stem, then ending), with what each rule covered; a table of the
// thresholds around the chosen ones; and the time and memory of learning
// from the whole lexicon and from a million forms.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/encoding.h"
#include "phonetize/rules/notation.h"
#include "phonetize/stress/guess.h"
#include "phonetize/stress/lexicon.h"

namespace {

using phonetize::StressedWord;
using namespace cp1251::literals;

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  return hash;
}

std::size_t vowels(std::string_view word) {
  std::size_t n = 0;
  for (const char c : word) n += phonetize::kVowelLetters.has(c);
  return n;
}

// The lexicon's lines "за+мок": letters and stressed index.
std::vector<StressedWord> read_lexicon(const char* path, bool utf8) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "Can't open file %s\n", path);
    std::exit(1);
  }
  std::vector<StressedWord> forms;
  std::string line;
  while (std::getline(in, line)) {
    if (utf8) {
      std::string cp;
      if (encoding::append_cp1251_of_utf8(line, cp).status != encoding::Conversion::Status::kOk) continue;
      line = cp;
    }
    const std::size_t plus = line.find('+');
    if (plus == 0 || plus == std::string::npos) continue;
    line.erase(plus, 1);
    forms.push_back({line, plus - 1});
  }
  return forms;
}

long resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

struct Score {
  std::size_t right = 0, stem = 0, stem_right = 0, ending = 0, ending_right = 0;
};

Score score(const phonetize::StressGuessModel& model, const std::vector<StressedWord>& held_out) {
  Score s;
  for (const StressedWord& form : held_out) {
    const phonetize::StressGuess guess = model.guess(form.letters);
    const bool right = guess.stressed == form.stressed;
    s.right += right;
    if (guess.reason == phonetize::GuessReason::kStem) {
      ++s.stem;
      s.stem_right += right;
    } else if (guess.reason == phonetize::GuessReason::kEnding) {
      ++s.ending;
      s.ending_right += right;
    }
  }
  return s;
}

double percent(std::size_t part, std::size_t whole) { return whole ? 100.0 * double(part) / double(whole) : 0.0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("stress_guess_heldout LEXICON [utf-8]\n", stderr);
    return 1;
  }
  const bool utf8 = argc > 2 && std::string(argv[2]) == "utf-8";
  // Another tenth (1 to 9) to check that the thresholds hold there too.
  const unsigned long fold = argc > 3 ? std::strtoul(argv[3], nullptr, 10) % 10 : 0;
  const std::vector<StressedWord> all = read_lexicon(argv[1], utf8);

  // Spellings with one stress only.
  std::map<std::string, std::size_t> stress_of;
  std::map<std::string, bool> ambiguous;
  for (const StressedWord& form : all) {
    const auto [at, fresh] = stress_of.emplace(form.letters, form.stressed);
    if (!fresh && at->second != form.stressed) ambiguous[form.letters] = true;
  }
  std::vector<StressedWord> training, held_out;
  for (const auto& [letters, stressed] : stress_of) {
    if (ambiguous.count(letters) || vowels(letters) < 2) continue;
    (fnv1a(letters) % 10 == fold ? held_out : training).push_back({letters, stressed});
  }
  std::printf("lexicon: %zu forms, %zu spellings with more than one stress\n", all.size(), ambiguous.size());
  std::printf("forms of more than one vowel with one stress: %zu learned from, %zu held out\n\n", training.size(),
              held_out.size());

  std::size_t first_vowel_right = 0;
  for (const StressedWord& form : held_out) {
    first_vowel_right += form.letters.find_first_of(phonetize::kVowelLetters.letters()) == form.stressed;
  }
  const phonetize::StressGuessThresholds chosen;
  phonetize::StressGuessThresholds ending_only = chosen;
  ending_only.min_stem = std::numeric_limits<std::size_t>::max();
  const Score ending = score(phonetize::StressGuessModel(training, ending_only), held_out);
  const Score full = score(phonetize::StressGuessModel(training, chosen), held_out);
  std::printf("held-out forms placed right:\n");
  std::printf("  first-vowel rule          %6.2f %%\n", percent(first_vowel_right, held_out.size()));
  std::printf("  ending rule alone         %6.2f %%\n", percent(ending.right, held_out.size()));
  std::printf("  stem, then ending (model) %6.2f %%\n", percent(full.right, held_out.size()));
  std::printf("    stem rule:   %5.1f %% of the forms, %5.2f %% of them right\n", percent(full.stem, held_out.size()),
              percent(full.stem_right, full.stem));
  std::printf("    ending rule: %5.1f %% of the forms, %5.2f %% of them right\n", percent(full.ending, held_out.size()),
              percent(full.ending_right, full.ending));
  std::printf("    first vowel: %5.1f %% of the forms\n\n",
              percent(held_out.size() - full.stem - full.ending, held_out.size()));

  std::printf("thresholds (min stem, max letters after it, min lead of the stem over them, longest ending,\n"
              "min forms of an ending): right\n");
  const phonetize::StressGuessThresholds trials[] = {
      {3, 4, 3, 9, 1}, {3, 4, 2, 9, 1}, {3, 4, 4, 9, 1}, {3, 3, 3, 9, 1}, {3, 5, 3, 9, 1}, {4, 4, 3, 9, 1},
      {5, 4, 3, 9, 1}, {5, 4, 0, 9, 1}, {3, 4, 0, 9, 1}, {6, 4, 0, 9, 1}, {5, 99, 0, 9, 1}, {3, 4, 3, 7, 1},
      {3, 4, 3, 8, 1}, {3, 4, 3, 9, 2}, {3, 4, 3, 9, 5},
  };
  for (const auto& t : trials) {
    const Score s = score(phonetize::StressGuessModel(training, t), held_out);
    std::printf("  %zu %2zu %zu %zu %zu   %6.2f %%\n", t.min_stem, t.max_after_stem, t.min_stem_lead, t.max_ending,
                t.min_ending_forms, percent(s.right, held_out.size()));
  }

  // Learning from everything, and from a million forms: the lexicon's forms
  // behind a few prefixes.
  auto time_learning = [](std::vector<StressedWord> forms, const char* what) {
    const long before = resident_kib();
    const auto start = std::chrono::steady_clock::now();
    const phonetize::StressGuessModel model(std::move(forms));
    const auto end = std::chrono::steady_clock::now();
    std::printf("learning from %zu forms (%s): %.0f ms, %ld MiB\n", model.size(), what,
                std::chrono::duration<double, std::milli>(end - start).count(), (resident_kib() - before) / 1024);
  };
  std::printf("\n");
  time_learning(all, "the lexicon");
  std::vector<StressedWord> million;
  const std::string_view prefixes[] = {""_cp, "пере"_cp, "недо"_cp, "вы"_cp, "при"_cp};
  for (const std::string_view prefix : prefixes) {
    for (const StressedWord& form : all) {
      if (million.size() == 1000000) break;
      million.push_back({std::string(prefix) + form.letters, prefix.size() + form.stressed});
    }
  }
  // As phonetize --stress-lexicon --stress-guess does it: the file loaded,
  // then the model learned from it.
  auto time_loading = [](const std::string& path, const char* what) {
    const long before = resident_kib();
    const auto start = std::chrono::steady_clock::now();
    const auto load = phonetize::StressLexicon::load_file(path, encoding::Encoding::kCp1251);
    const auto loaded = std::chrono::steady_clock::now();
    const auto model = phonetize::learn_stress_guess(*load.lexicon);
    const auto end = std::chrono::steady_clock::now();
    std::printf("loading %s (%zu forms): %.0f ms, then learning: %.0f ms; %ld MiB for both\n", what,
                load.lexicon->size(), std::chrono::duration<double, std::milli>(loaded - start).count(),
                std::chrono::duration<double, std::milli>(end - loaded).count(), (resident_kib() - before) / 1024);
  };
  std::string text;
  for (const StressedWord& form : million) {
    std::string line = form.letters;
    line.insert(form.stressed + 1, 1, '+');
    (text += line) += '\n';
  }
  const std::string million_path = std::string(argv[1]) + ".million";
  std::ofstream(million_path, std::ios::binary) << text;
  time_learning(std::move(million), "made from it");
  if (!utf8) time_loading(argv[1], "the lexicon file");
  time_loading(million_path, "a file of them");
  std::remove(million_path.c_str());
  return 0;
}

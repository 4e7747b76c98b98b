// yo_restoration_heldout: how well phonetize --restore-yo --guess-yo gives
// back the "ё" of words that texts write with "е", measured on forms of the
// aspell-ru word list that the lexicon has not seen.
//
//   yo_restoration_heldout split form|word ASPELL TRAIN
//       ASPELL is the word list as `aspell -d ru dump master | aspell -l ru
//       expand` prints it (UTF-8, the forms of one entry on a line).  TRAIN
//       is the same list without the held-out tenth of its forms with "ё":
//       by form, those whose spelling with "е" has an FNV-1a hash of 0
//       modulo 10; by word, every form with "ё" of the entries whose first
//       form has such a hash (whole paradigms: "ёлка", "ёлки", "ёлкой", …).
//   yo_restoration_heldout lexicon BASE MUELLER ASPELL OUT
//       The lexicon of the two dictionaries and the word list: BASE (as
//       stresslex build writes it, Windows-1251) with every form of ASPELL
//       that has "ё", stressed on its (last) "ё", added, and without the
//       spellings with "е" of those forms that the dictd dictionary's own
//       forms (MUELLER, as stresslex build -f none writes them) do not
//       list as words of their own ("елка" goes, "все" stays).  Written to
//       OUT in Windows-1251.
//   yo_restoration_heldout measure form|word LEXICON BASE MUELLER ASPELL
//       Loads LEXICON (made from TRAIN), learns the "ё" guess from it and
//       prints: of the held-out always-ё forms (forms with "ё" of the
//       held-out tenth that neither dictionary holds, with "е" or "ё", and
//       whose spelling with "е" the dictd dictionary does not list as a word
//       of its own) the share whose "ё" comes back, and by which source; of
//       the ordinary words with "е" (forms of ASPELL with "е" and no spelling
//       with "ё" in ASPELL, that LEXICON does not hold) the share wrongly
//       given a "ё"; both for a table of thresholds around the chosen ones.
//   yo_restoration_heldout load LEXICON
//       The time and memory of loading LEXICON and learning the stress
//       guess and the "ё" guess from it, as phonetize --stress-lexicon
//       --restore-yo --stress-guess --guess-yo does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/encoding.h"
#include "phonetize/rules/notation.h"
#include "phonetize/stress/guess.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/stress/yo_guess.h"
#include "phonetize/stress/yo_restoration.h"

namespace {

using namespace cp1251::literals;
using Set = std::unordered_set<std::string>;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "yo_restoration_heldout: %s\n", message.c_str());
  std::exit(1);
}

std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(std::string("can't open file ") + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  return hash;
}

bool held_out_hash(std::string_view ye_spelling) { return fnv1a(ye_spelling) % 10 == 0; }

std::string ye_spelling(std::string_view form) {
  std::string ye(form);
  for (char& c : ye) {
    if (c == "ё"_ch) c = "е"_ch;
  }
  return ye;
}

bool has(std::string_view form, char c) { return form.find(c) != std::string_view::npos; }

std::uint64_t yo_mask(std::string_view form) {
  std::uint64_t mask = 0;
  for (std::size_t i = 0; i < form.size() && i < 64; ++i) {
    if (form[i] == "ё"_ch) mask |= std::uint64_t{1} << i;
  }
  return mask;
}

// A form of the word list in lower-case Windows-1251, or empty for one that
// is not all Russian letters.
std::string lower_case_form(std::string_view utf8) {
  std::string form;
  if (encoding::append_cp1251_of_utf8(utf8, form).status != encoding::Conversion::Status::kOk) return {};
  for (char& c : form) {
    if (!phonetize::is_russian_letter(c)) return {};
    c = phonetize::to_lower_case(c);
  }
  return form;
}

// The word list: each entry's forms as written (UTF-8) and in lower case.
struct Entry {
  std::vector<std::string> written;
  std::vector<std::string> forms;
};

std::vector<Entry> read_word_list(const char* path) {
  std::vector<Entry> entries;
  std::istringstream in(read_file(path));
  std::string line;
  while (std::getline(in, line)) {
    Entry entry;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
      entry.forms.push_back(lower_case_form(word));
      entry.written.push_back(word);
    }
    if (!entry.forms.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

// The held-out forms with "ё".
Set held_out(const std::vector<Entry>& entries, std::string_view by) {
  Set held;
  for (const Entry& entry : entries) {
    const bool whole = by == "word" && !entry.forms[0].empty() && held_out_hash(ye_spelling(entry.forms[0]));
    for (const std::string& form : entry.forms) {
      if (has(form, "ё"_ch) && (whole || (by == "form" && held_out_hash(ye_spelling(form))))) held.insert(form);
    }
  }
  return held;
}

// The letters of a stressed lexicon's lines (Windows-1251, "+" dropped).
std::vector<std::string> lexicon_lines(const char* path) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(path));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::string letters_of(std::string line) {
  std::erase(line, '+');
  for (char& c : line) c = phonetize::to_lower_case(c);
  return line;
}

Set letters_of_lines(const char* path) {
  Set letters;
  for (const std::string& line : lexicon_lines(path)) letters.insert(letters_of(line));
  return letters;
}

double percent(std::size_t part, std::size_t whole) { return whole ? 100.0 * double(part) / double(whole) : 0.0; }

long resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int split(const char* by, const char* aspell, const char* train) {
  const std::vector<Entry> entries = read_word_list(aspell);
  const Set held = held_out(entries, by);
  std::ofstream out(train, std::ios::binary);
  std::size_t kept = 0;
  for (const Entry& entry : entries) {
    std::string line;
    for (std::size_t i = 0; i < entry.forms.size(); ++i) {
      if (held.count(entry.forms[i])) continue;
      if (!line.empty()) line += ' ';
      line += entry.written[i];
      ++kept;
    }
    if (!line.empty()) out << line << '\n';
  }
  if (!out.flush()) fail(std::string("can't write ") + train);
  std::fprintf(stderr, "held out by %s: %zu forms with \"ё\"; %zu forms kept\n", by, held.size(), kept);
  return 0;
}

int make_lexicon(const char* base, const char* mueller, const char* aspell, const char* out_path) {
  const Set own = letters_of_lines(mueller);
  Set yo_forms;
  Set ye_of_yo;
  for (const Entry& entry : read_word_list(aspell)) {
    for (const std::string& form : entry.forms) {
      if (form.empty() || !has(form, "ё"_ch)) continue;
      yo_forms.insert(form);
      ye_of_yo.insert(ye_spelling(form));
    }
  }
  std::string text;
  Set written;
  std::size_t dropped = 0;
  for (const std::string& line : lexicon_lines(base)) {
    const std::string letters = letters_of(line);
    if (ye_of_yo.count(letters) && !own.count(letters)) {
      ++dropped;
      continue;
    }
    written.insert(letters);
    (text += line) += '\n';
  }
  std::size_t added = 0;
  for (const std::string& form : yo_forms) {
    if (written.count(form)) continue;
    std::string line = form;
    line.insert(line.rfind("ё"_ch) + 1, 1, '+');
    (text += line) += '\n';
    ++added;
  }
  std::ofstream out(out_path, std::ios::binary);
  if (!(out << text).flush()) fail(std::string("can't write ") + out_path);
  std::fprintf(stderr, "lexicon: %zu forms with \"ё\" of the word list added, %zu spellings with \"е\" dropped\n",
               added, dropped);
  return 0;
}

// Where a word's "ё" came from, or why it did not.
enum class Outcome { kLexicon, kStem, kNone, kAmbiguous };

struct Tally {
  std::size_t right[4] = {};
  std::size_t wrong[4] = {};
  std::size_t total = 0;
  std::size_t right_total() const { return right[0] + right[1]; }
  std::size_t wrong_total() const { return wrong[0] + wrong[1]; }
};

Outcome outcome_of(const phonetize::YoRestoration& yo) {
  switch (yo.kind) {
    case phonetize::YoRestoration::Kind::kRestored:
      return Outcome::kLexicon;
    case phonetize::YoRestoration::Kind::kGuessed:
      return Outcome::kStem;
    case phonetize::YoRestoration::Kind::kAmbiguous:
      return Outcome::kAmbiguous;
    case phonetize::YoRestoration::Kind::kNone:
      break;
  }
  return Outcome::kNone;
}

// Held-out words: the spelling with "е" and its "ё" letters (0 for an
// ordinary word).
struct Trial {
  std::string word;
  std::uint64_t yo = 0;
};

// With `dump`, every word not given its right "ё" goes to standard error:
// the word, the outcome and the related form the guess went by.
Tally score(const phonetize::StressLexicon& lexicon, const phonetize::YoGuessModel* model,
            const std::vector<Trial>& words, bool dump = false) {
  Tally tally;
  std::string scratch;
  for (const Trial& trial : words) {
    const phonetize::YoRestoration yo = phonetize::restore_yo(lexicon, model, trial.word, scratch);
    const auto outcome = static_cast<std::size_t>(outcome_of(yo));
    const bool given = outcome <= static_cast<std::size_t>(Outcome::kStem);
    if (given && yo.yo_letters == trial.yo) {
      ++tally.right[outcome];
    } else {
      ++tally.wrong[outcome];
      if (dump && (given || trial.yo != 0)) {
        std::fprintf(stderr, "%s\t%zu\t%s\n", encoding::utf8_of_cp1251(trial.word).c_str(), outcome,
                     encoding::utf8_of_cp1251(yo.evidence).c_str());
      }
    }
    ++tally.total;
  }
  return tally;
}

int measure(const char* by, const char* lexicon_path, const char* base, const char* mueller, const char* aspell) {
  const auto load = phonetize::StressLexicon::load_file(lexicon_path, encoding::Encoding::kCp1251);
  if (load.status != phonetize::StressLexicon::Load::Status::kOk) fail(std::string("can't load ") + lexicon_path);
  const phonetize::StressLexicon& lexicon = *load.lexicon;
  const Set in_dictionaries = letters_of_lines(base);
  const Set own = letters_of_lines(mueller);
  const std::vector<Entry> entries = read_word_list(aspell);
  const Set held = held_out(entries, by);
  Set ye_of_yo;
  for (const Entry& entry : entries) {
    for (const std::string& form : entry.forms) {
      if (has(form, "ё"_ch)) ye_of_yo.insert(ye_spelling(form));
    }
  }
  std::vector<Trial> always_yo;
  std::size_t held_in_dictionaries = 0, held_in_lexicon = 0;
  for (const std::string& form : held) {
    const std::string ye = ye_spelling(form);
    // The dictd dictionary's forms are among the two dictionaries': a form
    // whose spelling with "е" is a word of its own is counted here.
    if (in_dictionaries.count(form) || in_dictionaries.count(ye) || own.count(ye)) {
      ++held_in_dictionaries;
    } else if (lexicon.find(ye).kind != phonetize::StressLexicon::Stress::Kind::kAbsent) {
      ++held_in_lexicon;
    } else {
      always_yo.push_back({ye, yo_mask(form)});
    }
  }
  std::sort(always_yo.begin(), always_yo.end(), [](const Trial& a, const Trial& b) { return a.word < b.word; });
  Set seen;
  std::vector<Trial> ordinary;
  for (const Entry& entry : entries) {
    for (const std::string& form : entry.forms) {
      if (form.empty() || !has(form, "е"_ch) || has(form, "ё"_ch) || ye_of_yo.count(form) || !seen.insert(form).second ||
          lexicon.find(form).kind != phonetize::StressLexicon::Stress::Kind::kAbsent) {
        continue;
      }
      ordinary.push_back({form, 0});
    }
  }
  std::printf("held out by %s: %zu forms with \"ё\"; %zu of them in the two dictionaries (with \"е\" or \"ё\"),\n"
              "%zu with their spelling with \"е\" in the lexicon; %zu always-ё forms measured\n",
              by, held.size(), held_in_dictionaries, held_in_lexicon, always_yo.size());
  std::printf("ordinary words with \"е\" the lexicon does not hold: %zu\n\n", ordinary.size());

  const Tally without = score(lexicon, nullptr, always_yo);
  const Tally ordinary_without = score(lexicon, nullptr, ordinary);
  phonetize::YoGuessThresholds chosen;
  // YO_THRESHOLDS="5 3 1 10 4" tries others around.
  if (const char* given = std::getenv("YO_THRESHOLDS")) {
    std::istringstream in(given);
    in >> chosen.min_stem >> chosen.max_after_stem >> chosen.min_after_yo >> chosen.min_yo_share >>
        chosen.unattested_after_yo;
  }
  const auto model_start = std::chrono::steady_clock::now();
  const auto model = phonetize::learn_yo_guess(lexicon, chosen);
  const double model_ms = ms_since(model_start);
  const bool dump = std::getenv("YO_DUMP") != nullptr;
  const Tally with = score(lexicon, model.get(), always_yo, dump);
  const auto ordinary_start = std::chrono::steady_clock::now();
  const Tally ordinary_with = score(lexicon, model.get(), ordinary, dump);
  const double guess_ms = ms_since(ordinary_start);
  const auto restore_start = std::chrono::steady_clock::now();
  score(lexicon, nullptr, ordinary);
  const double restore_ms = ms_since(restore_start);
  std::printf("always-ё forms given their \"ё\" back:\n");
  std::printf("  --restore-yo              %6.2f %%\n", percent(without.right_total(), without.total));
  std::printf("  --restore-yo --guess-yo   %6.2f %%\n", percent(with.right_total(), with.total));
  std::printf("    from the lexicon (another spelling)  %6.2f %%, wrong \"ё\" %zu\n",
              percent(with.right[0], with.total), with.wrong[0]);
  std::printf("    stem rule                            %6.2f %%, wrong \"ё\" %zu\n",
              percent(with.right[1], with.total), with.wrong[1]);
  std::printf("    left with \"е\"                        %6.2f %% (two spellings matched: %zu)\n",
              percent(with.wrong[2] + with.wrong[3], with.total), with.wrong[3]);
  std::printf("ordinary words with \"е\" wrongly given a \"ё\":\n");
  std::printf("  --restore-yo              %6.3f %% (%zu)\n", percent(ordinary_without.wrong_total(), ordinary.size()),
              ordinary_without.wrong_total());
  std::printf("  --restore-yo --guess-yo   %6.3f %% (%zu: lexicon %zu, stem rule %zu)\n\n",
              percent(ordinary_with.wrong_total(), ordinary.size()), ordinary_with.wrong_total(),
              ordinary_with.wrong[0], ordinary_with.wrong[1]);

  std::printf("thresholds (min stem, max letters after it, min letters of it after the ё, min share of ё\n"
              "of the ending, min letters after the ё for an ending no form has): always-ё restored,\n"
              "ordinary words given ё\n");
  // Each threshold one step either side of the chosen one, and the ending
  // left out.
  std::vector<phonetize::YoGuessThresholds> trials{chosen};
  std::size_t phonetize::YoGuessThresholds::*const fields[] = {
      &phonetize::YoGuessThresholds::min_stem, &phonetize::YoGuessThresholds::max_after_stem,
      &phonetize::YoGuessThresholds::min_after_yo, &phonetize::YoGuessThresholds::min_yo_share,
      &phonetize::YoGuessThresholds::unattested_after_yo};
  for (const auto field : fields) {
    const std::size_t step = field == &phonetize::YoGuessThresholds::min_yo_share ? 10 : 1;
    for (const bool up : {false, true}) {
      phonetize::YoGuessThresholds t = chosen;
      if (!up && t.*field < step) continue;
      t.*field = up ? t.*field + step : t.*field - step;
      trials.push_back(t);
    }
  }
  phonetize::YoGuessThresholds no_ending = chosen;
  no_ending.min_yo_share = 0;
  no_ending.unattested_after_yo = 0;
  trials.push_back(no_ending);
  std::vector<std::string> forms;
  lexicon.for_each_unambiguous([&](std::string_view letters, std::size_t) { forms.emplace_back(letters); });
  for (const auto& t : trials) {
    const phonetize::YoGuessModel trial_model(forms, t);
    const Tally yo = score(lexicon, &trial_model, always_yo);
    const Tally ye = score(lexicon, &trial_model, ordinary);
    std::printf("  %zu %zu %zu %2zu %zu   %6.2f %%  %6.3f %%\n", t.min_stem, t.max_after_stem, t.min_after_yo,
                t.min_yo_share, t.unattested_after_yo, percent(yo.right_total(), yo.total),
                percent(ye.wrong_total(), ye.total));
  }
  std::printf("\nthe \"ё\" guess: %zu forms, learned in %.0f ms, %.1f MiB; per ordinary word the lexicon lacks,\n"
              "--restore-yo %.2f us, with --guess-yo %.2f us\n",
              model->size(), model_ms, double(model->memory()) / (1024.0 * 1024.0),
              1000.0 * restore_ms / double(ordinary.size()), 1000.0 * guess_ms / double(ordinary.size()));
  return 0;
}

int time_loading(const char* lexicon_path) {
  const long before = resident_kib();
  const auto start = std::chrono::steady_clock::now();
  const auto load = phonetize::StressLexicon::load_file(lexicon_path, encoding::Encoding::kCp1251);
  if (load.status != phonetize::StressLexicon::Load::Status::kOk) fail(std::string("can't load ") + lexicon_path);
  const double load_ms = ms_since(start);
  const long loaded_kib = resident_kib();
  const auto stress_start = std::chrono::steady_clock::now();
  const auto stress = phonetize::learn_stress_guess(*load.lexicon);
  const double stress_ms = ms_since(stress_start);
  const long stress_kib = resident_kib();
  const auto yo_start = std::chrono::steady_clock::now();
  const auto yo = phonetize::learn_yo_guess(*load.lexicon);
  const double yo_ms = ms_since(yo_start);
  const long yo_kib = resident_kib();
  std::printf("loading %zu forms: %.0f ms, %ld MiB; the stress guess: %.0f ms, %ld MiB; the \"ё\" guess (%zu forms):\n"
              "%.0f ms, %ld MiB (%.1f MiB held); all three %.0f ms, %ld MiB\n",
              load.lexicon->size(), load_ms, (loaded_kib - before) / 1024, stress_ms, (stress_kib - loaded_kib) / 1024,
              yo->size(), yo_ms, (yo_kib - stress_kib) / 1024, double(yo->memory()) / (1024.0 * 1024.0),
              load_ms + stress_ms + yo_ms, (yo_kib - before) / 1024);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool by_ok = argc > 2 && (std::string(argv[2]) == "form" || std::string(argv[2]) == "word");
  if (mode == "split" && argc == 5 && by_ok) return split(argv[2], argv[3], argv[4]);
  if (mode == "lexicon" && argc == 6) return make_lexicon(argv[2], argv[3], argv[4], argv[5]);
  if (mode == "measure" && argc == 7 && by_ok) return measure(argv[2], argv[3], argv[4], argv[5], argv[6]);
  if (mode == "load" && argc == 3) return time_loading(argv[2]);
  std::fputs("usage: yo_restoration_heldout split form|word ASPELL TRAIN\n"
             "       yo_restoration_heldout lexicon BASE MUELLER ASPELL OUT\n"
             "       yo_restoration_heldout measure form|word LEXICON BASE MUELLER ASPELL\n"
             "       yo_restoration_heldout load LEXICON\n",
             stderr);
  return 1;
}

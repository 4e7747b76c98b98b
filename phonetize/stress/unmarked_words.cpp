#include "phonetize/stress/unmarked_words.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "phonetize/rules/notation.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/stress/particles.h"
#include "phonetize/stress/yo_restoration.h"
#include "phonetize/text/tokens.h"

namespace phonetize {

namespace {
// What a part of a hyphenated word is (phonetize/stress/particles.h).
enum class Role {
  kWord,              // stressed as any word
  kParticle,          // an enclitic particle after the hyphen: unstressed
  kUnstressedFirst,   // "кое-": unstressed, the stress is its host's
  kPreposition,       // a part of "из-за", "из-под", "по-моему"
};
}  // namespace

struct UnmarkedWordScratch::Part {
  std::size_t begin = 0;  // in the entry
  std::size_t end = 0;
  std::size_t core_begin = 0;  // the word without the punctuation around it
  std::size_t core_end = 0;
  std::size_t vowels = 0;
  std::size_t first_vowel = 0;  // in the entry
  bool considered = false;  // unmarked, no digit, not in capitals only
  std::optional<std::size_t> stress;  // a vowel given its stress here, in the entry
  bool guessed = false;
  bool ambiguous = false;
  std::uint64_t yo_letters = 0;  // letters of the core read as "ё" (bit i: core_begin + i)
  GuessReason reason = GuessReason::kFirstVowel;
  std::string evidence;
  Role role = Role::kWord;
  bool written_mark = false;  // the writer marked its stress
  const EncliticParticle* particle = nullptr;  // kParticle
  bool preposition_stress = false;  // kPreposition: the part that carries the stress
};

// The header only declares Part, and the vector needs the whole type to destroy its elements, so
// both are defined here.
UnmarkedWordScratch::UnmarkedWordScratch() = default;
UnmarkedWordScratch::~UnmarkedWordScratch() = default;

bool uses_particles(const TranscriberOptions& rules) {
  return rules.stress_lexicon != nullptr || rules.stress_guess != nullptr;
}

namespace {

using Part = UnmarkedWordScratch::Part;

bool separates_words(char c) { return c == '_' || c == ' '; }

constexpr LetterClass kMarksAndDigits{"+\\0123456789"};

// "37 of 42": the count of the frequent reading of all the counts of the form.
std::string frequency_evidence(const StressLexicon::Stress& stress) {
  return std::to_string(stress.count) + " of " + std::to_string(stress.total);
}

Part read_part(std::string_view entry, std::size_t begin, std::size_t end) {
  Part part;
  part.begin = begin;
  part.end = end;
  part.core_begin = begin;
  part.core_end = end;
  while (part.core_begin < end && !is_russian_letter(entry[part.core_begin])) ++part.core_begin;
  while (part.core_end > part.core_begin && !is_russian_letter(entry[part.core_end - 1])) --part.core_end;
  // A mark or a digit anywhere leaves the word alone.
  for (std::size_t i = begin; i < end; ++i) {
    if (kMarksAndDigits.has(entry[i])) {
      part.written_mark = text::is_stress_mark(entry[i]);
      return part;
    }
  }
  bool lower_case = false;
  for (std::size_t i = part.core_begin; i < part.core_end; ++i) {
    const char c = entry[i];
    if (kLowerCaseLetters.has(c)) {
      lower_case = true;
      if (kVowelLetters.has(c) && part.vowels++ == 0) part.first_vowel = i;
    } else if (kCapitalVowelLetters.has(c) && part.vowels++ == 0) {
      part.first_vowel = i;
    }
  }
  part.considered = lower_case;
  return part;
}

// The first "ё" of the word, if any.
std::optional<std::size_t> first_yo(std::string_view entry, const Part& part) {
  for (std::size_t i = part.core_begin; i < part.core_end; ++i) {
    if (entry[i] == "ё"_ch || entry[i] == "Ё"_ch) return i;
  }
  return std::nullopt;
}

// A form the lexicon lists with two stresses: with kFrequent and counts,
// the reading of the larger count, a guessed word of reason kFrequent.
// False when the word goes on to the other sources (kGuess, and kFrequent
// without counts, to the guess; kFirstVowel to the first-vowel rule).
bool choose_reading(const TranscriberOptions& rules, const StressLexicon::Stress& stress, Part& part) {
  if (rules.stress_ambiguous != StressAmbiguous::kFrequent || !stress.frequent) return false;
  part.stress = part.core_begin + stress.vowel;
  part.guessed = true;
  part.reason = GuessReason::kFrequent;
  part.evidence = frequency_evidence(stress);
  return true;
}

// The part's letters in lower case, into `out`; false when it holds
// anything else.
bool lower_case_core(std::string_view entry, const Part& part, std::string& out) {
  out.clear();
  for (std::size_t i = part.core_begin; i < part.core_end; ++i) {
    if (!is_russian_letter(entry[i])) return false;
    out += to_lower_case(entry[i]);
  }
  return true;
}

// The roles of the parts of a hyphenated word: its particles, an unstressed
// "кое-", the parts of a hyphenated preposition.
void find_unstressed_parts(std::string_view entry, std::vector<Part>& parts, std::string& lower_case) {
  const auto lower = [&](const Part& part) { return part.considered && lower_case_core(entry, part, lower_case); };
  if (parts.size() == 2 && lower(parts[0])) {
    const std::string first = lower_case;
    if (lower(parts[1])) {
      if (const auto stressed = stressed_part_of_preposition(first, lower_case)) {
        for (std::size_t p = 0; p < 2; ++p) {
          parts[p].role = Role::kPreposition;
          parts[p].preposition_stress = p == *stressed;
        }
        return;
      }
    }
  }
  if (lower(parts[0]) && is_unstressed_first_part(lower_case) && parts[1].considered) {
    parts[0].role = Role::kUnstressedFirst;
  }
  // A particle ends its word ("кто-нибудь"); a short word inside one is
  // not ("Сирано-де-Бержерак").
  if (Part& last = parts.back(); lower(last)) {
    if (const EncliticParticle* particle = enclitic_particle(lower_case)) {
      last.role = Role::kParticle;
      last.particle = particle;
    }
  }
}

// The stress of a hyphenated word with an unstressed part: a hyphenated
// preposition on its stressed part; after "кое-" the host marked where the
// stress is (its own first vowel when no source placed it, since the word
// stage would stress "кое"); a particle after a stressed host written with
// the mark that glues it (see particles.h).
void stress_around_unstressed_parts(std::string_view entry, std::vector<Part>& parts) {
  bool stressed_before = false;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    Part& part = parts[p];
    switch (part.role) {
      case Role::kWord:
        break;
      case Role::kPreposition:
        if (part.preposition_stress && part.vowels >= 1) part.stress = part.first_vowel;
        break;
      case Role::kUnstressedFirst: {
        Part& host = parts[p + 1];
        if (!host.stress && host.role == Role::kWord && host.vowels >= 1) host.stress = host.first_vowel;
        break;
      }
      case Role::kParticle:
        if (stressed_before && part.particle->glue_mark != std::string::npos &&
            part.core_begin + part.particle->glue_mark < part.core_end &&
            is_vowel_letter(entry[part.core_begin + part.particle->glue_mark])) {
          part.stress = part.core_begin + part.particle->glue_mark;
        }
        break;
    }
    stressed_before = stressed_before || part.stress || part.written_mark;
  }
}

// A guessed word as it was read: lower case, "ё" where it was restored, "+"
// after the vowel stressed (the first one when nothing placed it).
std::string stressed_form(std::string_view entry, const Part& part) {
  std::string form;
  std::size_t stress = part.stress ? *part.stress : part.first_vowel;
  for (std::size_t i = part.core_begin; i < part.core_end; ++i) {
    char c = to_lower_case(entry[i]);
    if (i - part.core_begin < 64 && ((part.yo_letters >> (i - part.core_begin)) & 1u) != 0) c = "ё"_ch;
    form += c;
    if (i == stress && part.vowels >= 1) form += '+';
  }
  return form;
}

void give_stress(std::string_view entry, const TranscriberOptions& rules, Part& part, UnmarkedWordScratch& scratch,
                 UnmarkedWordCounts& counts) {
  // A word of one vowel needs no stress, but may need its "ё".
  const bool one_vowel = part.vowels < 2;
  if (!part.considered || part.vowels == 0 || (one_vowel && !rules.restore_yo)) return;
  std::string& lower_case = scratch.lower_case;
  const bool letters_only = lower_case_core(entry, part, lower_case);
  if (rules.stress_lexicon != nullptr && letters_only) {
    const auto stress = rules.stress_lexicon->find(lower_case);
    if (stress.kind == StressLexicon::Stress::Kind::kStressed) {
      if (one_vowel) return;
      part.stress = part.core_begin + stress.vowel;
      ++counts.from_lexicon;
      return;
    }
    part.ambiguous = stress.kind == StressLexicon::Stress::Kind::kAmbiguous;
    if (part.ambiguous && !one_vowel && choose_reading(rules, stress, part)) return;
    if (rules.restore_yo && stress.kind == StressLexicon::Stress::Kind::kAbsent) {
      YoRestoration yo = restore_yo(*rules.stress_lexicon, rules.yo_guess.get(), lower_case, scratch.variant);
      if (yo.kind == YoRestoration::Kind::kRestored || yo.kind == YoRestoration::Kind::kGuessed) {
        part.yo_letters = yo.yo_letters;
        if (!one_vowel) part.stress = part.core_begin + yo.stressed;
        ++counts.from_lexicon;
        ++counts.restored_yo;
        // A guessed "ё" is listed for review, with the related form.
        if (yo.kind == YoRestoration::Kind::kGuessed) {
          part.guessed = true;
          part.reason = GuessReason::kYo;
          part.evidence = std::move(yo.evidence);
        }
        return;
      }
      if (yo.kind == YoRestoration::Kind::kAmbiguous) ++counts.yo_ambiguous;
    }
  }
  if (one_vowel) return;
  if (rules.stress_yo) {
    if (const auto yo = first_yo(entry, part)) {
      part.stress = *yo;
      return;
    }
  }
  part.guessed = true;
  // A homograph left to the first-vowel rule is not guessed.
  const bool guess = !(part.ambiguous && rules.stress_ambiguous == StressAmbiguous::kFirstVowel);
  if (guess && rules.stress_guess != nullptr && letters_only) {
    StressGuess guess = rules.stress_guess->guess(lower_case);
    if (guess.reason != GuessReason::kFirstVowel) {
      part.stress = part.core_begin + guess.stressed;
      part.reason = guess.reason;
      part.evidence = std::move(guess.evidence);
    }
  }
}

}  // namespace

void mark_unmarked_words(std::string_view entry, const TranscriberOptions& rules, std::string* out,
                         std::vector<GuessedSpan>& guessed, UnmarkedWordScratch& scratch,
                         UnmarkedWordCounts* counts) {
  UnmarkedWordCounts ignored;
  UnmarkedWordCounts& counted = counts != nullptr ? *counts : ignored;
  // With no stress to give, only the guessed words are looked for.
  if (rules.stress_lexicon == nullptr && !rules.stress_yo && rules.stress_guess == nullptr) out = nullptr;
  if (out != nullptr) out->clear();
  std::vector<Part>& parts = scratch.parts;
  const bool particles = uses_particles(rules);
  std::size_t i = 0;
  while (i < entry.size()) {
    if (separates_words(entry[i])) {
      if (out != nullptr) *out += entry[i];
      ++i;
      continue;
    }
    // One blank-separated stretch, and its parts between hyphens.
    std::size_t end = i;
    while (end < entry.size() && !separates_words(entry[end])) ++end;
    parts.clear();
    for (std::size_t begin = i; begin <= end;) {
      const std::size_t hyphen = std::min(entry.find('-', begin), end);
      parts.push_back(read_part(entry, begin, hyphen));
      begin = hyphen + 1;
    }
    if (particles && parts.size() >= 2) find_unstressed_parts(entry, parts, scratch.lower_case);
    for (Part& part : parts) {
      if (part.role == Role::kWord) give_stress(entry, rules, part, scratch, counted);
    }
    // Before a part stressed here, each unmarked part of one vowel takes
    // its stress, so that the hyphen between them separates words.
    bool later_stressed = false;
    for (std::size_t p = parts.size(); p-- > 0;) {
      Part& part = parts[p];
      if (part.stress) {
        later_stressed = true;
      } else if (later_stressed && part.considered && part.vowels == 1 && part.role == Role::kWord) {
        part.stress = part.first_vowel;
      }
    }
    if (particles && parts.size() >= 2) stress_around_unstressed_parts(entry, parts);
    for (Part& part : parts) {
      if (part.guessed) {
        guessed.push_back({part.core_begin, part.core_end - part.core_begin, part.ambiguous, part.reason,
                           std::move(part.evidence), stressed_form(entry, part)});
      }
      if (out == nullptr) continue;
      const std::size_t start = out->size();
      out->append(entry.substr(part.begin, part.end - part.begin));
      for (std::uint64_t letters = part.yo_letters; letters != 0; letters &= letters - 1) {
        char& c = (*out)[start + part.core_begin - part.begin + static_cast<std::size_t>(std::countr_zero(letters))];
        c = c == "Е"_ch ? "Ё"_ch : "ё"_ch;
      }
      if (part.stress) out->insert(start + *part.stress + 1 - part.begin, 1, '+');
      if (part.end < end) *out += '-';
    }
    i = end;
  }
}

}  // namespace phonetize

/*
 * Gathers the stressed forms that one dictionary gives and turns them into a sorted table with
 * counts. A reader passes each occurrence to attest(), which appends to two parallel vectors;
 * finish() then sorts them, merges repeats and drops the spellings listed in `spelled_for_yo`.
 * attestations() searches by halves, so it gives right answers once finish() has run. read_all()
 * keeps that order and sets `usable` as its last step, so an early return leaves the source
 * unusable with `error` filled.
 */
#include "stresslex/source_forms.h"

#include <algorithm>
#include <numeric>
#include <system_error>
#include <utility>

#include "common/encoding.h"
#include "common/input_file.h"
#include "common/line_reader.h"

namespace stresslex {

namespace {

// Stops at the cap instead of going past it: `b` is compared with the room left, so the sum is
// formed just when it fits. With `a` one below kMaxCount and `b` 2, 2 > 1 gives kMaxCount. `a`
// must not be above kMaxCount itself.
std::uint32_t add_counts(std::uint32_t a, std::uint32_t b) {
  return b > lexicon_format::kMaxCount - a ? lexicon_format::kMaxCount : a + b;
}

}  // namespace

std::uint32_t Attestations::total() const { return add_counts(common, name); }

void Attestations::add(Reading reading, std::uint32_t times) {
  std::uint32_t& count = reading == Reading::kName ? name : common;
  count = add_counts(count, times);
}

// Each reading is capped by itself, so merging keeps common and name counts apart.
Attestations& Attestations::operator+=(const Attestations& other) {
  common = add_counts(common, other.common);
  name = add_counts(name, other.name);
  return *this;
}

std::string_view skip_reason(Skip skip) {
  switch (skip) {
    case Skip::kNoVowel:
      return "no vowel";
    case Skip::kLatinLetters:
      return "Latin letters";
    case Skip::kOtherLetters:
      return "letters outside the Russian alphabet";
    case Skip::kSeveralCapitals:
      return "several capitals";
    case Skip::kNoStressMark:
      return "no stress mark";
    case Skip::kPartOfSpeech:
      return "unreadable part of speech";
    case Skip::kStressNumber:
      return "stress number out of range";
    case Skip::kSeveralWords:
      return "several words";
    case Skip::kYoUnplaceable:
      return "unplaceable ё";
    case Skip::kInitialCapital:
      return "initial capital (maybe a name's)";
  }
  return "?";
}

// After 12 bad lines, ten are kept with their text and the counter stands at 12; the summary
// prints the difference.
void SourceForms::bad_line(std::size_t line_number, std::string_view what) {
  constexpr std::size_t kNamed = 10;
  if (line_problems.size() < kNamed) {
    line_problems.push_back(path + ", line " + std::to_string(line_number) + ": " + std::string(what));
  }
  ++unreadable_lines;
}

namespace {

// "can't open PATH: REASON", without the reason when the system gave none.
std::string cannot_message(std::string_view doing, const std::string& path, int system_error) {
  std::string message = std::string(doing) + " " + path;
  if (system_error != 0) message += ": " + std::generic_category().message(system_error);
  return message;
}

}  // namespace

FileText read_file_text(const std::string& path) {
  FileText read;
  InputFile file;
  if (!file.open(path)) {
    read.error = cannot_message("can't open", path, file.error());
    return read;
  }
  LineReader lines(file, {});
  if (lines.utf16() != encoding::Utf16::kNo) {
    read.error = encoding::utf16_refusal(path, lines.utf16());
    return read;
  }
  std::string text;
  std::string piece;
  while (lines.read(piece)) text += piece;
  // The loop ends alike at the end of the file and on a failed read; without this test a text cut
  // short would pass as whole.
  if (file.failed()) {
    read.error = cannot_message("can't read", path, file.error());
    return read;
  }
  // Set on success alone: on the earlier returns `text` stays without a value and `error` says
  // why.
  read.text = std::move(text);
  return read;
}

void SourceForms::cannot(std::string_view doing, int system_error) {
  usable = false;
  error = cannot_message(doing, path, system_error);
}

void SourceForms::read_all(std::string_view text, void (*read)(std::string_view, SourceForms&),
                           std::string_view format) {
  if (text.empty()) {
    error = path + " is empty";
    return;
  }
  if (const auto utf16 = encoding::utf16_of(text); utf16 != encoding::Utf16::kNo) {
    error = encoding::utf16_refusal(path, utf16);
    return;
  }
  read(text, *this);
  finish();
  // Tested after finish(), which can itself empty the list when the forms are all in
  // `spelled_for_yo`.
  if (forms.empty()) {
    error = path + " holds no stressed Russian word: not a " + std::string(format) + " of the expected format";
    return;
  }
  usable = true;
}

void SourceForms::attest(StressedForm form, Reading reading) {
  forms.push_back(std::move(form));
  attested.emplace_back();
  attested.back().add(reading);
}

void SourceForms::finish() {
  // Indexes are sorted rather than the forms, so that attested[i] can still be found for forms[i].
  std::vector<std::size_t> order(forms.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return forms[a] < forms[b]; });
  std::sort(spelled_for_yo.begin(), spelled_for_yo.end());
  std::vector<StressedForm> counted_forms;
  std::vector<Attestations> counts;
  for (const std::size_t i : order) {
    // Looked up before forms[i] is moved out below; each index comes once, so no moved form is
    // read again.
    if (std::binary_search(spelled_for_yo.begin(), spelled_for_yo.end(), forms[i])) continue;
    if (!counted_forms.empty() && counted_forms.back() == forms[i]) {
      // Equal forms are neighbours after the sort: two common occurrences and one as a name become
      // one entry with common 2 and name 1.
      counts.back() += attested[i];
    } else {
      counted_forms.push_back(std::move(forms[i]));
      counts.push_back(attested[i]);
    }
  }
  forms = std::move(counted_forms);
  attested = std::move(counts);
}

Attestations SourceForms::attestations(const StressedForm& form) const {
  const auto at = std::lower_bound(forms.begin(), forms.end(), form);
  // lower_bound stops at the first form not less than the one sought, which may be a different
  // one.
  if (at == forms.end() || *at != form) return {};
  return attested[static_cast<std::size_t>(at - forms.begin())];
}

void add_parts(std::string_view word, std::size_t stressed, SourceForms& source, Reading reading) {
  std::size_t start = 0;
  // Empty parts, from a hyphen at either end or two in a row, are passed over without being
  // recorded as skipped.
  while (start <= word.size()) {
    std::size_t end = word.find('-', start);
    if (end == std::string_view::npos) end = word.size();
    const std::string_view part = word.substr(start, end - start);
    if (!part.empty()) {
      StressedForm form;
      std::size_t vowels = 0;
      std::size_t only_vowel = 0;
      for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        form.letters.push_back(lexicon_format::to_lower(c));
        if (lexicon_format::is_vowel(c)) {
          ++vowels;
          only_vowel = i;
        }
      }
      const bool holds_stress = stressed != std::string_view::npos && stressed >= start && stressed < end;
      if (holds_stress) {
        // The index is made relative to the part: in a word of bytes "xx-yyyy" with `stressed` 4,
        // the second part starts at 3 and gets 1. The caller must point at a vowel, since this
        // branch does not look at the letter.
        form.stressed = stressed - start;
        source.attest(std::move(form), reading);
      } else if (vowels == 1) {
        form.stressed = only_vowel;
        source.attest(std::move(form), reading);
      } else {
        source.skip(vowels == 0 ? Skip::kNoVowel : Skip::kNoStressMark, part);
      }
    }
    start = end + 1;
  }
}

}  // namespace stresslex

// Entries of a word list, one per line of the input, through the transcriber
// library as phonetize runs them: transcription, phone row, dictionary line.
// One Transcriber sees all lines, so state carried from entry to entry is
// exercised too.  A second one reads phrases of several stressed words: it
// must give the same result wherever the first transcribes an entry.
#include <algorithm>
#include <string>

#include "common/cp1251.h"
#include "common/htk_names.h"
#include "common/trim.h"
#include "fuzz/fuzz_support.h"
#include "phonetize/rules/normalisation.h"
#include "phonetize/rules/numerals.h"
#include "phonetize/transcriber.h"

namespace {

using namespace cp1251::literals;

bool is_capital(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 0xC0 && byte <= 0xDF) || byte == 0xA8;  // А-Я and Ё
}

// What the word stage is given: the normalised sentence text holds no digit
// and no capital.
void check_normalised(std::string_view entry) {
  std::string text(entry);
  std::replace(text.begin(), text.end(), '_', ' ');
  text += '.';
  phonetize::normalize_text(text);
  fuzz::check(std::none_of(text.begin(), text.end(), phonetize::is_digit), "no digit reaches the word stage");
  fuzz::check(std::none_of(text.begin(), text.end(), is_capital), "no capital reaches the word stage");
}

// The word and the phones as HTK reads names: what the dictionary line must hold.
std::string written_name(std::string_view name) {
  std::string out;
  htk::append_name(out, name);
  return out;
}

std::string written_phones(std::string_view phones) {
  std::string out;
  for (std::size_t begin = 0; begin < phones.size();) {
    const std::size_t end = std::min(phones.find(' ', begin), phones.size());
    if (end > begin) out += written_name(phones.substr(begin, end - begin)) + ' ';
    begin = end + 1;
  }
  return out;
}

void check_dictionary_line(const phonetize::Transcription& t, std::string_view line) {
  std::string_view rest = line;
  const std::string word = written_name(t.entry);
  if (rest.starts_with('w') && !word.starts_with('w')) rest.remove_prefix(1);
  fuzz::check(rest.starts_with(word), "the dictionary line begins with the entry");
  rest.remove_prefix(word.size());
  fuzz::check(rest.starts_with(" \t"), "a blank and a tab follow the word");
  rest.remove_prefix(2);
  if (rest.starts_with('\t')) rest.remove_prefix(1);
  fuzz::check(rest.ends_with('\n'), "the dictionary line ends with a line feed");
  rest.remove_suffix(1);
  fuzz::check(rest == written_phones(t.phones), "the phone row follows the tabs");
  fuzz::check(fuzz::is_phone_row(rest), "every phone is non-empty and followed by one blank");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  phonetize::Transcriber transcriber;
  phonetize::Transcriber phrase_transcriber(phonetize::TranscriberOptions{.phrases = true});
  phonetize::Transcription t;
  phonetize::Transcription phrase;
  std::string line;
  for (const std::string_view entry : fuzz::split_lines(fuzz::as_text(data, size))) {
    transcriber.transcribe(entry, t);
    phrase_transcriber.transcribe(entry, phrase);
    fuzz::check(phrase.kind != phonetize::EntryKind::kEmpty || t.kind == phonetize::EntryKind::kEmpty,
                "--phrases skips only what is skipped anyway");
    if (phrase.kind == phonetize::EntryKind::kTranscribed) {
      line.clear();
      phonetize::Transcriber::append_dictionary_line(phrase, line);
      check_dictionary_line(phrase, line);
    }
    std::string trimmed(entry);
    trim_whitespace(trimmed);
    fuzz::check(t.entry == trimmed, "the entry is the trimmed line");
    if (t.kind == phonetize::EntryKind::kEmpty) {
      fuzz::check(trimmed.empty(), "only a blank line is empty");
      continue;
    }
    if (std::count(trimmed.begin(), trimmed.end(), '+') < 2 || trimmed.find('-') != std::string::npos) {
      check_normalised(trimmed);
    }
    if (t.kind != phonetize::EntryKind::kTranscribed) continue;
    fuzz::check(phrase.kind == t.kind && phrase.phones == t.phones, "--phrases changes no entry transcribed without it");
    // An entry without a word ("." or "_") has the phrase string "#" and two
    // blanks, and no phones.
    const bool no_word = t.phrase == "#  " && t.phones.empty();
    fuzz::check(no_word || (t.phrase.starts_with("# ") && t.phrase.size() >= 3 && t.phrase.ends_with('#')),
                "the phrase string is framed by \"# \" and \"#\"");
    line.clear();
    phonetize::Transcriber::append_dictionary_line(t, line);
    check_dictionary_line(t, line);
  }
  return 0;
}

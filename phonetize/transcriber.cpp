#include "phonetize/transcriber.h"

#include <algorithm>

#include "common/trim.h"
#include "phonetize/stress/accent_marks.h"
#include "phonetize/dictionary_writer.h"
#include "phonetize/rules/sentence.h"
#include "phonetize/rules/state.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/stress/unmarked_words.h"

namespace phonetize {

struct TranscriberScratch {
  std::string notation;  // a UTF-8 entry in the notation
  std::string marked;    // the entry with the marks of the options
  std::vector<GuessedSpan> spans;
  UnmarkedWordScratch words;
  // Guessed words of earlier entries, kept for the room of their strings.
  std::vector<GuessedWord> spare_guessed;
};

namespace {

// Entries with two or more stress marks and no hyphen are phrases of several
// stressed words; unless the options read them as phrases, they are set
// aside for the user instead of transcribed.
bool has_several_stresses(std::string_view entry) {
  return std::count(entry.begin(), entry.end(), '+') >= 2 && entry.find('-') == std::string_view::npos;
}

// The entry in the notation; why it cannot be read, if it cannot.
SetAsideReason read_utf8_entry(const std::string& entry, std::string& notation) {
  notation.clear();
  const auto conversion = append_notation_of_utf8(entry, notation);
  switch (conversion.status) {
    case encoding::Conversion::Status::kOk:
      return SetAsideReason::kNone;
    case encoding::Conversion::Status::kBadUtf8:
      return SetAsideReason::kBadUtf8;
    case encoding::Conversion::Status::kNoCp1251Form:
      break;
  }
  // Ill-formed bytes further on still make the entry bad UTF-8.
  return encoding::is_valid_utf8(std::string_view(entry).substr(conversion.offset)) ? SetAsideReason::kNoCp1251Form
                                                                                     : SetAsideReason::kBadUtf8;
}

bool is_utf8(const Transcription& t) { return t.encoding == encoding::Encoding::kUtf8; }

}  // namespace

Transcriber::Transcriber() : Transcriber(TranscriberOptions{}) {}
Transcriber::Transcriber(const TranscriberOptions& options)
    : options_(options), state_(std::make_unique<TranscriberState>()), scratch_(std::make_unique<TranscriberScratch>()) {}
Transcriber::~Transcriber() = default;
Transcriber::Transcriber(Transcriber&&) noexcept = default;
Transcriber& Transcriber::operator=(Transcriber&&) noexcept = default;


void Transcriber::transcribe(std::string_view line, encoding::Encoding encoding, Transcription& out) {
  out.entry.assign(line);
  out.phrase.clear();
  out.phones.clear();
  out.phones_in_utf8 = false;
  for (; !out.guessed.empty(); out.guessed.pop_back()) scratch_->spare_guessed.push_back(std::move(out.guessed.back()));
  out.from_lexicon = out.restored_yo = out.yo_ambiguous = 0;
  out.reason = SetAsideReason::kNone;
  out.encoding = encoding;
  trim_whitespace(out.entry);
  if (out.entry.empty()) {
    out.kind = EntryKind::kEmpty;
    return;
  }
  if (!is_utf8(out)) {
    transcribe_notation(out.entry, out);
    return;
  }
  TranscriberScratch& scratch = *scratch_;
  out.reason = read_utf8_entry(out.entry, scratch.notation);
  if (out.reason != SetAsideReason::kNone) {
    out.kind = EntryKind::kSetAside;
    return;
  }
  transcribe_notation(scratch.notation, out);
}

// `notation` is the entry as the rules read it; out.entry is as written.
void Transcriber::transcribe_notation(std::string_view notation, Transcription& out) {
  if (!options_.phrases && has_several_stresses(notation)) {
    out.kind = EntryKind::kSetAside;
    out.reason = SetAsideReason::kSeveralStresses;
    return;
  }
  if (options_.stress_lexicon || options_.stress_yo || options_.report_guessed || options_.stress_guess) {
    TranscriberScratch& scratch = *scratch_;
    scratch.spans.clear();
    const bool marks = options_.stress_lexicon || options_.stress_yo || options_.stress_guess;
    UnmarkedWordCounts counts;
    mark_unmarked_words(notation, options_, marks ? &scratch.marked : nullptr, scratch.spans, scratch.words, &counts);
    out.from_lexicon = counts.from_lexicon;
    out.restored_yo = counts.restored_yo;
    out.yo_ambiguous = counts.yo_ambiguous;
    if (options_.report_guessed) {
      for (GuessedSpan& span : scratch.spans) {
        if (scratch.spare_guessed.empty()) {
          out.guessed.emplace_back();
        } else {
          out.guessed.push_back(std::move(scratch.spare_guessed.back()));
          scratch.spare_guessed.pop_back();
        }
        GuessedWord& guessed = out.guessed.back();
        guessed.word.clear();
        guessed.evidence.clear();
        guessed.ambiguous = span.ambiguous;
        guessed.reason = span.reason;
        const std::string_view word = notation.substr(span.at, span.length);
        if (is_utf8(out)) {
          encoding::append_utf8_of_cp1251(word, guessed.word);
          encoding::append_utf8_of_cp1251(span.evidence, guessed.evidence);
        } else {
          guessed.word.assign(word);
          guessed.evidence.swap(span.evidence);
        }
      }
    }
    out.phrase = marks ? std::string_view(scratch.marked) : notation;
  } else {
    out.phrase = notation;
  }
  std::replace(out.phrase.begin(), out.phrase.end(), '_', ' ');
  out.phrase += '.';
  if (transcribe_sentence(out.phrase, *state_) != 'y') {
    out.kind = EntryKind::kSetAside;
    out.reason = SetAsideReason::kNoVowel;
    return;
  }
  if (is_utf8(out) || options_.phones == phone_set::Spelling::kIpa) {
    out.phones_in_utf8 = !is_utf8(out);
    append_utf8_phone_line(out.phrase, out.phones, options_.phones);
  } else {
    append_phone_line(out.phrase, out.phones, options_.phones);
  }
  // An entry of nothing but blanks and "_" (or punctuation the rules drop)
  // has no phone: a dictionary line without phones is one that lexprep
  // cannot take as an utterance, which would put every later utterance out
  // of step with the dictionary.
  if (out.phones.empty()) {
    out.kind = EntryKind::kSetAside;
    out.reason = SetAsideReason::kNoPhones;
    return;
  }
  out.kind = EntryKind::kTranscribed;
}

Transcription Transcriber::transcribe(std::string_view line) {
  Transcription out;
  transcribe(line, out);
  return out;
}

void Transcriber::append_dictionary_line(const Transcription& transcription, std::string& out) {
  phonetize::append_dictionary_line(transcription.entry, transcription.phones, out,
                                    transcription.encoding == encoding::Encoding::kUtf8 ? LengthUnit::kUtf8Characters
                                                                                        : LengthUnit::kBytes);
}

}  // namespace phonetize

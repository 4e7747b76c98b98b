#include "phonetize/transcriber.h"

#include <algorithm>

#include "common/trim.h"
#include "phonetize/dictionary_writer.h"
#include "phonetize/sentence.h"
#include "phonetize/state.h"

namespace phonetize {
namespace {

// Entries with two or more stress marks and no hyphen are phrases of several
// stressed words; unless the options read them as phrases, they are set
// aside for the user instead of transcribed.
bool has_several_stresses(std::string_view entry) {
  return std::count(entry.begin(), entry.end(), '+') >= 2 && entry.find('-') == std::string_view::npos;
}

}  // namespace

Transcriber::Transcriber() : Transcriber(TranscriberOptions{}) {}
Transcriber::Transcriber(const TranscriberOptions& options)
    : options_(options), state_(std::make_unique<TranscriberState>()) {}
Transcriber::~Transcriber() = default;
Transcriber::Transcriber(Transcriber&&) noexcept = default;
Transcriber& Transcriber::operator=(Transcriber&&) noexcept = default;

void Transcriber::transcribe(std::string_view line, Transcription& out) {
  out.entry.assign(line);
  out.phrase.clear();
  out.phones.clear();
  trim_whitespace(out.entry);
  if (out.entry.empty()) {
    out.kind = EntryKind::kEmpty;
    return;
  }
  if (!options_.phrases && has_several_stresses(out.entry)) {
    out.kind = EntryKind::kSetAside;
    return;
  }
  out.phrase = out.entry;
  std::replace(out.phrase.begin(), out.phrase.end(), '_', ' ');
  out.phrase += '.';
  if (transcribe_sentence(out.phrase, *state_) != 'y') {
    out.kind = EntryKind::kSetAside;
    return;
  }
  out.kind = EntryKind::kTranscribed;
  append_phone_line(out.phrase, out.phones);
}

Transcription Transcriber::transcribe(std::string_view line) {
  Transcription out;
  transcribe(line, out);
  return out;
}

void Transcriber::append_dictionary_line(const Transcription& transcription, std::string& out) {
  phonetize::append_dictionary_line(transcription.entry, transcription.phones, out);
}

}  // namespace phonetize

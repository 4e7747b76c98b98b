#include "phonetize/word_lexicon.h"

#include <algorithm>
#include <utility>

#include "common/dictionary_line.h"
#include "phonetize/dictionary_writer.h"
#include "phonetize/rules/notation.h"

namespace phonetize {
namespace {

// The names a blank separates, appended to `names`: the phones of a row in
// the notation ("ф с а+ д у "), or the words of a transcript.
void split_at_blanks(std::string_view text, std::vector<std::string>& names) {
  htk::for_each_phone(text, [&names](std::string_view name) { names.emplace_back(name); });
}

// ---- Cutting a clitic group into its words ----

// The consonant a heard consonant is a form of, for comparing: its
// voiceless partner (the voicing of a cluster, the devoicing of a final
// consonant change it), softness left out.
char consonant_of(char letter) { return counterpart(letter, kVoicedPartners, kVoiceless); }

// True when the phone heard in the group can stand for the word's phone
// alone: both vowels (reduction and stress change a vowel's quality, not
// its place), the same consonant but for voicing and softness, or the same
// marker.
bool lines_up(std::string_view heard, std::string_view alone) {
  const phone_set::Phone* h = phone_set::find(heard);
  const phone_set::Phone* a = phone_set::find(alone);
  if (h == nullptr || a == nullptr) return heard == alone;
  if (h->kind != a->kind) return false;
  switch (h->kind) {
    case phone_set::Kind::kVowel:
      return true;
    case phone_set::Kind::kConsonant:
      return consonant_of(h->name.front()) == consonant_of(a->name.front());
    case phone_set::Kind::kMarker:
    case phone_set::Kind::kSilence:
      return heard == alone;
  }
  return false;
}

bool is_marker(std::string_view phone) {
  const phone_set::Phone* p = phone_set::find(phone);
  return p != nullptr && p->kind == phone_set::Kind::kMarker;
}

// Cuts the phones of a group into the pieces of its words, given the
// words' phones alone, in order: each word takes as many phones as it has
// alone, each lining up with its own, and a marker the word lacks alone
// ("1" after a final "у") goes with the word before it.  The pieces are rows
// in the notation; false when the phones do not line up.
bool cut_group(const std::vector<std::string>& heard, const std::vector<const std::vector<std::string>*>& alone,
               std::vector<std::string>& pieces) {
  pieces.assign(alone.size(), std::string());
  std::size_t at = 0;
  for (std::size_t w = 0; w < alone.size(); ++w) {
    for (const std::string& phone : *alone[w]) {
      if (at == heard.size() || !lines_up(heard[at], phone)) return false;
      pieces[w] += heard[at++];
      pieces[w] += ' ';
    }
    const bool next_has_marker = w + 1 < alone.size() && !alone[w + 1]->empty() && is_marker(alone[w + 1]->front());
    while (at < heard.size() && is_marker(heard[at]) && !next_has_marker) {
      pieces[w] += heard[at++];
      pieces[w] += ' ';
    }
    if (pieces[w].empty()) return false;
  }
  return at == heard.size();
}

// The phones of a word without a vowel as its letters sound before a
// vowel: each consonant letter is its phone, a soft sign softens the one
// before it ("ль" is л').
std::string letters_row(std::string_view word) {
  std::string notation;
  for (const char c : word) {
    if (c == "ь"_ch) {
      notation += '\'';
    } else if (c != "ъ"_ch) {
      notation += c;
    }
  }
  std::string row;
  append_phone_line(notation, row);
  return row;
}

bool has_vowel(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return is_vowel_letter(c); });
}

// Appends `text`, written in `from`, in the encoding `to`.  (The words of
// a transcript are letters of Windows-1251 in either encoding.)
void append_in(encoding::Encoding to, encoding::Encoding from, std::string_view text, std::string& out) {
  if (to == from) {
    out += text;
  } else if (to == encoding::Encoding::kUtf8) {
    encoding::append_utf8_of_cp1251(text, out);
  } else {
    encoding::append_cp1251_of_utf8(text, out);
  }
}

}  // namespace

// ---- WordPronunciations ----

void WordPronunciations::clear() {
  text_.clear();
  words_.clear();
  groups_ = {};
}

void WordPronunciations::add(std::string_view word, std::string_view alone, std::string_view in_context) {
  Ends ends;
  text_ += word;
  ends.word = text_.size();
  text_ += alone;
  ends.alone = text_.size();
  text_ += in_context;
  ends.in_context = text_.size();
  words_.push_back(ends);
}

std::string_view WordPronunciations::word(std::size_t n) const {
  const std::size_t begin = n == 0 ? 0 : words_[n - 1].in_context;
  return std::string_view(text_).substr(begin, words_[n].word - begin);
}

std::string_view WordPronunciations::alone(std::size_t n) const {
  return std::string_view(text_).substr(words_[n].word, words_[n].alone - words_[n].word);
}

std::string_view WordPronunciations::in_context(std::size_t n) const {
  return std::string_view(text_).substr(words_[n].alone, words_[n].in_context - words_[n].alone);
}

// ---- WordLexiconGatherer ----

void WordLexiconGatherer::append_row(std::string_view notation_row, std::string& out) const {
  htk::for_each_phone(notation_row, [&](std::string_view phone) {
    phone_set::spell(phone, format_.phones, out, format_.encoding);
    out += ' ';
  });
}

const WordLexiconGatherer::Alone& WordLexiconGatherer::alone(const std::string& word, Transcriber& transcriber) {
  const auto known = alone_.find(word);
  if (known != alone_.end()) return known->second;
  Alone form;
  std::string notation;
  if (has_vowel(word)) {
    transcriber.transcribe(word, encoding::Encoding::kCp1251, scratch_);
    if (scratch_.kind == EntryKind::kTranscribed) append_phone_line(scratch_.phrase, notation);
  }
  // A word without a vowel, and (never seen) a word the rules would not
  // read alone: the sound of its letters.
  if (notation.empty()) notation = letters_row(word);
  split_at_blanks(notation, form.phones);
  append_row(notation, form.row);
  return alone_.emplace(word, std::move(form)).first->second;
}

void WordLexiconGatherer::add(const Transcription& t, Transcriber& transcriber, WordPronunciations& out) {
  if (t.kind != EntryKind::kTranscribed) return;
  // The words, in Windows-1251 as the rules read them.
  words_.clear();
  text_.clear();
  append_in(encoding::Encoding::kCp1251, t.encoding, t.words, text_);
  split_at_blanks(text_, words_);
  in_context_.assign(words_.size(), std::string());
  // The groups of words that share a phonetic word, one after another: a
  // group ends where the next phonetic word begins with a new word.
  const std::vector<PhoneticWordSpan>& spans = t.phonetic_words;
  std::vector<std::string> heard;
  std::vector<const std::vector<std::string>*> alone_phones;
  std::vector<std::string> pieces;
  for (std::size_t s = 0; s < spans.size();) {
    const std::size_t first = spans[s].first_word;
    std::size_t last = spans[s].last_word;
    std::string group = spans[s].phones;
    for (++s; s < spans.size() && spans[s].first_word <= last; ++s) {
      last = std::max(last, spans[s].last_word);
      group += spans[s].phones;
    }
    if (last >= words_.size()) break;  // words and phones out of step: no pieces
    if (first == last) {
      if (!group.empty()) append_row(group, in_context_[first]);
      continue;
    }
    heard.clear();
    split_at_blanks(group, heard);
    alone_phones.clear();
    for (std::size_t w = first; w <= last; ++w) alone_phones.push_back(&alone(words_[w], transcriber).phones);
    if (!cut_group(heard, alone_phones, pieces)) {
      ++out.groups_.kept_whole;
      continue;
    }
    ++out.groups_.cut;
    for (std::size_t w = first; w <= last; ++w) append_row(pieces[w - first], in_context_[w]);
  }
  std::string written;
  for (std::size_t w = 0; w < words_.size(); ++w) {
    written.clear();
    append_in(format_.encoding, encoding::Encoding::kCp1251, words_[w], written);
    out.add(written, alone(words_[w], transcriber).row, in_context_[w]);
  }
}

// ---- WordLexicon ----

void WordLexicon::add_row(Word& word, std::string_view row) {
  if (row.empty() || std::find(word.rows.begin(), word.rows.end(), row) != word.rows.end()) return;
  word.rows.emplace_back(row);
  ++pronunciations_;
}

void WordLexicon::add(const WordPronunciations& block) {
  groups_.add(block.groups());
  for (std::size_t n = 0; n < block.size(); ++n) {
    const std::string_view written = block.word(n);
    auto [at, added] = index_.try_emplace(std::string(written), words_.size());
    if (added) {
      words_.push_back({std::string(written), {}});
      add_row(words_.back(), block.alone(n));
    }
    add_row(words_[at->second], block.in_context(n));
  }
}

std::string WordLexicon::text() const {
  const LengthUnit unit =
      format_.encoding == encoding::Encoding::kUtf8 ? LengthUnit::kUtf8Characters : LengthUnit::kBytes;
  std::string out;
  for (const Word& word : words_) {
    for (const std::string& row : word.rows) append_dictionary_line(word.word, row, out, unit);
  }
  out += kDictionaryEnd;
  return out;
}

std::string WordLexicon::summary(std::string_view program, std::string_view file) const {
  std::string line(program);
  line += ": ";
  line += file;
  line += ": words: " + std::to_string(words_.size()) + ", pronunciations: " + std::to_string(pronunciations_) +
          ", clitic groups: " + std::to_string(groups_.cut + groups_.kept_whole) +
          " (cut: " + std::to_string(groups_.cut) + ", kept whole: " + std::to_string(groups_.kept_whole) + ")\n";
  return line;
}

}  // namespace phonetize

#include "phonetize/transcriber.h"

#include <algorithm>
#include <iterator>

#include "common/trim.h"
#include "phonetize/stress/accent_marks.h"
#include "phonetize/dictionary_writer.h"
#include "phonetize/rules/notation.h"
#include "phonetize/rules/sentence.h"
#include "phonetize/rules/state.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/stress/particles.h"
#include "phonetize/stress/unmarked_words.h"
#include "phonetize/text/homographs.h"
#include "phonetize/text/number_spellings.h"
#include "phonetize/text/text_stage.h"
#include "phonetize/text/utf8_edge.h"

namespace phonetize {
namespace {

// Where a word of Transcription::words was written in the words as marked:
// the stretch between two separators it was read from.
struct WrittenWord {
  std::size_t begin = 0;
  std::size_t end = 0;
};

}  // namespace

struct TranscriberScratch {
  explicit TranscriberScratch(const TranscriberOptions& options)
      : reader(text::TextSources{options.stress_lexicon.get(), options.latin_lexicon.get()}) {}

  std::string notation;  // a UTF-8 entry in the notation
  std::string marked;    // the entry with the marks of the options
  std::vector<GuessedSpan> spans;
  UnmarkedWordScratch words;
  // Guessed words of earlier entries, kept for the room of their strings.
  std::vector<GuessedWord> spare_guessed;
  // Running text: the reader, the line as it read it, one stretch between
  // two pauses (then its phrase string), and the words of a UTF-8 entry
  // before they are converted.
  text::TextReader reader;
  text::ReadText read;
  std::string stretch;
  std::string words_cp1251;
  // With TranscriberOptions::phonetic_words: where the words were written,
  // and the trace of one stretch.
  std::vector<WrittenWord> written_words;
  SentenceTrace trace;
  // The homographs of running text read by their context.
  text::HomographReader homographs;
  std::vector<text::HomographChoice> choices;
};

namespace {

// Entries with two or more stress marks and no hyphen are phrases of several
// stressed words; unless the options read them as phrases, they are set
// aside for the user instead of transcribed.
bool has_several_stresses(std::string_view entry) {
  return std::count(entry.begin(), entry.end(), '+') >= 2 && entry.find('-') == std::string_view::npos;
}

// The entry in the notation (running text with its typographic characters
// read); why it cannot be read, if it cannot, and the character it stopped
// at in `character`.
SetAsideReason read_utf8_entry(const std::string& entry, bool running_text, std::string& notation,
                               std::string& character) {
  notation.clear();
  const auto conversion =
      running_text ? text::append_text_of_utf8(entry, notation) : append_notation_of_utf8(entry, notation);
  switch (conversion.status) {
    case encoding::Conversion::Status::kOk:
      return SetAsideReason::kNone;
    case encoding::Conversion::Status::kBadUtf8:
      return SetAsideReason::kBadUtf8;
    case encoding::Conversion::Status::kNoCp1251Form:
      break;
  }
  // Ill-formed bytes further on still make the entry bad UTF-8.
  if (!encoding::is_valid_utf8(std::string_view(entry).substr(conversion.offset))) return SetAsideReason::kBadUtf8;
  encoding::append_utf8(conversion.character, character);
  return SetAsideReason::kNoCp1251Form;
}

bool is_utf8(const Transcription& t) { return t.encoding == encoding::Encoding::kUtf8; }

// The number words write "|" for "ё" after a capital.
constexpr char kYoBar = '|';

using text::is_stress_mark;

bool is_ascii_capital(char c) { return c >= 'A' && c <= 'Z'; }

// The characters a word keeps at its edges: letters, digits, and after its
// last letter the stress marks.
bool is_word_character(char c) {
  return is_russian_letter(c) || is_ascii_capital(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == kYoBar;
}

// Where one word of the words ends and the next begins: blanks in running
// text, "_" and blanks in the notation.
bool is_word_separator(char c) { return c == ' ' || c == '_' || c == '\t'; }

// The parts of a hyphenated word, in order (a word without a hyphen is one).
std::vector<std::string_view> hyphenated_parts(std::string_view word) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0; at <= word.size();) {
    const std::size_t end = std::min(word.find('-', at), word.size());
    parts.push_back(word.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// The stress stages mark every part of one vowel before a stressed part of
// a hyphenated word ("по+-мо+ему"), so that the word stage cuts it there;
// the word as said carries the stress of its longer parts ("по-мо+ему"),
// and a prefix of two letters ("по-", "во-", "из-") has none of its own,
// while a word of one vowel does ("вво+д-вы+вод").  A word whose parts all
// have one vowel keeps its first mark ("кто+-то").
void drop_marks_of_one_vowel_parts(std::string& out, std::size_t start) {
  const std::string_view word = std::string_view(out).substr(start);
  if (word.find('-') == std::string_view::npos || std::count(word.begin(), word.end(), '+') < 2) return;
  const std::vector<std::string_view> parts = hyphenated_parts(word);
  const auto vowels = [](std::string_view part) { return std::count_if(part.begin(), part.end(), is_vowel_letter); };
  const bool longer_part_stressed = std::any_of(parts.begin(), parts.end(), [&](std::string_view part) {
    return vowels(part) >= 2 && part.find('+') != std::string_view::npos;
  });
  if (!longer_part_stressed) return;
  std::string said;
  for (const std::string_view part : parts) {
    if (part.data() != word.data()) said += '-';
    const auto marks = static_cast<std::size_t>(std::count(part.begin(), part.end(), '+'));
    const bool prefix = vowels(part) == 1 && part.size() - marks <= 2;
    for (const char c : part) {
      if (!(prefix && c == '+')) said += c;
    }
  }
  out.replace(start, std::string::npos, said);
}

// With a stress lexicon or the guess, a particle after a stressed part of
// a hyphenated word carries the mark that makes the word stage glue it to
// its host (phonetize/stress/particles.h: "кого+-нибу+дь"); said, it has
// no stress of its own ("кого+-нибудь").
void drop_marks_of_particles(std::string& out, std::size_t start) {
  const std::string_view word = std::string_view(out).substr(start);
  if (word.find('-') == std::string_view::npos) return;
  std::string said;
  std::string letters;
  bool stressed_before = false;
  for (const std::string_view part : hyphenated_parts(word)) {
    const bool first = part.data() == word.data();
    if (!first) said += '-';
    const std::size_t mark = part.find('+');
    if (stressed_before && mark != std::string_view::npos && !first) {
      letters.assign(part);
      letters.erase(mark, 1);
      if (enclitic_particle(letters) != nullptr) {
        said += letters;
        continue;
      }
    }
    said += part;
    stressed_before = stressed_before || mark != std::string_view::npos;
  }
  out.replace(start, std::string::npos, said);
}

// Appends one word, as Transcription::words writes it, to `out`: `word` is
// as the rules read it, with the punctuation around it dropped; `particles`:
// the particles of hyphenated words were stressed as particles.h says.
void append_spoken_word(std::string_view word, std::string& out, bool particles = false) {
  const std::size_t start = out.size();
  std::size_t vowels = 0;
  std::size_t marks = 0;
  for (const char c : word) {
    if (is_stress_mark(c)) {
      ++marks;
    } else if (c == kYoBar || is_vowel_letter(c)) {
      ++vowels;
    }
  }
  for (const char c : word) {
    if (is_stress_mark(c)) {
      // A word of one vowel is never in doubt; the phrase stress is a stress.
      if (vowels >= 2) out += '+';
    } else if (c == kYoBar) {
      out += "ё"_ch;
    } else if (is_ascii_capital(c)) {
      out += static_cast<char>(c - 'A' + 'a');
    } else {
      out += to_lower_case(c);
    }
  }
  // Unmarked, the rules stress a word on its first vowel.
  if (vowels >= 2 && marks == 0) {
    const std::string_view written = std::string_view(out).substr(start);
    const std::size_t vowel = written.find_first_of(kVowelLetters.letters());
    out.insert(start + vowel + 1, 1, '+');
  }
  drop_marks_of_one_vowel_parts(out, start);
  if (particles) drop_marks_of_particles(out, start);
  text::restore_number_spelling(out, start);
}

// Calls `visit(begin, end, word)` for each word of an entry as marked (the
// notation's "_" and blanks, or the words of running text with their
// pauses), in order: the word with the punctuation around it dropped, and
// where the stretch it was written in begins and ends in `marked`.
template <typename Visit>
void for_each_spoken_word(std::string_view marked, Visit visit) {
  for (std::size_t at = 0; at < marked.size();) {
    while (at < marked.size() && is_word_separator(marked[at])) ++at;
    std::size_t end = at;
    while (end < marked.size() && !is_word_separator(marked[end])) ++end;
    std::string_view word = marked.substr(at, end - at);
    const std::size_t begin = at;
    at = end;
    while (!word.empty() && !is_word_character(word.front())) word.remove_prefix(1);
    while (!word.empty() && !is_word_character(word.back()) && !is_stress_mark(word.back())) word.remove_suffix(1);
    if (word.empty()) continue;
    visit(begin, end, word);
  }
}

// Appends the words of an entry as marked to `out`.
void append_spoken_words(std::string_view marked, std::string& out, bool particles) {
  for_each_spoken_word(marked, [&](std::size_t, std::size_t, std::string_view word) {
    if (!out.empty()) out += ' ';
    append_spoken_word(word, out, particles);
  });
}

void find_written_words(std::string_view marked, std::vector<WrittenWord>& written) {
  written.clear();
  for_each_spoken_word(marked, [&](std::size_t begin, std::size_t end, std::string_view) {
    written.push_back({begin, end});
  });
}

// Follows the words of one stretch, which begins at `offset` in the words
// as marked, into the phonetic words its trace gives, and appends those to
// `spans`.  False when a word cannot be followed: then the spans are of no
// use.  `phrase` is the stretch's phrase string.
bool follow_words(const SentenceTrace& trace, std::size_t offset, std::size_t stretch_size,
                  const std::vector<WrittenWord>& written, std::string_view phrase,
                  std::vector<PhoneticWordSpan>& spans) {
  // The rules read running text as the text stage wrote it, letter for
  // letter; the trace's places are in the stretch and its closing ".".
  if (trace.text_size != stretch_size + 1 || trace.word_starts.size() != trace.word_phonetic_words.size()) {
    return false;
  }
  const std::size_t base = spans.size();
  const std::size_t count = trace.transcriptions.size();
  constexpr std::size_t kNone = std::string::npos;
  spans.resize(base + count, PhoneticWordSpan{kNone, 0, {}});
  for (std::size_t k = 0; k < trace.word_starts.size(); ++k) {
    const std::size_t at = offset + trace.word_starts[k];
    const auto after = std::upper_bound(written.begin(), written.end(), at,
                                        [](std::size_t place, const WrittenWord& word) { return place < word.begin; });
    if (after == written.begin() || at >= std::prev(after)->end) return false;
    const auto word = static_cast<std::size_t>(std::prev(after) - written.begin());
    const std::size_t phonetic_word = trace.word_phonetic_words[k];
    if (phonetic_word >= count) return false;
    PhoneticWordSpan& span = spans[base + phonetic_word];
    span.last_word = span.first_word == kNone ? word : std::max(span.last_word, word);
    span.first_word = std::min(span.first_word, word);
  }
  std::string joined;
  for (std::size_t p = 0; p < count; ++p) {
    PhoneticWordSpan& span = spans[base + p];
    if (span.first_word == kNone) return false;
    // In the order of the words: no phonetic word reaches back before the
    // one in front of it.
    if (base + p > 0 && span.first_word < spans[base + p - 1].last_word) return false;
    append_phone_line(trace.transcriptions[p], span.phones);
    joined += span.phones;
  }
  std::string row;
  append_phone_line(phrase, row);
  return row == joined;
}

// A word as its marks stress it, as the report of guessed stress shows it:
// lower case, "+" after the marked vowel, or after the first vowel when it
// has no mark.
std::string stressed_as_marked(std::string_view word) {
  std::string form;
  append_spoken_word(word, form);
  return form;
}

// The next stretch of running text between two pauses, from `at` on,
// without the blanks around it; `at` is left after the pause that ends it.
std::string_view next_stretch(std::string_view words, std::size_t& at) {
  const std::size_t begin = at;
  for (std::size_t word = at; word < words.size();) {
    std::size_t end = words.find(' ', word);
    if (end == std::string_view::npos) end = words.size();
    if (end - word == 1 && words[word] == text::kClauseBreak) {
      at = std::min(end + 1, words.size());
      std::string_view stretch = words.substr(begin, word - begin);
      if (!stretch.empty() && stretch.back() == ' ') stretch.remove_suffix(1);
      return stretch;
    }
    word = end + 1;
  }
  at = words.size();
  return words.substr(begin);
}

// The homographs a context rule read, listed among the guessed words in the
// order of the line (both are positions in the words as stressed), as
// written, with the rule's name.
void add_context_choices(const std::vector<text::HomographChoice>& choices, const std::vector<GuessedSpan>& spans,
                         const StressLexicon& lexicon, bool utf8, std::vector<GuessedWord>& guessed) {
  std::size_t i = 0;  // the guessed words before the choice
  for (std::size_t c = 0; c < choices.size(); ++c) {
    const text::HomographChoice& choice = choices[c];
    while (i < spans.size() && spans[i].at < choice.at) ++i;
    GuessedWord word;
    word.ambiguous = lexicon.find(choice.homograph->written).kind == StressLexicon::Stress::Kind::kAmbiguous;
    word.reason = GuessReason::kContext;
    word.evidence = choice.rule->name;
    if (utf8) {
      encoding::append_utf8_of_cp1251(choice.homograph->written, word.word);
      encoding::append_utf8_of_cp1251(choice.rule->reading, word.stressed);
    } else {
      word.word = choice.homograph->written;
      word.stressed = choice.rule->reading;
    }
    guessed.insert(guessed.begin() + static_cast<std::ptrdiff_t>(i + c), std::move(word));
  }
}

}  // namespace

Transcriber::Transcriber() : Transcriber(TranscriberOptions{}) {}
Transcriber::Transcriber(const TranscriberOptions& options)
    : options_(options), state_(std::make_unique<TranscriberState>()),
      scratch_(std::make_unique<TranscriberScratch>(options_)) {}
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
  out.numbers_as_written = 0;
  out.reason = SetAsideReason::kNone;
  out.reason_detail.clear();
  out.words.clear();
  out.phonetic_words.clear();
  out.encoding = encoding;
  trim_whitespace(out.entry);
  if (out.entry.empty()) {
    out.kind = EntryKind::kEmpty;
    return;
  }
  const auto transcribe_read = [this, &out](std::string_view read) {
    if (options_.text) {
      transcribe_text(read, out);
    } else {
      transcribe_notation(read, out);
    }
  };
  if (!is_utf8(out)) {
    transcribe_read(out.entry);
    return;
  }
  TranscriberScratch& scratch = *scratch_;
  out.reason = read_utf8_entry(out.entry, options_.text, scratch.notation, out.reason_detail);
  if (out.reason != SetAsideReason::kNone) {
    out.kind = EntryKind::kSetAside;
    return;
  }
  transcribe_read(scratch.notation);
}

// `notation` is the entry as the rules read it; out.entry is as written.
void Transcriber::transcribe_notation(std::string_view notation, Transcription& out) {
  if (!options_.phrases && has_several_stresses(notation)) {
    out.kind = EntryKind::kSetAside;
    out.reason = SetAsideReason::kSeveralStresses;
    return;
  }
  const std::string_view marked = stress(notation, out);
  out.phrase = marked;
  std::replace(out.phrase.begin(), out.phrase.end(), '_', ' ');
  out.phrase += '.';
  if (transcribe_sentence(out.phrase, *state_) != 'y') {
    out.kind = EntryKind::kSetAside;
    out.reason = SetAsideReason::kNoVowel;
    return;
  }
  append_phones(out.phrase, out);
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
  if (options_.words) fill_words(marked, out);
}

// Running text: the text stage reads the line into words and pauses; the
// words are stressed as an entry's are; each stretch between two pauses is
// a phrase of its own, so that no voicing, clitic or reduction of a final
// vowel crosses a pause ("брат, зайди" keeps its final "т").
void Transcriber::transcribe_text(std::string_view line, Transcription& out) {
  TranscriberScratch& scratch = *scratch_;
  scratch.reader.read(line, scratch.read);
  switch (scratch.read.status) {
    case text::ReadText::Status::kRead:
      break;
    case text::ReadText::Status::kLatinWord:
      out.kind = EntryKind::kSetAside;
      out.reason = SetAsideReason::kLatinWord;
      if (is_utf8(out)) {
        encoding::append_utf8_of_cp1251(scratch.read.latin_word, out.reason_detail);
      } else {
        out.reason_detail = scratch.read.latin_word;
      }
      return;
    case text::ReadText::Status::kNothingToRead:
      out.kind = EntryKind::kSetAside;
      out.reason = SetAsideReason::kNoPhones;
      return;
  }
  std::string_view words = scratch.read.words;
  const bool homographs = options_.stress_lexicon && options_.stress_ambiguous == StressAmbiguous::kFrequent;
  if (homographs) words = scratch.homographs.read(words, options_.restore_yo, scratch.choices);
  const std::string_view marked = stress(words, out);
  if (homographs && options_.report_guessed) {
    add_context_choices(scratch.choices, scratch.spans, *options_.stress_lexicon, is_utf8(out), out.guessed);
  }
  // With phonetic_words each stretch is traced, and its words followed
  // into its phonetic words.
  SentenceTrace* const trace = options_.phonetic_words ? &scratch.trace : nullptr;
  bool followed = trace != nullptr;
  if (trace != nullptr) find_written_words(marked, scratch.written_words);
  for (std::size_t at = 0; at < marked.size();) {
    const std::string_view stretch = next_stretch(marked, at);
    if (stretch.empty()) continue;
    scratch.stretch.assign(stretch);
    scratch.stretch += '.';
    if (transcribe_sentence(scratch.stretch, *state_, trace) != 'y') {
      out.kind = EntryKind::kSetAside;
      out.reason = SetAsideReason::kNoVowel;
      out.phrase.clear();
      out.phones.clear();
      out.phonetic_words.clear();
      return;
    }
    if (followed) {
      followed = follow_words(*trace, static_cast<std::size_t>(stretch.data() - marked.data()), stretch.size(),
                              scratch.written_words, scratch.stretch, out.phonetic_words);
    }
    if (!out.phrase.empty()) out.phrase += ' ';
    out.phrase += scratch.stretch;
    append_phones(scratch.stretch, out);
  }
  if (!followed) out.phonetic_words.clear();
  if (out.phones.empty()) {
    out.kind = EntryKind::kSetAside;
    out.reason = SetAsideReason::kNoPhones;
    out.phrase.clear();
    out.phonetic_words.clear();
    return;
  }
  out.kind = EntryKind::kTranscribed;
  out.numbers_as_written = scratch.read.numbers_as_written;
  fill_words(marked, out);
}

void Transcriber::append_phones(std::string_view phrase, Transcription& out) const {
  if (is_utf8(out) || options_.phones == phone_set::Spelling::kIpa) {
    out.phones_in_utf8 = !is_utf8(out);
    append_utf8_phone_line(phrase, out.phones, options_.phones);
  } else {
    append_phone_line(phrase, out.phones, options_.phones);
  }
}

void Transcriber::fill_words(std::string_view marked, Transcription& out) {
  const bool particles = uses_particles(options_);
  if (!is_utf8(out)) {
    append_spoken_words(marked, out.words, particles);
    return;
  }
  std::string& words = scratch_->words_cp1251;
  words.clear();
  append_spoken_words(marked, words, particles);
  encoding::append_utf8_of_cp1251(words, out.words);
}

std::string_view Transcriber::stress(std::string_view notation, Transcription& out) {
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
        guessed.stressed.clear();
        guessed.ambiguous = span.ambiguous;
        guessed.reason = span.reason;
        const std::string_view word = notation.substr(span.at, span.length);
        if (span.stressed.empty()) span.stressed = stressed_as_marked(word);
        if (is_utf8(out)) {
          encoding::append_utf8_of_cp1251(word, guessed.word);
          encoding::append_utf8_of_cp1251(span.evidence, guessed.evidence);
          encoding::append_utf8_of_cp1251(span.stressed, guessed.stressed);
        } else {
          guessed.word.assign(word);
          guessed.evidence.swap(span.evidence);
          guessed.stressed.swap(span.stressed);
        }
      }
    }
    return marks ? std::string_view(scratch.marked) : notation;
  }
  return notation;
}

Transcription Transcriber::transcribe(std::string_view line) {
  Transcription out;
  transcribe(line, out);
  return out;
}

std::size_t index_of(SetAsideReason reason) {
  std::size_t i = 0;
  while (i < kSetAsideReasonCount && kSetAsideReasonNames[i].reason != reason) ++i;
  return i;
}

void Transcriber::append_reason(const Transcription& transcription, std::string& out) {
  const std::size_t i = index_of(transcription.reason);
  if (i == kSetAsideReasonCount) return;
  out += kSetAsideReasonNames[i].text;
  if (transcription.reason_detail.empty()) return;
  out += ": ";
  out += transcription.reason_detail;
}

void Transcriber::append_dictionary_line(const Transcription& transcription, std::string& out) {
  phonetize::append_dictionary_line(transcription.entry, transcription.phones, out,
                                    transcription.encoding == encoding::Encoding::kUtf8 ? LengthUnit::kUtf8Characters
                                                                                        : LengthUnit::kBytes);
}

}  // namespace phonetize

/*
 * Collects the output of transcribed blocks and condenses it into the run's report and summary
 * texts. A block is begun with start(), then add() or add_prompt() sorts each transcription into
 * dictionary text or set-aside text and passes it through note(), which gathers counts and guessed
 * words. GuessedReport and SetAsideCounts then sum up finished blocks. The guessed words travel as
 * text lines with two vectors running parallel to them, so the three must grow together.
 * DistinctWords, an open-addressing hash table, decides which guessed lines are new to the report.
 */
#include "phonetize/dictionary_run.h"

#include "phonetize/dictionary_writer.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace phonetize {

// Must run before a block is filled again, since the other methods only append and add up.
// scratch_ is left alone because add() clears it before each use.
void BlockResults::start(const RunFormat& format) {
  format_ = format;
  dictionary.clear();
  set_aside.clear();
  written = 0;
  dictionary_names.clear();
  guessed.clear();
  ambiguous.clear();
  reasons.clear();
  entries = entries_guessed = without_cp1251_form = 0;
  from_lexicon = restored_yo = yo_ambiguous = 0;
  numbers_as_written = 0;
  words.clear();
  std::fill(std::begin(set_aside_by_reason), std::end(set_aside_by_reason), 0);
}

// Converts in one direction only: when the encodings differ, `text` is taken to be Windows-1251
// and the run to be UTF-8.
void BlockResults::put(const Transcription& t, std::string_view text, std::string& out) {
  if (t.encoding == format_.encoding) {
    out += text;
  } else {
    encoding::append_utf8_of_cp1251(text, out);
  }
}

void BlockResults::note(const Transcription& t) {
  if (t.kind != EntryKind::kEmpty) ++entries;
  if (t.reason == SetAsideReason::kNoCp1251Form) ++without_cp1251_form;
  // The range check keeps a reason that has no place in the table, and so no counter, from
  // indexing past the array.
  if (const std::size_t reason = index_of(t.reason); reason < kSetAsideReasonCount) ++set_aside_by_reason[reason];
  from_lexicon += t.from_lexicon;
  restored_yo += t.restored_yo;
  yo_ambiguous += t.yo_ambiguous;
  numbers_as_written += t.numbers_as_written;
  // The counters above must be updated before this return, as entries without guessed words count
  // too.
  if (t.guessed.empty()) return;
  ++entries_guessed;
  for (const GuessedWord& word : t.guessed) {
    // "слово", or with the reasons "слово\tstem сло+во", "слово\tending
    // во", "слово\tfirst vowel".
    put(t, word.word, guessed);
    // This form takes precedence over with_reasons when both are set, and it writes the third tab
    // even if the evidence is empty, so its lines have four fields.
    if (format_.stressed_forms) {
      // "туда\tтуда+\tending\tда", "слово\tсло+во\tfirst vowel\t".
      guessed += '\t';
      put(t, word.stressed, guessed);
      guessed += '\t';
      guessed += name_of(word.reason).text;
      guessed += '\t';
      put(t, word.evidence, guessed);
    } else if (format_.with_reasons) {
      guessed += '\t';
      guessed += name_of(word.reason).text;
      if (word.reason != GuessReason::kFirstVowel) guessed += ' ';
      put(t, word.evidence, guessed);
    }
    guessed += '\n';
    // One element goes into each vector per line feed written to `guessed`; GuessedReport::add
    // matches lines and elements by position.
    ambiguous.push_back(word.ambiguous);
    reasons.push_back(word.reason);
  }
}

void BlockResults::end_set_aside(const Transcription& t) {
  if (format_.set_aside_reasons) {
    set_aside += '\t';
    // Its detail (the Latin word, a UTF-8 character) reads the same in the
    // run's encoding.
    // A prompt's name without words has nothing to say.
    if (t.kind == EntryKind::kEmpty) {
      set_aside += kSetAsideReasonNames[index_of(SetAsideReason::kNoPhones)].text;
    } else {
      Transcriber::append_reason(t, set_aside);
    }
  }
  set_aside += '\n';
}

void BlockResults::add(const Transcription& t) {
  note(t);
  if (format_.words && t.kind != EntryKind::kEmpty) {
    put(t, t.words, words);
    words += '\n';
  }
  if (t.kind == EntryKind::kSetAside) {
    put(t, t.entry, set_aside);
    end_set_aside(t);
  } else if (t.kind == EntryKind::kTranscribed) {
    // There are three ways to write the line: as it stands when the encodings agree, with only the
    // entry converted when the phones are UTF-8 already (converting them again would garble them),
    // or built in Windows-1251 and converted whole.
    if (t.encoding == format_.encoding) {
      Transcriber::append_dictionary_line(t, dictionary);
    } else if (t.phones_in_utf8) {
      // Only the entry is converted; its written length in characters is
      // its length in Windows-1251 bytes.
      scratch_.clear();
      encoding::append_utf8_of_cp1251(t.entry, scratch_);
      // Counting characters keeps the tabs the same as in a Windows-1251 dictionary: a word of
      // four Cyrillic letters is 8 bytes in UTF-8 but counts as 4, below 7, and gets two tabs.
      append_dictionary_line(scratch_, t.phones, dictionary, LengthUnit::kUtf8Characters);
    } else {
      scratch_.clear();
      // The tabs are chosen while the word is still one byte a letter, so the conversion
      // afterwards cannot change them.
      Transcriber::append_dictionary_line(t, scratch_);
      put(t, scratch_, dictionary);
    }
    ++written;
  }
}

// Unlike add(), an empty entry is not skipped here: it gets a line of words and a set-aside line
// holding its name, so the recording stays visible.
void BlockResults::add_prompt(std::string_view name, const Transcription& t) {
  note(t);
  if (format_.words) {
    words += name;
    if (!t.words.empty()) {
      words += ' ';
      put(t, t.words, words);
    }
    words += '\n';
  }
  if (t.kind == EntryKind::kTranscribed) {
    Transcriber::append_dictionary_line(t, dictionary);
    dictionary_names += name;
    dictionary_names += '\n';
    ++written;
    return;
  }
  // Uses the same reason that end_set_aside writes for an empty entry.
  if (t.kind == EntryKind::kEmpty) ++set_aside_by_reason[index_of(SetAsideReason::kNoPhones)];
  set_aside += name;
  if (!t.entry.empty()) {
    set_aside += ' ';
    set_aside += t.entry;
  }
  end_set_aside(t);
}

void SetAsideCounts::add(const BlockResults& block) {
  for (std::size_t i = 0; i < kSetAsideReasonCount; ++i) by_reason_[i] += block.set_aside_by_reason[i];
  numbers_as_written_ += block.numbers_as_written;
}

std::string SetAsideCounts::summary(std::string_view program) const {
  std::uint64_t total = 0;
  std::string by_reason;
  for (std::size_t i = 0; i < kSetAsideReasonCount; ++i) {
    if (by_reason_[i] == 0) continue;
    total += by_reason_[i];
    // The still empty string marks the first reason listed, which opens the parenthesis; later
    // ones get a comma.
    by_reason += by_reason.empty() ? " (" : ", ";
    by_reason += kSetAsideReasonNames[i].text;
    by_reason += ": " + std::to_string(by_reason_[i]);
  }
  // Has to come before the number forms are appended, or a run with number forms but no set-aside
  // entries would get a closing parenthesis without an opening one.
  if (!by_reason.empty()) by_reason += ')';
  if (numbers_as_written_ != 0) by_reason += "; number forms read as written: " + std::to_string(numbers_as_written_);
  return std::string(program) + ": set aside: " + std::to_string(total) + by_reason + "\n";
}

// Looks the word up by linear probing from its hash. `word` must not be empty, because a length of
// 0 marks a free slot and the word would be lost.
bool DistinctWords::insert(std::string_view word) {
  // Growing first leaves at least half the slots free, so the probe below ends. With 1024 slots
  // and 512 words, 513 * 2 = 1026 exceeds 1024 and the table doubles to 2048.
  if ((size_ + 1) * 2 > slots_.size()) grow();
  const std::uint64_t hash = std::hash<std::string_view>{}(word);
  // The mask replaces a modulo and wraps the probe round; it works only because the table size is
  // a power of two.
  for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[at];
    if (slot.length == 0) {
      // The offset is the length of letters_ before the append, so this line must precede it.
      slot = {hash, static_cast<std::uint32_t>(letters_.size()), static_cast<std::uint32_t>(word.size())};
      letters_.append(word);
      ++size_;
      return true;
    }
    if (slot.hash == hash && std::string_view(letters_).substr(slot.offset, slot.length) == word) return false;
  }
}

// Rehashes from the stored hashes without reading letters_, whose offsets stay valid. The words
// are known to be distinct, so a free slot is all that is searched for.
void DistinctWords::grow() {
  std::vector<Slot> old(std::max<std::size_t>(1024, slots_.size() * 2));
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.length == 0) continue;
    std::size_t at = slot.hash & (slots_.size() - 1);
    while (slots_[at].length != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = slot;
  }
}

// Blocks must come in input order: the first occurrence of a word fixes its place, reason and
// ambiguity in the report, and later ones are dropped even if guessed differently.
void GuessedReport::add(const BlockResults& block) {
  entries_ += block.entries;
  entries_guessed_ += block.entries_guessed;
  without_cp1251_form_ += block.without_cp1251_form;
  from_lexicon_ += block.from_lexicon;
  restored_yo_ += block.restored_yo;
  yo_ambiguous_ += block.yo_ambiguous;
  std::size_t start = 0;
  for (std::size_t i = 0; i < block.ambiguous.size(); ++i) {
    const std::size_t end = block.guessed.find('\n', start);
    const std::string_view line = std::string_view(block.guessed).substr(start, end - start);
    start = end + 1;
    // A word once, or with the stressed forms once per form.
    std::size_t key_end = line.find('\t');
    // With stressed forms the key runs to the second tab: "туда\tтуда+\tending\tда" gives
    // "туда\tтуда+", so another stressed form of "туда" is listed separately. A line without a tab
    // is its own key.
    if (block.format().stressed_forms && key_end != std::string_view::npos) key_end = line.find('\t', key_end + 1);
    const std::string_view word = line.substr(0, key_end);
    if (word.empty() || !seen_.insert(word)) continue;
    report_ += line;
    report_ += '\n';
    if (block.ambiguous[i]) ++ambiguous_;
    ++by_reason_[static_cast<std::size_t>(block.reasons[i])];
  }
}

// Empties only the pending text; seen_ is kept, so words already handed out do not return in a
// later call.
std::string GuessedReport::take_lines() { return std::exchange(report_, {}); }

std::optional<std::string> GuessedReport::summary(std::string_view program) const {
  // Entry counts alone do not call for a summary; it takes a listed word or an entry without a
  // Windows-1251 form.
  if (seen_.size() == 0 && without_cp1251_form_ == 0) return std::nullopt;
  return std::string(program) + ": " + std::to_string(entries_) + " entries, " + std::to_string(entries_guessed_) +
         " with guessed stress; guessed words: " + std::to_string(seen_.size()) +
         ", ambiguous in the lexicon: " + std::to_string(ambiguous_) +
         "; entries set aside for characters without a Windows-1251 form: " + std::to_string(without_cp1251_form_) +
         stress_counts() + homograph_counts() + "\n";
}

// "; words stressed from the lexicon: 120 (ё restored: 3, ё ambiguous: 1);
// guessed words by their stem: 5, by their ending: 2, by the first-vowel
// rule: 1".  The lexicon's words are counted each time they occur, the
// guessed ones once, as the report lists them.
std::string GuessedReport::stress_counts() const {
  if (!stress_counts_) return {};
  const auto by = [this](GuessReason reason) { return std::to_string(guessed_by(reason)); };
  return "; words stressed from the lexicon: " + std::to_string(from_lexicon_) +
         " (ё restored: " + std::to_string(restored_yo_) + ", ё ambiguous: " + std::to_string(yo_ambiguous_) +
         "); guessed words by their stem: " + by(GuessReason::kStem) +
         ", by their ending: " + by(GuessReason::kEnding) +
         ", by the first-vowel rule: " + by(GuessReason::kFirstVowel);
}

// "; homographs by their counts: 4, by a context rule: 2", when there were
// any; "; ё guessed from related forms: 3", when there were any.
std::string GuessedReport::homograph_counts() const {
  const std::uint64_t frequent = guessed_by(GuessReason::kFrequent);
  const std::uint64_t context = guessed_by(GuessReason::kContext);
  const std::uint64_t yo = guessed_by(GuessReason::kYo);
  std::string counts;
  // Either count brings in both, so 0 and 2 read "; homographs by their counts: 0, by a context
  // rule: 2".
  if (frequent != 0 || context != 0) {
    counts = "; homographs by their counts: " + std::to_string(frequent) + ", by a context rule: " + std::to_string(context);
  }
  if (yo != 0) counts += "; ё guessed from related forms: " + std::to_string(yo);
  return counts;
}

}  // namespace phonetize

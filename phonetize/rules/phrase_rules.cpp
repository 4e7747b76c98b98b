#include "phonetize/rules/phrase_rules.h"

#include <algorithm>
#include <array>
#include <optional>

#include "phonetize/rules/notation.h"

namespace phonetize {
namespace {

// Function words that lose their stress inside a phrase (unless they end it
// or carry its stress).
constexpr std::array<std::string_view, 24> kUnstressedFunctionWords = {
    "ве+дь"_cp, "не+"_cp, "ну+"_cp,  "во+т"_cp, "у+ж"_cp,   "де+"_cp,   "скво+зь"_cp, "для+"_cp,
    "бли+з"_cp, "вдо+ль"_cp, "вне+"_cp, "и+"_cp,   "ы+"_cp,    "а+"_cp,    "но+"_cp,     "то+"_cp,
    "ка+к"_cp,  "че+м"_cp, "те+м"_cp, "что+"_cp, "ни+"_cp,   "ли+шь"_cp, "во+н"_cp,    "хо+ть"_cp,
};
// The first three are not transcribed but heard in a fixed reduced form.
constexpr std::array<std::string_view, 3> kFixedForms = {"*в'ит'*"_cp, "*н'и*"_cp, "*ну2*"_cp};

// A word that begins with one of these voices the voiceless consonants at
// the end of the word before it ("вот дом" is "вод до+м"); "в" does not.
constexpr LetterClass kVoicingOnsets{"дзбгжhzj"_cp};

std::optional<std::size_t> unstressed_position(std::string_view word) {
  const auto it = std::find(kUnstressedFunctionWords.begin(), kUnstressedFunctionWords.end(), word);
  if (it == kUnstressedFunctionWords.end()) return std::nullopt;
  return static_cast<std::size_t>(it - kUnstressedFunctionWords.begin());
}

// Position of the "*" that closes the transcription (the size of the word
// when it is not closed).
std::size_t transcription_end(std::string_view framed) {
  if (framed.empty()) return 0;
  return std::min(framed.find('*', 1), framed.size());
}

std::optional<std::size_t> last_word_of(const std::vector<std::string>& slots) {
  for (std::size_t j = slots.size(); j-- > 0;) {
    if (!is_consumed(slots[j])) return j;
  }
  return std::nullopt;
}

// The whole final cluster of voiceless consonants becomes voiced, back to
// the nearest other letter; "ф" turned into "в" ends the walk.
void voice_final_consonants(std::string& word, std::string_view next) {
  const auto onset = transcription_of(next);
  if (onset.empty() || !is_one_of(onset.front(), kVoicingOnsets)) return;
  const auto end = transcription_end(word);
  if (end < 2) return;
  std::size_t at = end - 1;
  if (word[at] == '\'') --at;
  while (at > 0 && is_one_of(word[at], kVoiceless)) {
    const bool was_f = word[at] == "ф"_ch;
    word[at] = counterpart(word[at], kVoiceless, kVoicedPartners);
    if (was_f) return;
    --at;
    if (at > 0 && word[at] == '\'') --at;
  }
}

// Before a word whose first vowel is unstressed, a final full vowel after a
// consonant is reduced: to "ь" after a soft consonant, else "ъ"; a final "у"
// keeps its quality and is marked "1".  A next word without any vowel gives
// no syllable to judge by, and nothing changes.
void reduce_final_vowel(PhoneticWord& word, std::string_view next) {
  if (word.unstressed) return;
  auto& text = word.framed;
  const auto end = transcription_end(text);
  if (end < 2) return;
  std::size_t vowel = end - 1;
  if (text[vowel] == '2') --vowel;
  if (vowel == 0 || !is_one_of(text[vowel], kFullVowels)) return;
  std::size_t before = vowel - 1;
  if (text[before] == '+' && before > 0) --before;
  if (is_one_of(text[before], kTranscribedVowels)) return;

  const auto following = transcription_of(next);
  const auto next_vowel = following.find_first_of(kTranscribedVowels);
  if (next_vowel == npos) return;
  if (next_vowel + 1 < following.size() && following[next_vowel + 1] == '+') return;

  if (text[vowel] == "у"_ch) {
    insert_char(text, '1', vowel + 1);
    return;
  }
  const char mark = text[vowel - 1];
  const bool soft = mark == '\'' || mark == '"' || (mark == '+' && text[vowel] == "и"_ch);
  text[vowel] = soft ? "ь"_ch : "ъ"_ch;
}

}  // namespace

std::string_view transcription_of(std::string_view framed) {
  if (framed.empty()) return framed;
  return framed.substr(1, transcription_end(framed) - 1);
}

std::vector<PhoneticWord> transcribe_phonetic_words(WordStore& store, TranscriberState& state,
                                                    WordTranscriber transcribe) {
  auto& slots = store.slots;
  const auto last = last_word_of(slots);
  std::vector<PhoneticWord> words;
  words.reserve(slots.size());
  for (std::size_t j = 0; j < slots.size(); ++j) {
    auto& slot = slots[j];
    if (is_consumed(slot)) continue;
    const auto position = unstressed_position(slot);
    const bool keeps_stress = j == last || j == store.focus;
    if (position && !keeps_stress && *position < kFixedForms.size()) {
      words.push_back({std::string(kFixedForms[*position]), true});
      continue;
    }
    transcribe(slot, state);
    if (position && !keeps_stress) {
      // Unstressed, but not reduced: the word phonetics saw the stress.
      const auto stress = slot.find('+');
      if (stress != npos) remove_chars(slot, stress);
    }
    words.push_back({std::move(slot), position.has_value()});
  }
  return words;
}

void apply_cross_word_rules(std::vector<PhoneticWord>& words) {
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    voice_final_consonants(words[i].framed, words[i + 1].framed);
    reduce_final_vowel(words[i], words[i + 1].framed);
  }
}

void write_phrase_string(const std::vector<PhoneticWord>& words, std::string& text) {
  text.assign("# ");
  if (words.empty()) {
    text += ' ';
    return;
  }
  for (const auto& word : words) {
    text += transcription_of(word.framed);
    text += ' ';
  }
  text += '#';
}

}  // namespace phonetize

#include "phonetize/rules/words_and_clitics.h"

#include <algorithm>
#include <array>
#include <span>

#include "phonetize/rules/notation.h"
#include "phonetize/rules/word_phonetics.h"

namespace phonetize {
namespace {

// ---- Word tables, as stored: whole words, stress marks included. ----

// Particles that lean on the word before them.  The first four give two
// letters to the host, the last two one.
constexpr std::array<std::string_view, 6> kEnclitics = {
    "же+"_cp, "ли+"_cp, "бы+"_cp, "ль"_cp, "ж"_cp, "б"_cp,
};
constexpr std::size_t kFirstOneLetterEnclitic = 4;

// Prepositions that lean on the word after them.
constexpr std::array<std::string_view, 39> kProclitics = {
    "по+"_cp,    "о+т"_cp,   "о+то"_cp,    "до+"_cp,     "у+"_cp,    "на+"_cp,     "о+"_cp,
    "о+б"_cp,    "о+бо"_cp,  "бе+з"_cp,    "бе+зо"_cp,   "по+д"_cp,  "по+до"_cp,   "за+"_cp,
    "ко+"_cp,    "и+з"_cp,   "и+зо"_cp,    "во+"_cp,     "на+д"_cp,  "на+до"_cp,   "пе+ред"_cp,
    "пе+редо"_cp, "пре+д"_cp, "пре+до"_cp, "при+"_cp,    "про+"_cp,  "ме+ж"_cp,    "че+рез"_cp,
    "чре+з"_cp,  "ызпо+д"_cp, "ызза+"_cp,  "ы+з"_cp,     "ы+зо"_cp,  "изпо+д"_cp,  "изза+"_cp,
    "к"_cp,      "в"_cp,     "с"_cp,       "из"_cp,
};
// The prepositions that end in a consonant: before "я", "ю", "е", "ё" they
// are separated from their host by a hard sign ("съё+лкой", "отъе+го").
constexpr std::array<std::size_t, 18> kConsonantFinalProclitics = {
    1, 7, 9, 11, 15, 18, 20, 22, 26, 27, 28, 29, 31, 33, 35, 36, 37, 38,
};
// From here on the prepositions carry no stress of their own, so the stress
// that joining removes must be a "+" put behind them first.
constexpr std::size_t kFirstUnstressedProclitic = 35;
// "надо" is a preposition only in "надо мной", "надо мною".
constexpr std::size_t kNadoProclitic = 19;
constexpr std::array<std::string_view, 2> kNadoObjects = {"мно+й"_cp, "мно+ю"_cp};

// Particles written after a hyphen and read as part of the word before it.
constexpr std::array<std::string_view, 9> kHyphenParticles = {
    "ли+бо"_cp, "то+"_cp, "нибу+дь"_cp, "та+ки"_cp, "ка+"_cp, "де+"_cp, "то"_cp, "ка"_cp, "де"_cp,
};

// Words without a vowel that are still words: prepositions that must have a
// word after them, and the short enclitics, which may stand anywhere.
constexpr std::array<std::string_view, 3> kConsonantOnlyPrepositions = {"к"_cp, "в"_cp, "с"_cp};
constexpr std::array<std::string_view, 3> kConsonantOnlyParticles = {"ль"_cp, "ж"_cp, "б"_cp};

// A final "ведь" is heard as part of the word before it.
constexpr std::string_view kVedj = "ве+дь"_cp;
constexpr std::string_view kVedjEnding = "в'ит"_cp;
// An enclitic with nothing to lean on gets a vowel of its own.
constexpr std::string_view kOpeningEncliticEnding = "э+*"_cp;

template <std::size_t N>
std::optional<std::size_t> position_in(const std::array<std::string_view, N>& list, std::string_view word) {
  const auto it = std::find(list.begin(), list.end(), word);
  if (it == list.end()) return std::nullopt;
  return static_cast<std::size_t>(it - list.begin());
}

template <std::size_t N>
bool is_in(const std::array<std::string_view, N>& list, std::string_view word) {
  return position_in(list, word).has_value();
}

void consume(std::string& slot) { slot.assign(1, '*'); }

// Consumes slot j, whose letters went to slot `into`, and notes where they
// went when the store is traced.
void consume_into(WordStore& store, std::size_t j, std::size_t into) {
  consume(store.slots[j]);
  if (!store.joined_into.empty()) store.joined_into[j] = into;
}

void remove_first_stress(std::string& word) {
  const auto at = word.find('+');
  if (at != npos) word.erase(at, 1);
}

// The nearest slot after j that is not consumed.
std::optional<std::size_t> next_word_of(const std::vector<std::string>& slots, std::size_t j) {
  for (std::size_t n = j + 1; n < slots.size(); ++n) {
    if (!is_consumed(slots[n])) return n;
  }
  return std::nullopt;
}

// ---- The steps, in the order they run. ----

// Words are separated by blanks.  A hyphen inside an unstressed stretch glues
// its parts together ("из-за" is "изза"); after a stress mark it ends the
// word, and the next word keeps a leading "-" to show it was hyphenated
// ("кто+-то" is "кто+" and "-то").  Hyphens are never copied.  With
// `starts`, where each word begins in the text (after its hyphen).
std::vector<std::string> split_into_words(std::string_view text, std::vector<std::size_t>* starts = nullptr) {
  std::vector<std::string> words;
  const std::size_t end = std::min(text.find('.'), text.size());
  // One slot per blank-separated stretch at most: a single allocation.
  words.reserve(1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, ' ')) +
                static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, '-')));
  std::size_t i = text.find_first_not_of(' ');
  if (i == npos || i >= end) return words;
  while (true) {
    std::string& word = words.emplace_back();
    if (starts != nullptr) starts->push_back(i);
    if (i > 0 && text[i - 1] == '-') word += '-';
    bool stressed = false;
    // The letters between hyphens are copied a stretch at a time.
    std::size_t stretch = i;
    for (; i < end && text[i] != ' '; ++i) {
      const char c = text[i];
      if (c == '-') {
        word.append(text.substr(stretch, i - stretch));
        stretch = i + 1;
        if (stressed) break;
        continue;
      }
      if (c == '+' || c == '\\') stressed = true;
    }
    if (stretch < i) word.append(text.substr(stretch, i - stretch));
    while (i < end && (text[i] == ' ' || text[i] == '-')) ++i;
    if (i >= end) return words;
  }
}

bool is_accepted_without_vowel(std::string_view word, bool is_last) {
  return (!is_last && is_in(kConsonantOnlyPrepositions, word)) || is_in(kConsonantOnlyParticles, word);
}

// The letters a default stress can follow: the vowel letters and "|", which
// the number words write for "ё" ("тр|+х", "четв|+ртый").
constexpr std::string_view kStressableLetters = "оаэыиуеёюя|"_cp;

// A word without a mark is stressed on its first vowel.  False when a word
// has no vowel and is not one of the consonant-only words.
bool place_default_stress(std::vector<std::string>& words) {
  for (std::size_t j = 0; j < words.size(); ++j) {
    auto& word = words[j];
    if (contains(word, "+") || contains(word, "\\")) continue;
    const auto vowel = word.find_first_of(kStressableLetters);
    if (vowel != npos) {
      insert_char(word, '+', vowel + 1);
    } else if (!is_accepted_without_vowel(word, j + 1 == words.size())) {
      return false;
    }
  }
  return true;
}

// The phrase stress falls on the last word, or on the last word marked with
// a backslash, whose backslash becomes an ordinary stress mark.
void mark_emphasis_and_focus(std::string_view text, WordStore& store) {
  auto& slots = store.slots;
  store.emphasis = contains(text, "\\");
  store.focus = slots.empty() ? 0 : slots.size() - 1;
  for (std::size_t j = 0; j < slots.size(); ++j) {
    const auto mark = slots[j].find('\\');
    if (mark == npos) continue;
    slots[j][mark] = '+';
    store.focus = j;
  }
  if (slots.size() == 1 && contains(slots[0], "+")) {
    store.focus = 0;
    store.emphasis = true;
  }
}

// The "ого" and "его" of a host are read at its own end, before a glued
// particle hides that end: "кого+-то" is "каво+та", "чего+-нибудь"
// "чиво+нибут'".
void read_genitive_ending_of_host(std::string& host) {
  std::string framed = "*" + host + "*";
  rewrite_genitive_endings(framed);
  host.assign(framed, 1, framed.size() - 2);
}

// "кто+-то" is one word: a hyphenated particle loses its stress and is
// glued to the word before it.  Any other hyphenated word stands alone.
void attach_hyphen_particles(WordStore& store) {
  auto& slots = store.slots;
  // The nearest slot before j that is not consumed: only slot j itself is
  // consumed in step j, so it is known without looking back.
  std::optional<std::size_t> host;
  for (std::size_t j = 0; j < slots.size(); ++j) {
    auto& word = slots[j];
    if (!word.empty() && word.front() == '-') {
      word.erase(0, 1);
      if (is_in(kHyphenParticles, word) && host) {
        remove_first_stress(word);
        read_genitive_ending_of_host(slots[*host]);
        slots[*host] += word;
        consume_into(store, j, *host);
        if (store.focus == j) store.focus = *host;
      }
    }
    if (!is_consumed(word)) host = j;
  }
}

// A word-initial "и" after a hard consonant is read "ы" ("от игры").
void harden_initial_i(std::vector<std::string>& slots) {
  for (std::size_t j = 1; j < slots.size(); ++j) {
    auto& word = slots[j];
    const auto& before = slots[j - 1];
    if (word.empty() || word.front() != "и"_ch || before.empty()) continue;
    if (is_one_of(before.back(), kHardeningConsonants)) word.front() = "ы"_ch;
  }
}

// An enclitic gives its letters to the word before it and tells the word
// phonetics, through word_end_marker, where the word proper ends.  In focus
// under emphasis it keeps its own stress; opening the text, it gets a vowel.
void attach_enclitic(WordStore& store, std::size_t j, std::optional<std::size_t> host, std::size_t position,
                     TranscriberState& state) {
  if (store.emphasis && store.focus == j) return;
  auto& slots = store.slots;
  const std::string letters = slots[j].substr(0, position < kFirstOneLetterEnclitic ? 2 : 1);
  state.word_end_marker = letters + "*";
  if (host) {
    slots[*host] += letters;
    consume_into(store, j, *host);
  } else {
    slots[j] += kOpeningEncliticEnding;
  }
}

// The position of the word in the proclitic list when it leans forward
// here: never in focus, and "надо" only before "мной".
std::optional<std::size_t> proclitic_position(const WordStore& store, std::size_t j,
                                              std::optional<std::size_t> next) {
  if (j == store.focus) return std::nullopt;
  const auto position = position_in(kProclitics, store.slots[j]);
  if (position == kNadoProclitic && !(next && contains_any(store.slots[*next], kNadoObjects))) {
    return std::nullopt;
  }
  return position;
}

// A final "ведь" becomes the unstressed ending "в'ит" of the word before it.
bool attach_final_vedj(WordStore& store, std::size_t j, std::optional<std::size_t> host,
                       std::optional<std::size_t> next) {
  auto& slots = store.slots;
  if (slots[j] != kVedj || next) return false;
  if (!host) return false;
  slots[*host] += kVedjEnding;
  consume_into(store, j, *host);
  return true;
}

bool is_consonant_final(std::size_t position) {
  return std::find(kConsonantFinalProclitics.begin(), kConsonantFinalProclitics.end(), position) !=
         kConsonantFinalProclitics.end();
}

// A preposition and its host become one phonetic word stressed where the
// host is.  The result moves forward and is looked at again as a word.
void join_proclitic(WordStore& store, std::size_t j, std::size_t position, std::size_t next) {
  auto& slots = store.slots;
  std::string joined = std::move(slots[j]);
  const auto& host = slots[next];
  if (!host.empty() && is_one_of(host.front(), kIotatedVowels) && is_consonant_final(position)) {
    joined += "ъ"_ch;
  }
  if (position >= kFirstUnstressedProclitic) joined += '+';
  joined += host;
  remove_first_stress(joined);
  slots[next] = std::move(joined);
  consume_into(store, j, next);
}

void attach_clitics(WordStore& store, TranscriberState& state) {
  auto& slots = store.slots;
  // The nearest slot before j that is not consumed (the host of an
  // enclitic): step j consumes no slot but j, so it is known without looking
  // back.  The next one is looked for from j on: only consumed slots lie
  // between, and each is passed once.
  std::optional<std::size_t> host;
  for (std::size_t j = 0; j < slots.size(); ++j) {
    if (is_consumed(slots[j])) continue;
    if (const auto enclitic = position_in(kEnclitics, slots[j])) {
      attach_enclitic(store, j, host, *enclitic, state);
    } else {
      const auto next = next_word_of(slots, j);
      const auto proclitic = proclitic_position(store, j, next);
      if (!attach_final_vedj(store, j, host, next) && proclitic && next) {
        join_proclitic(store, j, *proclitic, *next);
      }
    }
    if (!is_consumed(slots[j])) host = j;
  }
}

}  // namespace

std::optional<WordStore> run_word_stage(std::string_view text, TranscriberState& state, bool trace) {
  WordStore store;
  store.slots = split_into_words(text, trace ? &store.starts : nullptr);
  if (trace) {
    store.joined_into.resize(store.slots.size());
    for (std::size_t j = 0; j < store.joined_into.size(); ++j) store.joined_into[j] = j;
  }
  if (!place_default_stress(store.slots)) return std::nullopt;
  mark_emphasis_and_focus(text, store);
  attach_hyphen_particles(store);
  harden_initial_i(store.slots);
  attach_clitics(store, state);
  return store;
}

std::vector<std::string> phonetic_words(const WordStore& store) {
  std::vector<std::string> words;
  for (const auto& slot : store.slots) {
    if (!is_consumed(slot)) words.push_back(slot);
  }
  return words;
}

std::vector<std::size_t> phonetic_word_of_slots(const WordStore& store) {
  const auto& slots = store.slots;
  if (store.joined_into.size() != slots.size()) return {};
  std::vector<std::size_t> rank(slots.size());
  std::size_t words = 0;
  for (std::size_t j = 0; j < slots.size(); ++j) {
    if (!is_consumed(slots[j])) rank[j] = words++;
  }
  std::vector<std::size_t> word_of(slots.size());
  for (std::size_t j = 0; j < slots.size(); ++j) {
    // A preposition joined to a word that later took an enclitic went on
    // with it: follow the letters to the slot that kept them (each step
    // goes to another slot, so at most one step per slot).
    std::size_t at = j;
    for (std::size_t steps = 0; is_consumed(slots[at]) && steps < slots.size(); ++steps) at = store.joined_into[at];
    word_of[j] = rank[at];
  }
  return word_of;
}

}  // namespace phonetize

// phonetize --text on real running Russian: sentences from Debian's Russian
// fortunes, manual pages and message catalogues, each with the words a
// Russian speaker reading it aloud says (tests/data/text/sentences.tsv), and
// a file of real prompts (tests/data/text/prompts.txt).  The stress comes
// from a small lexicon of the set's words, so that what is measured is the
// reading of the text, not the guessing of stress.
//
// The set is read right when at least 95 % of its lines give, in --words,
// exactly the expected line; the share per kind of difficulty is printed.
// On the set and on the prompts the dictionary holds no phone outside the
// phone set, nothing but a line with a Latin word is set aside, and nothing
// is cut: every Cyrillic word of a line is among its words, in order, and
// no number goes unsaid.
#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/encoding.h"
#include "common/phone_set.h"
#include "tests/support/program_runner.h"

namespace {

const std::string kPhonetize = PHONETIZE_BIN;

struct Sentence {
  std::string kind;
  std::string line;      // as found, UTF-8
  std::string expected;  // the words as said
};

std::vector<Sentence> the_set() {
  std::vector<Sentence> set;
  for (const auto& row : lines_of(read_test_data("text/sentences.tsv"))) {
    const auto first = row.find('\t');
    const auto second = row.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
      ADD_FAILURE() << "not KIND<TAB>LINE<TAB>EXPECTED: " << row;
      continue;
    }
    set.push_back({row.substr(0, first), row.substr(first + 1, second - first - 1), row.substr(second + 1)});
  }
  return set;
}

// What one run of phonetize --text on a list of lines gave.
struct TextRun {
  ProgramResult result;
  std::vector<std::string> words;  // a line per entry; empty for an entry set aside
  std::string dictionary;
  std::vector<std::string> set_aside;  // the lines of st.txt
};

TextRun read_as_text(const std::vector<std::string>& lines) {
  ScratchDir dir;
  std::string list;
  for (const auto& l : lines) list += l + '\n';
  write_file(dir / "sentences.in", list);
  write_file(dir / "lexicon.txt", read_test_data("text/lexicon.txt"));
  TextRun run;
  run.result = run_program(kPhonetize,
                           {"--text", "-e", "utf-8", "--stress-lexicon", "lexicon.txt", "--restore-yo", "--words",
                            "words.txt", "sentences.in", "out.dic"},
                           dir.path());
  if (run.result.exit_status != 0) return run;
  run.words = lines_of(read_file(dir / "words.txt"));
  run.dictionary = read_file(dir / "out.dic");
  if (std::filesystem::exists(dir / "st.txt")) run.set_aside = lines_of(read_file(dir / "st.txt"));
  return run;
}

// The phones of the dictionary (UTF-8) that the phone set does not know.
std::vector<std::string> phones_outside_the_set(const std::string& dictionary) {
  std::vector<std::string> strangers;
  for (const auto& line : lines_of(dictionary)) {
    std::istringstream phones(line.substr(line.rfind('\t') + 1));
    for (std::string phone; phones >> phone;) {
      std::string cp1251;
      if (encoding::append_cp1251_of_utf8(phone, cp1251).status != encoding::Conversion::Status::kOk ||
          phone_set::find(cp1251) == nullptr) {
        strangers.push_back(phone);
      }
    }
  }
  return strangers;
}

// --- The words of a line, for the test that nothing is cut. ---

constexpr bool is_cyrillic(char32_t c) { return (c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё'; }
constexpr bool is_capital(char32_t c) { return (c >= U'А' && c <= U'Я') || c == U'Ё'; }
constexpr bool is_latin(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Latin letters that look like Cyrillic ones, as they stray into Russian
// words typed on the wrong keyboard layout, with their lower-case twins.
constexpr std::u32string_view kLookAlikes = U"aceopxyACEHKMOPTXBY";
constexpr std::u32string_view kTheirTwins = U"асеорхуасенкмортхву";

// A letter in lower case, "ё" as "е", a look-alike as its Cyrillic twin;
// nothing for another Latin letter.
std::optional<char32_t> comparable(char32_t c) {
  if (is_latin(c)) {
    const auto at = kLookAlikes.find(c);
    if (at == std::u32string_view::npos) return std::nullopt;
    return kTheirTwins[at];
  }
  if (c == U'Ё' || c == U'ё') return U'е';
  if (is_capital(c)) return c + (U'а' - U'А');
  return c;
}

// Short forms that are read as other words ("т.е." as "то есть", "кг" as
// "килограммов"), which the words of a line therefore need not hold: when
// a full stop or "/" follows them, or "/" or a number stands before them.
constexpr std::u32string_view kShortForms[] = {U"т",   U"е",   U"к",   U"д",   U"п",   U"др",  U"г",    U"гг",
                                               U"в",   U"руб", U"коп", U"мин", U"сек", U"ч",   U"тыс",  U"ул",
                                               U"им",  U"стр", U"с",   U"см",  U"напр", U"млн", U"млрд", U"км",
                                               U"кг",  U"мг",  U"мм",  U"м",   U"ф",   U"час"};

struct LineWord {
  std::u32string comparable;   // lower case, "ё" as "е"
  bool checked = true;         // a Cyrillic word that the words must hold
  bool compound_part = false;  // after a number and a hyphen ("32-битный"): the end of one word with it
};

// The words of a line of running text: runs of letters and stress marks (a
// hyphen between letters cuts them, as the words line is cut below).
// A word counts when it has a Cyrillic letter and no Latin letter but the
// look-alikes; acronyms (two or more capitals), initials (a capital and a
// full stop) and short forms are not counted, since they are said as other
// words.
std::vector<LineWord> words_of_line(std::string_view utf8) {
  std::u32string text;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto c = encoding::decode_utf8(utf8, at);
    if (!c) {
      ++at;
      continue;
    }
    if (*c != U'\u0301') text += *c;  // the acute accent marks stress, it is no letter
  }
  std::vector<LineWord> words;
  auto is_letter = [](char32_t c) { return is_cyrillic(c) || is_latin(c); };
  // "+" and the backslash after a letter mark stress: part of the word, no letter of it.
  auto is_stress_mark = [](char32_t c) { return c == U'+' || c == U'\\'; };
  auto digit_before = [&](std::size_t at) {
    while (at > 0 && text[at - 1] == U' ') --at;
    return at > 0 && text[at - 1] >= U'0' && text[at - 1] <= U'9';
  };
  for (std::size_t i = 0; i < text.size();) {
    if (!is_letter(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && (is_letter(text[end]) || is_stress_mark(text[end]))) ++end;
    LineWord word;
    bool cyrillic = false;
    bool capitals = true;
    std::size_t letters = 0;
    for (std::size_t at = i; at < end; ++at) {
      const char32_t c = text[at];
      if (is_stress_mark(c)) continue;
      ++letters;
      cyrillic = cyrillic || is_cyrillic(c);
      capitals = capitals && (is_capital(c) || (is_latin(c) && c >= U'A' && c <= U'Z'));
      const auto twin = comparable(c);
      if (!twin) word.checked = false;
      else word.comparable += *twin;
    }
    const char32_t after = end < text.size() ? text[end] : U' ';
    const char32_t before = i > 0 ? text[i - 1] : U' ';
    const bool short_form = std::find(std::begin(kShortForms), std::end(kShortForms), word.comparable) !=
                                std::end(kShortForms) &&
                            (after == U'.' || after == U'/' || before == U'/' || digit_before(i));
    if (!cyrillic || (capitals && letters >= 2) || (capitals && after == U'.') || short_form) {
      word.checked = false;
    }
    word.compound_part = i >= 2 && before == U'-' && text[i - 2] >= U'0' && text[i - 2] <= U'9';
    words.push_back(std::move(word));
    i = end;
  }
  return words;
}

// The words of a --words line, cut at blanks and hyphens, without stress
// marks, lower case, "ё" as "е".
std::vector<std::u32string> words_of_reading(std::string_view utf8) {
  std::vector<std::u32string> words(1);
  for (std::size_t at = 0; at < utf8.size();) {
    const auto c = encoding::decode_utf8(utf8, at);
    if (!c) {
      ++at;
      continue;
    }
    if (*c == U' ' || *c == U'-') {
      if (!words.back().empty()) words.emplace_back();
    } else if (*c != U'+' && *c != U'\\') {
      words.back() += comparable(*c).value_or(*c);
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

std::string utf8_of(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) encoding::append_utf8(c, out);
  return out;
}

// The first counted word of the line that is not among the words read, in
// order, or nothing.
std::optional<std::string> first_word_cut(std::string_view line, std::string_view reading) {
  const auto read = words_of_reading(reading);
  std::size_t next = 0;
  for (const auto& word : words_of_line(line)) {
    if (!word.checked) continue;
    const auto found = std::find_if(read.begin() + static_cast<std::ptrdiff_t>(next), read.end(),
                                    [&word](const std::u32string& r) {
                                      return word.compound_part ? r.ends_with(word.comparable) : r == word.comparable;
                                    });
    if (found == read.end()) return utf8_of(word.comparable);
    next = static_cast<std::size_t>(found - read.begin()) + 1;
  }
  return std::nullopt;
}

// True when the words read are too few to hold the counted words of the
// line and a word for every run of digits: a number was left unsaid.
bool number_unsaid(std::string_view line, std::string_view reading) {
  const auto lines_words = words_of_line(line);
  std::size_t needed = static_cast<std::size_t>(
      std::count_if(lines_words.begin(), lines_words.end(), [](const LineWord& w) { return w.checked && !w.compound_part; }));
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool digit = line[i] >= '0' && line[i] <= '9';
    if (digit && (i == 0 || line[i - 1] < '0' || line[i - 1] > '9')) ++needed;
  }
  return words_of_reading(reading).size() < needed;
}

// The reason at the end of a line of st.txt.
std::string reason_of(const std::string& set_aside_line) {
  return set_aside_line.substr(set_aside_line.rfind('\t') + 1);
}

// No stranger phone, nothing set aside but for a Latin word, nothing cut.
void expect_read_whole(const std::vector<std::string>& lines, const std::string& what) {
  const auto run = read_as_text(lines);
  ASSERT_EQ(run.result.exit_status, 0) << run.result.output << run.result.errors;
  ASSERT_EQ(run.words.size(), lines.size()) << what;
  EXPECT_EQ(phones_outside_the_set(run.dictionary), std::vector<std::string>{}) << what;
  std::string not_for_a_latin_word;
  for (const auto& l : run.set_aside) {
    if (reason_of(l).rfind("Latin word: ", 0) != 0) not_for_a_latin_word += "  " + l + '\n';
  }
  EXPECT_TRUE(not_for_a_latin_word.empty()) << what << ": set aside, and not for a Latin word:\n"
                                           << not_for_a_latin_word;
  std::size_t set_aside = 0;
  std::string cut;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (run.words[i].empty()) {
      ++set_aside;
    } else if (const auto word = first_word_cut(lines[i], run.words[i])) {
      cut += "  \"" + *word + "\" of " + lines[i] + "\n      read: " + run.words[i] + '\n';
    } else if (number_unsaid(lines[i], run.words[i])) {
      cut += "  a number of " + lines[i] + "\n      read: " + run.words[i] + '\n';
    }
  }
  EXPECT_TRUE(cut.empty()) << what << ": words of the line that its words do not hold:\n" << cut;
  EXPECT_EQ(set_aside, run.set_aside.size()) << what;
}

TEST(RealText, TheSetIsReadAsARussianReadsIt) {
  const auto set = the_set();
  ASSERT_GE(set.size(), 150u);
  std::vector<std::string> lines;
  for (const auto& s : set) lines.push_back(s.line);
  const auto run = read_as_text(lines);
  ASSERT_EQ(run.result.exit_status, 0) << run.result.output << run.result.errors;
  ASSERT_EQ(run.words.size(), set.size());

  struct Tally {
    std::size_t lines = 0;
    std::size_t right = 0;
  };
  std::vector<std::string> kinds;  // in the order of the set
  std::map<std::string, Tally> by_kind;
  std::size_t right = 0;
  std::ostringstream wrong;
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (!by_kind.contains(set[i].kind)) kinds.push_back(set[i].kind);
    auto& tally = by_kind[set[i].kind];
    ++tally.lines;
    if (run.words[i] == set[i].expected) {
      ++tally.right;
      ++right;
    } else {
      wrong << "  [" << set[i].kind << "] " << set[i].line << "\n      read:     " << run.words[i]
            << "\n      expected: " << set[i].expected << '\n';
    }
  }
  std::ostringstream table;
  table << "| kind | lines | read right |\n|---|---:|---:|\n";
  auto share = [](std::size_t part, std::size_t whole) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << 100.0 * static_cast<double>(part) / static_cast<double>(whole) << " %";
    return s.str();
  };
  for (const auto& kind : kinds) {
    const auto& t = by_kind[kind];
    table << "| " << kind << " | " << t.lines << " | " << t.right << " (" << share(t.right, t.lines) << ") |\n";
  }
  table << "| all | " << set.size() << " | " << right << " (" << share(right, set.size()) << ") |\n";
  std::cout << table.str();
  if (right != set.size()) std::cout << "Lines read otherwise:\n" << wrong.str();
  EXPECT_GE(100 * right, 95 * set.size()) << right << " of " << set.size() << " lines read right";
}

TEST(RealText, TheSetAndThePromptsAreReadWhole) {
  std::vector<std::string> lines;
  for (const auto& s : the_set()) lines.push_back(s.line);
  expect_read_whole(lines, "sentences.tsv");
  const auto prompts = lines_of(read_test_data("text/prompts.txt"));
  ASSERT_GE(prompts.size(), 200u);
  expect_read_whole(prompts, "prompts.txt");
}

// The check that nothing is cut catches a cut: a word left out, a reading
// that stops at the first sentence end, a number left unsaid; and the check
// of the phones sees punctuation among them.
TEST(RealText, TheCutCheckSeesACut) {
  EXPECT_EQ(first_word_cut("Аппетит приходит... и уходит.", "аппети+т прихо+дит"), "и");
  EXPECT_EQ(first_word_cut("Вс" "e" " хорошо, т.е. ничего.", "всё хорошо+ то есть ничего+"), std::nullopt);
  EXPECT_EQ(first_word_cut("— Кто-нибудь, 5 кг НАТО!", "кто+-нибу+дь пять килогра+ммов на+то"), std::nullopt);
  EXPECT_EQ(first_word_cut("Кто-нибудь пришёл", "кто+ пришё+л"), "нибудь");
  EXPECT_EQ(first_word_cut("Мо+локо и мёд", "молоко+ и мёд"), std::nullopt);
  EXPECT_EQ(first_word_cut("32-битный регистр", "тридцатидвухби+тный ре+гистр"), std::nullopt);
  EXPECT_EQ(first_word_cut("32-битный регистр", "три+дцать два ре+гистр"), "битный");
  EXPECT_TRUE(number_unsaid("Процессы новее 60 секунд.", "проце+ссы нове+е секу+нд"));
  EXPECT_FALSE(number_unsaid("Процессы новее 60 секунд.", "проце+ссы нове+е шестьдеся+т секу+нд"));
  EXPECT_FALSE(number_unsaid("В 10:30, т.е. к 3,5 часам", "в де+сять три+дцать то есть к три це+лых пять деся+тых"));
  EXPECT_EQ(phones_outside_the_set("любовь, \tл' у б о+ ф' ,\nsil\t[]\tsil\n"), std::vector<std::string>{","});
}

}  // namespace

// The homographs of running text on real sentences: Debian's Russian
// fortunes, manual pages and message catalogues, each with one homograph and
// the reading a Russian speaker gives it (tests/data/homographs/sentences.tsv).
//
// Each sentence goes through the Transcriber as running text, and the
// reading its context rules chose is held against the expected one; a
// homograph without rules takes its most frequent reading, the one most of
// its sentences want.  Printed per homograph: sentences, right by always
// taking the most frequent reading, right by the rules.  The rules must
// keep the figures they measured (a floor), and every homograph that has
// rules must be read better by them than by its most frequent reading.
#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/encoding.h"
#include "phonetize/stress/lexicon.h"
#include "phonetize/text/homographs.h"
#include "phonetize/text/latin_lexicon.h"
#include "phonetize/text/text_stage.h"
#include "phonetize/transcriber.h"
#include "tests/support/program_runner.h"

namespace {

struct Sentence {
  std::string source;
  std::string word;     // the homograph as the sentence writes it, lower case (UTF-8)
  std::string reading;  // as said: "всё", "сто+ит"
  std::string line;
};

std::vector<Sentence> the_set() {
  std::vector<Sentence> set;
  for (const auto& row : lines_of(read_test_data("homographs/sentences.tsv"))) {
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
      const std::size_t tab = row.find('\t', at);
      fields.push_back(row.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    if (fields.size() != 4) {
      ADD_FAILURE() << "not SOURCE<TAB>WORD<TAB>READING<TAB>SENTENCE: " << row;
      continue;
    }
    set.push_back({fields[0], fields[1], fields[2], fields[3]});
  }
  return set;
}

// The Latin words of the sets' lines (commands, options, "%s") read as one
// Russian word, so that no line is set aside for them.
std::shared_ptr<const phonetize::text::LatinLexicon> latin_words_of(const std::vector<Sentence>& set) {
  const std::regex latin("[A-Za-z]+");
  std::set<std::string> words;
  for (const Sentence& s : set) {
    for (auto it = std::sregex_iterator(s.line.begin(), s.line.end(), latin); it != std::sregex_iterator(); ++it) {
      words.insert(it->str());
    }
  }
  std::string text;
  for (const std::string& w : words) text += w + "\tикс\n";
  return phonetize::text::LatinLexicon::from_text(text, encoding::Encoding::kUtf8);
}

std::string utf8_of(std::string_view cp1251) {
  std::string out;
  encoding::append_utf8_of_cp1251(cp1251, out);
  return out;
}

// What the rules read the sentence's homograph as: the reading of the rule
// the report names (and its name in `rule`); empty when no rule read it.
std::string reading_by_rules(phonetize::Transcriber& transcriber, const Sentence& s, std::string& rule_name) {
  const phonetize::Transcription t = transcriber.transcribe(s.line);
  EXPECT_EQ(t.kind, phonetize::EntryKind::kTranscribed) << s.line;
  for (const phonetize::GuessedWord& guessed : t.guessed) {
    if (guessed.reason != phonetize::GuessReason::kContext || guessed.word != s.word) continue;
    for (const auto& homograph : phonetize::text::homographs()) {
      if (utf8_of(homograph.written) != s.word) continue;
      rule_name = guessed.evidence;
      if (homograph.otherwise.name == guessed.evidence) return utf8_of(homograph.otherwise.reading);
      for (const auto& rule : homograph.rules) {
        if (rule.name == guessed.evidence) return utf8_of(rule.reading);
      }
    }
  }
  return {};
}

struct Figures {
  std::size_t sentences = 0;
  std::size_t by_frequent = 0;
  std::size_t by_rules = 0;
  bool has_rules = false;
};

// The figures the rules measured: the least each homograph with rules is
// read right by them.
const std::map<std::string, std::size_t> kFloors = {
    {"все", 147}, {"уже", 25}, {"стоит", 83}, {"окна", 33}, {"слова", 29}, {"беды", 9}, {"руки", 31}, {"начал", 9},
};

TEST(Homographs, RealSentencesAreReadBetterByTheRulesThanByTheMostFrequentReading) {
  const std::vector<Sentence> set = the_set();
  ASSERT_GE(set.size(), 300u);
  phonetize::TranscriberOptions options;
  options.encoding = encoding::Encoding::kUtf8;
  options.text = true;
  options.restore_yo = true;
  options.report_guessed = true;
  options.stress_ambiguous = phonetize::StressAmbiguous::kFrequent;
  options.stress_lexicon = phonetize::StressLexicon::parse("", encoding::Encoding::kUtf8).lexicon;
  options.latin_lexicon = latin_words_of(set);
  phonetize::Transcriber transcriber(options);

  // The most frequent reading of each homograph in the set ("все-таки" is
  // counted with "все").
  const auto group_of = [](const std::string& word) { return word == "все-таки" ? std::string("все") : word; };
  std::map<std::string, std::map<std::string, std::size_t>> readings;
  for (const Sentence& s : set) ++readings[group_of(s.word)][s.reading];
  std::map<std::string, std::string> frequent;
  for (const auto& [word, counts] : readings) {
    frequent[word] = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                       return a.second < b.second;
                     })->first;
  }

  std::map<std::string, Figures> figures;
  std::map<std::string, Figures> by_rule;  // the sentences each rule read
  std::vector<std::string> misread;
  for (const Sentence& s : set) {
    Figures& f = figures[group_of(s.word)];
    ++f.sentences;
    const bool frequent_right =
        s.reading == frequent[group_of(s.word)] || (s.word == "все-таки" && s.reading == "всё-та+ки");
    if (frequent_right) ++f.by_frequent;
    std::string rule;
    std::string read = reading_by_rules(transcriber, s, rule);
    if (!read.empty()) {
      f.has_rules = true;
      Figures& r = by_rule[rule];
      ++r.sentences;
      if (frequent_right) ++r.by_frequent;
      if (read == s.reading) ++r.by_rules;
    } else {
      read = s.word == "все-таки" ? "всё-та+ки" : frequent[group_of(s.word)];
    }
    if (read == s.reading) {
      ++f.by_rules;
    } else {
      misread.push_back(s.word + " " + read + " for " + s.reading + ": " + s.line);
    }
  }

  Figures all;
  std::cout << "homograph\tsentences\tby the most frequent reading\tby the rules\n";
  for (const auto& [word, f] : figures) {
    std::cout << word << '\t' << f.sentences << '\t' << f.by_frequent << '\t'
              << (f.has_rules ? std::to_string(f.by_rules) : std::string("-")) << '\n';
    all.sentences += f.sentences;
    all.by_frequent += f.by_frequent;
    all.by_rules += f.by_rules;
  }
  std::cout << "all\t" << all.sentences << '\t' << all.by_frequent << '\t' << all.by_rules << '\n';
  std::cout << "rule\tsentences it read\tby the most frequent reading\tby the rule\n";
  for (const auto& [rule, r] : by_rule) {
    std::cout << rule << '\t' << r.sentences << '\t' << r.by_frequent << '\t' << r.by_rules << '\n';
  }
  for (const std::string& m : misread) std::cout << "  read otherwise: " << m << '\n';

  for (const auto& [word, floor] : kFloors) {
    const Figures& f = figures[word];
    EXPECT_TRUE(f.has_rules) << word;
    EXPECT_GE(f.by_rules, floor) << word;
    EXPECT_GT(f.by_rules, f.by_frequent) << word << ": its rules do not beat its most frequent reading";
  }
}

// Each rule earns its place: with any one of its homograph's rules left out,
// the others read fewer of the set's sentences right.  The homograph of each
// sentence is read as the Transcriber reads it (the text stage, then the
// rules on its words), once per set of rules.
TEST(Homographs, EveryRuleReadsSomeSentenceRightThatTheOthersWouldMisread) {
  const std::vector<Sentence> set = the_set();
  const auto lexicon = phonetize::StressLexicon::parse("", encoding::Encoding::kUtf8).lexicon;
  const auto latin = latin_words_of(set);
  phonetize::text::TextReader text_reader(phonetize::text::TextSources{lexicon.get(), latin.get()});
  phonetize::text::ReadText read;
  phonetize::text::HomographReader reader;
  std::vector<phonetize::text::HomographChoice> choices;

  // Per homograph: the sentences' contexts and expected readings.
  struct Context {
    std::vector<std::string> words;
    std::size_t at = 0;
    std::string expected;  // Windows-1251
  };
  std::map<const phonetize::text::Homograph*, std::vector<Context>> contexts;
  for (const Sentence& s : set) {
    std::string line;
    ASSERT_EQ(encoding::append_cp1251_of_utf8(s.line, line).status, encoding::Conversion::Status::kOk);
    text_reader.read(line, read);
    ASSERT_EQ(read.status, phonetize::text::ReadText::Status::kRead) << s.line;
    reader.read(read.words, true, choices);
    std::string word;
    std::string expected;
    encoding::append_cp1251_of_utf8(s.word, word);
    encoding::append_cp1251_of_utf8(s.reading, expected);
    for (const auto& choice : choices) {
      if (choice.homograph->written != word) continue;
      const auto words = reader.words();
      contexts[choice.homograph].push_back({{words.begin(), words.end()}, choice.word, expected});
    }
  }

  const auto right_without = [](const phonetize::text::Homograph& homograph, std::size_t left_out,
                                const std::vector<Context>& sentences) {
    std::vector<phonetize::text::HomographRule> rules(homograph.rules.begin(), homograph.rules.end());
    if (left_out < rules.size()) rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(left_out));
    phonetize::text::Homograph variant = homograph;
    variant.rules = rules;
    std::size_t right = 0;
    for (const Context& c : sentences) {
      const auto& rule = phonetize::text::choose_reading(variant, phonetize::text::HomographContext(c.words, c.at));
      if (rule.reading == c.expected) ++right;
    }
    return right;
  };
  std::cout << "rule left out\tsentences\tright with all rules\tright without it\n";
  for (const auto& [homograph, sentences] : contexts) {
    const std::size_t all_rules = right_without(*homograph, homograph->rules.size(), sentences);
    for (std::size_t r = 0; r < homograph->rules.size(); ++r) {
      const std::size_t without = right_without(*homograph, r, sentences);
      std::cout << homograph->rules[r].name << '\t' << sentences.size() << '\t' << all_rules << '\t' << without
                << '\n';
      EXPECT_LT(without, all_rules) << homograph->rules[r].name << " reads nothing right that the others miss";
    }
  }
}

}  // namespace

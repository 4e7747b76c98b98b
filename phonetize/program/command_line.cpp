#include "phonetize/program/command_line.h"

#include <getopt.h>

#include <string>
#include <vector>

#include "common/cli.h"

namespace phonetize {
namespace {

constexpr std::string_view kDescription =
    "Usage: phonetize [OPTION]... WORDLIST DICTIONARY\n"
    "Transcribe a stressed Russian word list (Windows-1251, \"+\" after the\n"
    "stressed vowel, \"_\" between the words of a phrase) into an HTK\n"
    "pronunciation dictionary.  Entries with several stressed words are set\n"
    "aside in st.txt, in the current directory.\n"
    "\n";

constexpr std::string_view kClosing =
    "\n"
    "With -e, --stress-lexicon, --stress-yo or --guessed, a run that had to\n"
    "guess stress prints a summary on standard error; with --text it also\n"
    "counts the set-aside entries by reason there.\n";

// getopt_long's code of a declared option: its letter, the shared codes of
// --help and --version, or a number of its own.
int code_of(const OptionDeclaration& option, std::size_t index) {
  if (option.letter != 0) return static_cast<unsigned char>(option.letter);
  if (option.name == "help") return cli::kHelpOption;
  if (option.name == "version") return cli::kVersionOption;
  return cli::kFirstOwnOption + static_cast<int>(index);
}

}  // namespace

std::string help_text() { return std::string(kDescription) + options_help() + std::string(kClosing); }

std::optional<int> parse_command_line(int argc, char** argv, RunSettings& settings) {
  const auto declarations = option_declarations();
  std::vector<option> long_options;
  std::string short_options = "+";
  for (std::size_t i = 0; i < declarations.size(); ++i) {
    const OptionDeclaration& declared = declarations[i];
    if (declared.name.empty()) continue;
    // The names are literals: they end in a NUL.
    long_options.push_back(
        {declared.name.data(), declared.takes_argument() ? required_argument : no_argument, nullptr, code_of(declared, i)});
    if (declared.letter != 0) {
      short_options += declared.letter;
      if (declared.takes_argument()) short_options += ':';
    }
  }
  long_options.push_back({nullptr, 0, nullptr, 0});
  optind = 0;  // a fresh scan, also when the program runs again
  for (;;) {
    const int c = getopt_long(argc, argv, short_options.c_str(), long_options.data(), nullptr);
    if (c == -1) break;
    const OptionDeclaration* declared = nullptr;
    for (std::size_t i = 0; i < declarations.size() && declared == nullptr; ++i) {
      if (!declarations[i].name.empty() && declarations[i].set != nullptr && code_of(declarations[i], i) == c) {
        declared = &declarations[i];
      }
    }
    if (declared == nullptr) return cli::other_option(c, kProgram, help_text());
    if (const std::string refused = declared->set(settings, optarg); !refused.empty()) {
      return cli::usage_error(kProgram, refused);
    }
  }
  if (const OptionDeclaration* option = missing_lexicon(settings, false)) {
    return cli::usage_error(kProgram, "--" + std::string(option->name) + " needs --stress-lexicon");
  }
  // Latin words are words of running text.
  if (settings.latin_lexicon && !settings.transcription.text) {
    return cli::usage_error(kProgram, "--latin-lexicon needs --text");
  }
  // The words of a word lexicon are those running text is read into.
  if (!settings.word_lexicon_file.empty() && !settings.transcription.text) {
    return cli::usage_error(kProgram, "--word-lexicon needs --text");
  }
  // IPA names are UTF-8: in a Windows-1251 dictionary they would mix two
  // encodings in one line.
  if (settings.transcription.phones == phone_set::Spelling::kIpa &&
      settings.transcription.encoding != encoding::Encoding::kUtf8) {
    return cli::usage_error(kProgram, "--phones=ipa writes UTF-8: give --encoding utf-8 too");
  }
  return std::nullopt;
}

}  // namespace phonetize

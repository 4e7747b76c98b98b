#include "stresslex/aspell_word_list.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "common/encoding.h"
#include "phonetize/stress/lexicon_format.h"
#include "stresslex/source_forms.h"
#include "stresslex/yo_spellings.h"

extern char** environ;

namespace stresslex {
namespace {

namespace lexicon_format = phonetize::lexicon_format;

// The two steps of the pipeline: the stems of the Russian dictionary with
// their affix flags, then every form each stem makes.
constexpr const char* kDumpCommand[] = {"aspell", "-d", "ru", "dump", "master", nullptr};
constexpr const char* kExpandCommand[] = {"aspell", "-l", "ru", "expand", nullptr};

// Starts `command` with the given standard input and output and standard
// error on /dev/null, with the signals the program blocks or handles back
// at their defaults.  The pid, or nullopt when it cannot be started.
std::optional<pid_t> start(const char* const command[], int input, int output, int close_in_child) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_adddup2(&actions, output, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (close_in_child >= 0) posix_spawn_file_actions_addclose(&actions, close_in_child);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, command[0], &actions, &attributes, const_cast<char* const*>(command), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return std::nullopt;
  return pid;
}

// True when the process ended with exit status 0.
bool succeeded(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What the pipeline prints, or nullopt when it fails.
std::optional<std::string> run_pipeline() {
  int between[2];
  int out[2];
  if (::pipe2(between, O_CLOEXEC) != 0) return std::nullopt;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(between[0]);
    ::close(between[1]);
    return std::nullopt;
  }
  const int null_input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const std::optional<pid_t> dump = null_input < 0 ? std::nullopt : start(kDumpCommand, null_input, between[1], -1);
  if (null_input >= 0) ::close(null_input);
  ::close(between[1]);
  const std::optional<pid_t> expand = dump ? start(kExpandCommand, between[0], out[1], -1) : std::nullopt;
  ::close(between[0]);
  ::close(out[1]);
  std::string text;
  if (expand) {
    char chunk[1 << 16];
    for (;;) {
      const ssize_t got = ::read(out[0], chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      text.append(chunk, static_cast<std::size_t>(got));
    }
  }
  ::close(out[0]);
  const bool dumped = dump && succeeded(*dump);
  const bool expanded = expand && succeeded(*expand);
  if (!dumped || !expanded || text.empty()) return std::nullopt;
  return text;
}

bool has_yo(std::string_view letters) {
  return std::any_of(letters.begin(), letters.end(), [](char c) { return lexicon_format::is_yo(c); });
}

// The forms of a line, sorted, joined by blanks: what two lines that hold
// the same forms share.
std::string line_key(std::vector<std::string> forms) {
  std::sort(forms.begin(), forms.end());
  std::string key;
  for (const std::string& form : forms) {
    key += form;
    key += ' ';
  }
  return key;
}

}  // namespace

void read_word_list_text(std::string_view text, WordList& list) {
  // The forms of each line, in Windows-1251 lower case.
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!encoding::is_valid_utf8(line)) {
      ++list.unreadable_lines;
      continue;
    }
    std::vector<std::string> forms;
    std::size_t at = 0;
    while (at < line.size()) {
      const std::size_t word_end = std::min(line.find_first_of(" \t\r", at), line.size());
      const std::string_view word = line.substr(at, word_end - at);
      at = word_end + 1;
      if (word.empty()) continue;
      ++list.forms_read;
      std::string letters;
      const bool russian =
          encoding::append_cp1251_of_utf8(word, letters).status == encoding::Conversion::Status::kOk &&
          std::all_of(letters.begin(), letters.end(), [](char c) { return lexicon_format::is_letter(c); });
      if (!russian) {
        ++list.skipped_words;
        continue;
      }
      for (char& c : letters) c = lexicon_format::to_lower(c);
      forms.push_back(std::move(letters));
    }
    if (!forms.empty()) lines.push_back(std::move(forms));
  }

  // The е-spellings of the forms with "ё", and the lines with "ё" as their
  // е-spellings would write them.
  std::unordered_set<std::string> ye_spellings;
  std::unordered_set<std::string> yo_lines;
  for (const std::vector<std::string>& forms : lines) {
    std::vector<std::string> spelled;
    bool yo_line = false;
    for (const std::string& form : forms) {
      spelled.push_back(ye_spelling(form));
      if (!has_yo(form)) continue;
      yo_line = true;
      list.yo_forms.push_back(form);
      ye_spellings.insert(spelled.back());
    }
    if (yo_line) yo_lines.insert(line_key(std::move(spelled)));
  }
  // A line without "ё" that holds the forms of a line with "ё", spelled
  // with "е", and nothing else is its copy; an е-spelling on any other line
  // is a word of its own.
  for (const std::vector<std::string>& forms : lines) {
    if (std::any_of(forms.begin(), forms.end(), [](const std::string& form) { return has_yo(form); })) continue;
    if (yo_lines.contains(line_key(forms))) {
      std::vector<std::string> copy = forms;
      std::sort(copy.begin(), copy.end());
      list.ye_copies.push_back(std::move(copy));
      continue;
    }
    for (const std::string& form : forms) {
      if (ye_spellings.contains(form)) list.own_ye.push_back(form);
    }
  }
  for (std::vector<std::string>* sorted : {&list.yo_forms, &list.own_ye}) {
    std::sort(sorted->begin(), sorted->end());
    sorted->erase(std::unique(sorted->begin(), sorted->end()), sorted->end());
  }
}

namespace {

void finish(std::string_view text, WordList& list) {
  if (const auto utf16 = encoding::utf16_of(text); utf16 != encoding::Utf16::kNo) {
    list.error = encoding::utf16_refusal(list.path, utf16);
    return;
  }
  read_word_list_text(text, list);
  if (list.yo_forms.empty()) {
    list.error = list.path + " holds no Russian word with \"ё\": not a word list of the expected format";
    return;
  }
  list.usable = true;
}

}  // namespace

WordList read_aspell_dictionary() {
  WordList list;
  list.path = std::string(kAspellName);
  const std::optional<std::string> text = run_pipeline();
  if (!text) return list;
  finish(*text, list);
  return list;
}

WordList read_word_list_file(const std::string& path) {
  WordList list;
  list.path = path;
  const FileText file_text = read_file_text(path);
  if (!file_text.text) {
    list.error = file_text.error;
    return list;
  }
  if (file_text.text->empty()) {
    list.error = path + " is empty";
    return list;
  }
  finish(*file_text.text, list);
  return list;
}

}  // namespace stresslex

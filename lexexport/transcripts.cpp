#include "lexexport/transcripts.h"

#include <optional>
#include <unordered_map>

#include "common/trim.h"
#include "lexexport/plain_words.h"

namespace lexexport {
namespace {

// The white space that parts the fields of a line of WORDS.
constexpr bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && is_separator(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !is_separator(line[at])) ++at;
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

std::string line_of(const NamedLines& file, std::size_t index) {
  return file.file + ", line " + std::to_string(index + 1);
}

std::string counted(std::size_t n, std::string_view one, std::string_view several) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : several);
}

// A name of NAMES and the line it stands on.
struct Name {
  std::string text;
  std::size_t line = 0;
};

// The names, each once, and where each stands.  Blank lines after the last
// name do not count; one before a name is an empty name.
std::optional<std::string> read_names(const NamedLines& names, std::vector<Name>& out) {
  std::unordered_map<std::string_view, std::size_t> seen;
  std::optional<std::size_t> blank;  // the first blank line since the last name
  out.reserve(names.lines.size());
  for (std::size_t i = 0; i < names.lines.size(); ++i) {
    std::string name = names.lines[i];
    trim_whitespace(name);
    if (name.empty()) {
      if (!blank) blank = i;
      continue;
    }
    if (blank) return line_of(names, *blank) + ": an empty name";
    out.push_back({std::move(name), i});
  }
  for (const Name& name : out) {
    if (!seen.emplace(name.text, name.line).second) {
      return line_of(names, name.line) + ": the name " + name.text + " is given twice";
    }
  }
  return std::nullopt;
}

// The words of a transcript from its fields, separated by single blanks.
void append_words(const std::vector<std::string_view>& fields, std::size_t first, const TranscriptSettings& settings,
                  std::string& out) {
  std::string plain;
  const auto append = [&out](std::string_view word) {
    if (word.empty()) return;
    if (!out.empty()) out += ' ';
    out.append(word);
  };
  for (std::size_t i = first; i < fields.size(); ++i) {
    if (!settings.plain_words) {
      append(fields[i]);
      continue;
    }
    plain.clear();
    append_plain_word(fields[i], settings.blank_words, plain);
    // With blank words, "_" has become a blank: the parts are words.
    for (const auto part : fields_of(plain)) append(part);
  }
}

std::string count_mismatch(const NamedLines& words, const NamedLines& names, std::size_t transcripts,
                           std::size_t name_count) {
  return names.file + " holds " + counted(name_count, "name", "names") + " for the " +
         counted(transcripts, "transcript", "transcripts") + " of " + words.file;
}

}  // namespace

Transcripts pair_transcripts(const NamedLines& words, const NamedLines& names, const TranscriptSettings& settings) {
  Transcripts result;
  std::vector<Name> name_list;
  if (auto problem = read_names(names, name_list)) {
    result.error = std::move(*problem);
    return result;
  }
  std::vector<std::vector<std::string_view>> lines;
  lines.reserve(words.lines.size());
  std::optional<std::size_t> first_long;  // the first line of two fields or more
  for (std::size_t i = 0; i < words.lines.size(); ++i) {
    lines.push_back(fields_of(words.lines[i]));
    if (lines.back().size() >= 2 && !first_long) first_long = i;
  }
  if (first_long && !name_list.empty()) {
    const std::string_view head = lines[*first_long].front();
    result.with_names = head == name_list.front().text;
    // A line that begins with a later name is a file written with --ids for
    // other names, not a transcript whose first word is a name.
    for (std::size_t n = 1; n < name_list.size() && !result.with_names; ++n) {
      if (head == name_list[n].text) {
        result.error = line_of(words, *first_long) + " begins with " + name_list[n].text + ", which line " +
                       std::to_string(name_list[n].line + 1) + " of " + names.file + " names, but its first name is " +
                       name_list.front().text;
        return result;
      }
    }
  }

  // A transcript is a line of words, after the name when lines begin with it.
  const std::size_t first_word = result.with_names ? 1 : 0;
  std::size_t transcripts = 0;
  result.transcripts.reserve(name_list.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& fields = lines[i];
    const Name* name = transcripts < name_list.size() ? &name_list[transcripts] : nullptr;
    if (fields.size() <= first_word) {
      // The name alone, where NAMES says the entry is in the dictionary.
      if (name != nullptr && !fields.empty() && fields.front() == name->text) {
        result.error = line_of(words, i) + ": " + name->text + " has no words, but line " +
                       std::to_string(name->line + 1) + " of " + names.file + " names it";
        return result;
      }
      ++result.set_aside;
      continue;
    }
    ++transcripts;
    if (name == nullptr) continue;  // counted for the message below
    if (result.with_names && fields.front() != name->text) {
      result.error = line_of(words, i) + " is the transcript of " + std::string(fields.front()) + ", but line " +
                     std::to_string(name->line + 1) + " of " + names.file + " names " + name->text;
      return result;
    }
    Transcript transcript{name->text, {}, name->line + 1};
    append_words(fields, first_word, settings, transcript.words);
    result.transcripts.push_back(std::move(transcript));
  }
  if (transcripts != name_list.size()) {
    result.error = count_mismatch(words, names, transcripts, name_list.size());
    result.transcripts.clear();
  }
  return result;
}

}  // namespace lexexport

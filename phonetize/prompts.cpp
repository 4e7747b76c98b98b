#include "phonetize/prompts.h"

namespace phonetize {
namespace {

constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

constexpr std::string_view kAnyFolder = "*/";

}  // namespace

void split_prompt(std::string_view line, std::string& name, std::string& text) {
  name.clear();
  text.clear();
  std::size_t at = 0;
  while (at < line.size() && is_blank(line[at])) ++at;
  const std::size_t name_start = at;
  while (at < line.size() && !is_blank(line[at])) ++at;
  std::string_view written = line.substr(name_start, at - name_start);
  if (written.starts_with(kAnyFolder) && written.size() > kAnyFolder.size()) written.remove_prefix(kAnyFolder.size());
  name.assign(written);
  bool in_gap = false;
  for (; at < line.size(); ++at) {
    if (is_blank(line[at])) {
      in_gap = true;
      continue;
    }
    if (in_gap && !text.empty()) text += '_';
    in_gap = false;
    text += line[at];
  }
}

}  // namespace phonetize

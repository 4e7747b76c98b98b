/*
 * Splits a prompt line in one left-to-right scan, and numbers names across successive batches to
 * catch a repeat.
 */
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
    // Written only when another word starts, so blanks after the name or at the end add no "_".
    if (in_gap && !text.empty()) text += '_';
    in_gap = false;
    text += line[at];
  }
}

void DuplicateNames::check(const std::string* names, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, ++line_) {
    if (names[i].empty() || !first_.empty()) continue;
    // An existing entry keeps its value, so at->second is the earlier line.
    const auto [at, added] = lines_.try_emplace(names[i], line_);
    if (!added) {
      first_ = names[i];
      first_line_ = at->second;
      second_line_ = line_;
    }
  }
}

std::string DuplicateNames::message(const std::string& file) const {
  if (first_.empty()) return {};
  return file + ": the name " + first_ + " is given on line " + std::to_string(first_line_) + " and again on line " +
         std::to_string(second_line_);
}

}  // namespace phonetize

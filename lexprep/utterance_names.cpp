/*
 * Pairs utterance n with line n of a names file: next() hands out one label file line at a time,
 * and finish(), called after the last entry, compares the totals. The first bad name sets error_,
 * after which next() gives nothing more and finish() fails.
 */
#include "lexprep/utterance_names.h"

#include <string_view>

#include "common/htk_names.h"
#include "common/input_file.h"
#include "common/trim.h"

namespace lexprep {

bool UtteranceNames::read(std::string& name) {
  if (exhausted_ || !file_.read_line(name, std::string::npos)) {
    exhausted_ = true;
    return false;
  }
  ++lines_;
  trim_whitespace(name);
  return true;
}

const std::string* UtteranceNames::next(std::string& out) {
  if (!error_.empty() || !read(name_)) return nullptr;
  ++names_;
  if (name_.empty()) {
    error_ = file_name_ + ", line " + std::to_string(lines_) + ": an empty name";
    return nullptr;
  }
  if (!seen_.insert(name_).second) {
    error_ = file_name_ + ", line " + std::to_string(lines_) + ": the name " + name_ + " is given twice";
    return nullptr;
  }
  htk::append_in_double_quotes(out, htk::label_file_pattern(name_));
  out += '\n';
  return &name_;
}

bool UtteranceNames::finish(std::uint64_t entries, std::string_view one, std::string_view many,
                            std::string_view where) {
  if (!error_.empty()) return false;
  // Blank lines after the last name do not count.
  std::uint64_t names = names_;
  std::string rest;
  // Too few names show only in this comparison, since next() sets no error at the end of the file.
  // With 3 names used and "" and "d" left over, names becomes 4.
  while (read(rest)) {
    if (!rest.empty()) ++names;
  }
  if (names != entries) {
    error_ = file_name_ + " holds " + std::to_string(names) + (names == 1 ? " name" : " names") + " for the " +
             std::to_string(entries) + ' ' + std::string(entries == 1 ? one : many) + ' ' + std::string(where);
  }
  return error_.empty();
}

}  // namespace lexprep

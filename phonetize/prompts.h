// Lines of a prompts file: the name of a recording, white space, then the
// words spoken in it, separated by blanks or "_".
//
//   */t0001 до+брое у+тро
//
// HTK's prompt files write the name as a label file pattern ("*/t0001"); the
// leading "*/" is not part of the recording's name (a name of nothing but
// "*/" stays as it is).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace phonetize {

// Splits one line into the recording's name and the text of its entry, in
// which every run of blanks and tabs between words is one "_", as the word
// list writes a phrase.  Leading and trailing blanks, tabs and line feeds do
// not count.  `name` is empty for a line without any name (a blank line);
// `text` is empty for a name alone.  Replaces the contents of both.
void split_prompt(std::string_view line, std::string& name, std::string& text);

// Finds the first name of a prompts file that is given twice.  Keeps every
// name seen, so its memory grows with the number of prompts.
class DuplicateNames {
 public:
  // Takes the names of the next `count` lines, in order; an empty name is a
  // blank line.
  void check(const std::string* names, std::size_t count);

  // Empty when every name so far was given once; else a message naming the
  // first repeated name and both of its lines, in the file `file`.
  std::string message(const std::string& file) const;

 private:
  std::unordered_map<std::string, std::uint64_t> lines_;
  std::uint64_t line_ = 1;
  std::string first_;
  std::uint64_t first_line_ = 0;
  std::uint64_t second_line_ = 0;
};

}  // namespace phonetize

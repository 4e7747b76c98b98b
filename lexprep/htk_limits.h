// Names that HTK's tools would read back differently from how lexprep wrote
// them, without saying so.
//
// HParse keeps the first 80 bytes of a grammar name (it does not count the
// backslash of an escape) and drops the rest; the other tools read names into
// 255-byte strings.  A word holding white space is read correctly from the
// escaped form lexprep writes, but HParse's lattice and HDMan's dictionary
// write it back unescaped, so whatever reads their output loses the rest of
// the word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lexprep {

inline constexpr std::size_t kGrammarNameBytes = 80;
inline constexpr std::size_t kHtkStringBytes = 255;

class HtkLimits {
 public:
  // Each takes a name as it is meant (escapes already read).
  void word(std::string_view word);
  void phone(std::string_view phone);
  void utterance(std::string_view name);

  // One warning line per kind of trouble met, with its count and the first
  // such name, each line starting with "PROGRAM: warning: "; empty when
  // there was none.
  std::string report(std::string_view program) const;

 private:
  struct Kind {
    std::uint64_t count = 0;
    std::string first;
    void add(std::string_view name) {
      if (count++ == 0) first = name;
    }
  };
  Kind grammar_;
  Kind long_;
  Kind blank_;
};

}  // namespace lexprep

// make_wordlist N [SEED]: writes N generated entries, one per line, to
// standard output (Windows-1251).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/wordlist_generator.h"

// Builds the entries with one seeded generator in a string written out in blocks, so memory does
// not grow with N.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("make_wordlist N [SEED]\n", stderr);
    return 1;
  }
  const long long count = std::atoll(argv[1]);
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  bench::WordListGenerator generator(seed);
  std::string out;
  for (long long i = 0; i < count; ++i) {
    generator.append_entry(out);
    out += '\n';
    if (out.size() > (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  // The tail of at most 65536 bytes that did not pass the threshold in the loop.
  std::fwrite(out.data(), 1, out.size(), stdout);
  // Flushed here so that a failed write of buffered output shows in the exit status.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

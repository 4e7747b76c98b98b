#include "phonetize/batch.h"

#include <algorithm>

namespace phonetize {

// More threads than this gain nothing: the calling thread, which reads and
// writes, is then the limit.
constexpr unsigned kMaxDefaultThreads = 16;

unsigned default_thread_count() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxDefaultThreads); }

}  // namespace phonetize

// Test texts written in UTF-8 in the source and handed over as the
// Windows-1251 bytes the transcriber reads.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/encoding.h"

namespace test_support {

// The Windows-1251 bytes of a UTF-8 text (a failed test when it has none).
inline std::string cp1251_of(std::string_view utf8) {
  std::string out;
  EXPECT_EQ(encoding::append_cp1251_of_utf8(utf8, out).status, encoding::Conversion::Status::kOk) << utf8;
  return out;
}

}  // namespace test_support

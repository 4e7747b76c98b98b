#pragma once

#include <string>

// Removes, in place, every leading and trailing blank, tab and line feed.
// A carriage return is not white space here.  A text made only of those
// characters becomes empty.
void trim_whitespace(std::string& text);

// Consonant clusters that Russian pronounces simplified or assimilated:
// unpronounced middle consonants (ме+стный, со+лнце), "г" before "к"/"ч",
// "ч" read "ш" (что, коне+чно), affricates from "тс", "дц", "тч", the
// reflexive ending "тся"/"ться", and long hissing consonants (сча+стье, сши+ть).
#pragma once

#include <string>
#include <string_view>

namespace phonetize {

// Applies the 21 cluster rules to the framed word (the whole buffer), once
// each and in their fixed order; each rule rewrites only the first
// occurrence of its cluster.  `word_end_marker` tells the "тся"/"ться" rules
// where the word proper ends ("*", or a glued enclitic such as "бы*").
void simplify_consonant_clusters(std::string& word, std::string_view word_end_marker);

}  // namespace phonetize

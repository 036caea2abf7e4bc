// turvane-cli lookup: the result table and notebook entries of the first horse whose name begins
// with the given text, as the 成績参照 button shows them.
#pragma once

#include <iosfwd>

namespace turvane::cli {

inline constexpr char kLookupUsage[] =
    "  lookup --data DIR NAME\n"
    "      print the result table and notebook entries of the first horse whose name begins\n"
    "      with NAME (katakana or hiragana; exit 1 when there is none)\n";

// The arguments after the word "lookup". Returns the exit code: 0, 1 when no horse matches, or 2
// for unusable arguments or an unreadable horse file.
int lookup_command(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli

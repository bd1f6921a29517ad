// The keys a diff pairs projects and modules by: a path relative to the
// root of the input it was reached from, so that two checkouts of an estate
// in different places, on different drives or seen from different systems
// pair, whatever the case of their letters or their separators.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

// The parts of a path as keys compare them: "\" and "/" alike, ASCII
// letters folded to lower case, "." parts dropped, a ".." taking back the
// part before it when there is one.
std::vector<std::string> KeyParts(std::string_view path);

// The key of a path below a root (given as its KeyParts): the path relative
// to it, joined with "/", with ".." for each part of the root it leaves; the
// whole path when one of them is rooted and they share nothing (another
// drive).
std::string PathKey(std::string_view path, const std::vector<std::string>& root);

// The last part of a key ("c/zlib.dsp": "zlib.dsp"), and the folder before
// it ("c"; empty for none), as the tie-breaks of renames compare them.
std::string_view KeyName(std::string_view key);
std::string_view KeyFolder(std::string_view key);

// The deepest folder the paths all stand in, as KeyParts; empty when they
// share none. An inventory that records no roots is keyed below it.
std::vector<std::string> CommonFolder(const std::vector<std::string_view>& paths);

}  // namespace quorvik

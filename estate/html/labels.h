// How the pages name a path where there is little room: a box of the map,
// a bar of a chart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvik {

// The last part of a path, as a box names itself.
std::string_view LastPart(std::string_view path);

// The name of a project's bar: its file and its folder, since many
// projects share a file name (Project1.vbp) and few share both.
std::string BarName(std::string_view path);

// A label for each path that tells it from every other path given: its
// last part, with as many of its folders before it as make it unique
// (Project1.vbp, Basic/Project1.vbp, test/Basic/Project1.vbp). The same
// path twice gets the same label; a path that is all of another's end
// keeps the whole of itself.
std::vector<std::string> UniqueLabels(std::span<const std::string_view> paths);

// The name of a chart's last bar, which the projects past its largest
// share: "12 other projects".
std::string OtherProjectsName(std::int64_t projects);

// At most that many characters of UTF-8 text, the last of them "…" when
// the text was cut.
std::string Shortened(std::string_view text, std::size_t characters);

}  // namespace quorvik

#pragma once
// What the documentation text area is given. A text area lays each line out whole, so a
// line of megabytes stalls the window for minutes; the text is bounded before it goes
// there, with a visible mark wherever something was left out.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::size_t kMaxShownLineBytes = 8 * 1024;
inline constexpr std::size_t kMaxShownTextBytes = 512 * 1024;

// `text` unchanged when each of its lines and the whole are within the bounds. Else a
// longer line keeps its first kMaxShownLineBytes (whole characters) followed by
// " … [N more characters not shown]", and the lines past kMaxShownTextBytes give way to
// one line "… [N more lines not shown]".
std::string boundedForTextArea(std::string_view text);

}  // namespace qv

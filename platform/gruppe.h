// The hint for a user who may not change the installed settings: the state
// directory belongs to a group whose members may.
#pragma once

#include <string>

namespace dos {

// When the directory holding `path` belongs to the group `gruppe` and this
// process (not root, not running with that group) may not write the file or
// the directory (a save replaces the file): German lines (code page 437, no line end) saying how to join the
// group. Otherwise "" (the failure has another cause).
std::string gruppen_hinweis(const std::string& path, const char* gruppe = "taktwart");

}  // namespace dos

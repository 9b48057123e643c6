// The reason and the hint for a user who may not change the installed
// settings: the state directory belongs to a group whose members may.
#pragma once

#include <string>

namespace dos {

// When the directory holding `path` belongs to the group `gruppe`, this
// process (not root, not running with that group) may not write the file or
// the directory (a save replaces the file), and the group could (the
// directory and the file, where there is one, are writable for their group
// `gruppe`): the reason, one German line (code page 437, no line end) that
// says the user is not in the group. Otherwise "" (the failure has another
// cause, or joining the group would not help).
// `gruppe` nullptr: the machine's settings_group() (platform/dos.h).
std::string gruppen_grund(const std::string& path, const char* gruppe = nullptr);

// In the same case, German lines (code page 437, no line end) saying how to
// join the group; otherwise "".
std::string gruppen_hinweis(const std::string& path, const char* gruppe = nullptr);

}  // namespace dos

// Time spans as systemd writes them (systemd.time(7)): "300", "2s", "5min",
// "1min 30s", "1.5h", "500ms", "infinity", for the key timeout that the boot
// unit sets.
#pragma once

namespace dos::zeitspanne {

// Milliseconds of `text` (a part of a millisecond counts as a whole one),
// -1 for "infinity". false when `text` is no time span: empty, signed, an
// unknown unit, a value beyond what a run can wait.
bool lesen(const char* text, long long& ms);

}  // namespace dos::zeitspanne

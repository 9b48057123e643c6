// Summer/winter time switching.
#pragma once

#include <cstdint>

// +1 when the run has passed the switch to summer time, -1 to winter time, 0 otherwise.
int16_t sowi();

// Setting the clock through the system's time service (systemd-timedated on
// the system bus), for a process that may not set it itself.
#pragma once

#include <ctime>
#include <string>

namespace dos::host::zeitdienst {

// Names a D-Bus address (as sd_bus_set_address takes it) that replaces the
// system bus, so that a test can put a stand-in service on a private bus.
// While it is set the clock is set through that bus only, never directly.
inline constexpr const char* BUS_ADRESSE = "TAKTWART_TIMEDATE_BUS";

// true when BUS_ADRESSE names a bus.
bool umgeleitet();

// Asks the time service to set the system clock (and with it the hardware
// clock) to t seconds and nsec nanoseconds UTC, with interactive
// authorisation. "" when it was set; otherwise why it refused or could not be
// asked, in German (code page 437).
std::string stellen(time_t t, long nsec);

}  // namespace dos::host::zeitdienst

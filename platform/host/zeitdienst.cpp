// The time service of a systemd machine: SetTime of org.freedesktop.timedate1.
// The service asks the user for the administrator's password (polkit) where
// the desktop has an agent for it, and writes the hardware clock itself.
#include "platform/host/zeitdienst.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/host/intern.h"

namespace dos::host::zeitdienst {

namespace {

const char* const DIENST = "org.freedesktop.timedate1";
const char* const OBJEKT = "/org/freedesktop/timedate1";

// Room for the user to type the password in the authorisation dialog.
constexpr uint64_t ANTWORT_US = 300ull * 1000 * 1000;

struct Antwort {
    bool da = false;
    std::string name, text;  // the error's name and message; empty when it was set
};

int antwort_kam(sd_bus_message* m, void* daten, sd_bus_error*) {
    Antwort& a = *static_cast<Antwort*>(daten);
    a.da = true;
    if (const sd_bus_error* e = sd_bus_message_get_error(m)) {
        a.name = e->name ? e->name : "";
        a.text = e->message ? e->message : "";
    }
    return 0;
}

int verbinden(sd_bus** bus) {
    const char* adresse = std::getenv(BUS_ADRESSE);
    if (!adresse || !*adresse) return sd_bus_open_system(bus);
    int r = sd_bus_new(bus);
    if (r >= 0) r = sd_bus_set_address(*bus, adresse);
    if (r >= 0) r = sd_bus_set_bus_client(*bus, 1);
    if (r >= 0) r = sd_bus_start(*bus);
    return r;
}

// Without a time service (no system bus, no systemd) only the missing
// privilege is left to say.
const char* const OHNE_DIENST = "Die Systemuhr darf nicht gestellt werden (keine Berechtigung).";
const char* const KEINE_ANTWORT = "Der Zeitdienst antwortet nicht; die Uhr wurde nicht gestellt.";

// The service's refusal in the words of this program.
std::string abgelehnt(const Antwort& a) {
    if (a.name == SD_BUS_ERROR_ACCESS_DENIED || a.name == SD_BUS_ERROR_INTERACTIVE_AUTHORIZATION_REQUIRED)
        return "Der Zeitdienst hat das Stellen der Uhr nicht erlaubt (keine Berechtigung).";
    if (a.name == "org.freedesktop.timedate1.AutomaticTimeSyncEnabled")
        return "Die Netzzeit ist eingeschaltet (ausschalten mit: timedatectl set-ntp false).";
    if (a.name == SD_BUS_ERROR_SERVICE_UNKNOWN || a.name == SD_BUS_ERROR_NAME_HAS_NO_OWNER ||
        a.name == SD_BUS_ERROR_UNKNOWN_OBJECT || a.name == SD_BUS_ERROR_UNKNOWN_METHOD)
        return OHNE_DIENST;
    if (a.name == SD_BUS_ERROR_NO_REPLY || a.name == SD_BUS_ERROR_TIMEOUT) return KEINE_ANTWORT;
    std::string text = a.text.empty() ? a.name : a.text;
    return "Der Zeitdienst hat abgelehnt: " + utf8_to_cp437(text);
}

}  // namespace

bool umgeleitet() {
    const char* adresse = std::getenv(BUS_ADRESSE);
    return adresse && *adresse;
}

bool stellen(time_t t, long nsec, std::string& fehler) {
    sd_bus* bus = nullptr;
    int r = verbinden(&bus);
    if (r < 0) {
        sd_bus_unref(bus);
        fehler = OHNE_DIENST;
        return false;
    }
    sd_bus_set_allow_interactive_authorization(bus, 1);

    sd_bus_message* m = nullptr;
    r = sd_bus_message_new_method_call(bus, &m, DIENST, OBJEKT, DIENST, "SetTime");
    // Microseconds UTC, absolute (not relative), interactive authorisation.
    // The service itself adds the time the authorisation took.
    const int64_t usec = static_cast<int64_t>(t) * 1000000 + nsec / 1000;
    if (r >= 0) r = sd_bus_message_append(m, "xbb", usec, 0, 1);
    Antwort a;
    if (r >= 0) r = sd_bus_call_async(bus, nullptr, m, antwort_kam, &a, ANTWORT_US);
    sd_bus_message_unref(m);
    // While the user answers the authorisation dialog, the window keeps
    // being drawn and its events taken in.
    while (r >= 0 && !a.da) {
        r = sd_bus_process(bus, nullptr);
        if (r != 0) continue;
        if (window_pump) window_pump(0);
        r = sd_bus_wait(bus, 50 * 1000);
        if (r == -EINTR) r = 0;
    }
    sd_bus_flush_close_unref(bus);
    if (!a.da) {
        // The connection broke off before the answer came.
        fehler = KEINE_ANTWORT;
        return false;
    }
    if (!a.name.empty()) {
        fehler = abgelehnt(a);
        return false;
    }
    return true;
}

}  // namespace dos::host::zeitdienst

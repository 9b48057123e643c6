// The time service of a systemd machine: SetTime of org.freedesktop.timedate1.
// The service asks the user for the administrator's password (polkit) where
// the desktop has an agent for it, and writes the hardware clock itself.
#include "platform/host/zeitdienst.h"

#include <dlfcn.h>
#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/host/intern.h"

namespace dos::host::zeitdienst {

namespace {

// libsystemd is loaded only when the time service is asked (a run without the
// privilege to set the clock): the boot run as root, and every other start,
// need neither it nor the half a dozen libraries it brings along.
struct SdBus {
    bool geladen = false;
    decltype(&::sd_bus_message_get_error) message_get_error = nullptr;
    decltype(&::sd_bus_open_system) open_system = nullptr;
    decltype(&::sd_bus_new) neu = nullptr;
    decltype(&::sd_bus_set_address) set_address = nullptr;
    decltype(&::sd_bus_set_bus_client) set_bus_client = nullptr;
    decltype(&::sd_bus_start) start = nullptr;
    decltype(&::sd_bus_unref) unref = nullptr;
    decltype(&::sd_bus_set_allow_interactive_authorization) set_allow_interactive_authorization = nullptr;
    decltype(&::sd_bus_message_new_method_call) message_new_method_call = nullptr;
    decltype(&::sd_bus_message_append) message_append = nullptr;
    decltype(&::sd_bus_call_async) call_async = nullptr;
    decltype(&::sd_bus_message_unref) message_unref = nullptr;
    decltype(&::sd_bus_process) process = nullptr;
    decltype(&::sd_bus_wait) wait = nullptr;
    decltype(&::sd_bus_flush_close_unref) flush_close_unref = nullptr;
};

SdBus g_sd;

template <typename F>
bool holen(void* bibliothek, const char* name, F& f) {
    f = reinterpret_cast<F>(::dlsym(bibliothek, name));
    return f != nullptr;
}

// False when there is no libsystemd (then there is no time service either).
bool sd_laden() {
    if (g_sd.geladen) return true;
    void* b = ::dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!b) return false;
    SdBus& s = g_sd;
    s.geladen = holen(b, "sd_bus_message_get_error", s.message_get_error) &&
                holen(b, "sd_bus_open_system", s.open_system) && holen(b, "sd_bus_new", s.neu) &&
                holen(b, "sd_bus_set_address", s.set_address) && holen(b, "sd_bus_set_bus_client", s.set_bus_client) &&
                holen(b, "sd_bus_start", s.start) && holen(b, "sd_bus_unref", s.unref) &&
                holen(b, "sd_bus_set_allow_interactive_authorization", s.set_allow_interactive_authorization) &&
                holen(b, "sd_bus_message_new_method_call", s.message_new_method_call) &&
                holen(b, "sd_bus_message_append", s.message_append) && holen(b, "sd_bus_call_async", s.call_async) &&
                holen(b, "sd_bus_message_unref", s.message_unref) && holen(b, "sd_bus_process", s.process) &&
                holen(b, "sd_bus_wait", s.wait) && holen(b, "sd_bus_flush_close_unref", s.flush_close_unref);
    return s.geladen;
}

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
    if (const sd_bus_error* e = g_sd.message_get_error(m)) {
        a.name = e->name ? e->name : "";
        a.text = e->message ? e->message : "";
    }
    return 0;
}

int verbinden(sd_bus** bus) {
    const char* adresse = std::getenv(BUS_ADRESSE);
    if (!adresse || !*adresse) return g_sd.open_system(bus);
    int r = g_sd.neu(bus);
    if (r >= 0) r = g_sd.set_address(*bus, adresse);
    if (r >= 0) r = g_sd.set_bus_client(*bus, 1);
    if (r >= 0) r = g_sd.start(*bus);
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

std::string stellen(time_t t, long nsec) {
    if (!sd_laden()) {
        return OHNE_DIENST;
    }
    sd_bus* bus = nullptr;
    int r = verbinden(&bus);
    if (r < 0) {
        g_sd.unref(bus);
        return OHNE_DIENST;
    }
    g_sd.set_allow_interactive_authorization(bus, 1);

    sd_bus_message* m = nullptr;
    r = g_sd.message_new_method_call(bus, &m, DIENST, OBJEKT, DIENST, "SetTime");
    // Microseconds UTC, absolute (not relative), interactive authorisation.
    // The service itself adds the time the authorisation took.
    const int64_t usec = static_cast<int64_t>(t) * 1000000 + nsec / 1000;
    if (r >= 0) r = g_sd.message_append(m, "xbb", usec, 0, 1);
    Antwort a;
    if (r >= 0) r = g_sd.call_async(bus, nullptr, m, antwort_kam, &a, ANTWORT_US);
    g_sd.message_unref(m);
    // While the user answers the authorisation dialog, the window keeps
    // being drawn and its events taken in.
    while (r >= 0 && !a.da) {
        r = g_sd.process(bus, nullptr);
        if (r != 0) continue;
        if (window_pump) window_pump(0);
        r = g_sd.wait(bus, uint64_t{50} * 1000);
        if (r == -EINTR) r = 0;
    }
    g_sd.flush_close_unref(bus);
    if (!a.da) {
        // The connection broke off before the answer came.
        return KEINE_ANTWORT;
    }
    if (!a.name.empty()) return abgelehnt(a);
    return "";
}

}  // namespace dos::host::zeitdienst

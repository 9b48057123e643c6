// A stand-in for systemd-timedated on a private bus, for the tests of setting
// the clock through the time service. It sets nothing: it answers SetTime as
// told and writes each call to a file.
//   zeitdienst-attrappe ADDRESS erlaubt|verweigert|netzzeit|fremd|stumm PROTOKOLL
// Prints "bereit" once it owns the name; runs until killed.
#include <systemd/sd-bus.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string g_art;
std::string g_protokoll;

int set_time(sd_bus_message* m, void*, sd_bus_error* fehler) {
    int64_t usec = 0;
    int relativ = 0, interaktiv = 0;
    int r = sd_bus_message_read(m, "xbb", &usec, &relativ, &interaktiv);
    if (r < 0) return r;
    if (FILE* f = std::fopen(g_protokoll.c_str(), "a")) {
        std::fprintf(f, "SetTime %" PRId64 " %d %d %d\n", usec, relativ, interaktiv,
                     sd_bus_message_get_allow_interactive_authorization(m));
        std::fclose(f);
    }
    if (g_art == "stumm") std::_Exit(0);  // gone without an answer
    if (g_art == "verweigert") return sd_bus_error_set(fehler, SD_BUS_ERROR_ACCESS_DENIED, "Access denied");
    if (g_art == "netzzeit")
        return sd_bus_error_set(fehler, "org.freedesktop.timedate1.AutomaticTimeSyncEnabled",
                                "Automatic time synchronization is enabled");
    if (g_art == "fremd") return sd_bus_error_set(fehler, "org.example.Kaputt", "Uhr überlastet");
    return sd_bus_reply_method_return(m, nullptr);
}

const sd_bus_vtable TABELLE[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("SetTime", "xbb", "", set_time, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ADDRESS erlaubt|verweigert|netzzeit|fremd|stumm PROTOKOLL\n", argv[0]);
        return 2;
    }
    g_art = argv[2];
    g_protokoll = argv[3];
    sd_bus* bus = nullptr;
    int r = sd_bus_new(&bus);
    if (r >= 0) r = sd_bus_set_address(bus, argv[1]);
    if (r >= 0) r = sd_bus_set_bus_client(bus, 1);
    if (r >= 0) r = sd_bus_start(bus);
    if (r >= 0)
        r = sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/timedate1", "org.freedesktop.timedate1", TABELLE,
                                     nullptr);
    if (r >= 0) r = sd_bus_request_name(bus, "org.freedesktop.timedate1", 0);
    if (r < 0) {
        std::fprintf(stderr, "zeitdienst-attrappe: %s\n", std::strerror(-r));
        return 1;
    }
    std::printf("bereit\n");
    std::fflush(stdout);
    for (;;) {
        r = sd_bus_process(bus, nullptr);
        if (r < 0) return 1;
        if (r > 0) continue;
        if (sd_bus_wait(bus, UINT64_MAX) < 0) return 1;
    }
}

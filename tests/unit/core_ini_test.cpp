// The INI word and the safe opening of the files to read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "core/dat_lesen.h"
#include "core/ini.h"
#include "tests/als_datei.h"
#include "tests/unit/sim_hilfe.h"

namespace {

// Checks how one word is read from an INI file and which paths may be opened for that. Table bytes
// pass through lies, which wraps them in a FILE, lets ini_lesen fill the caller's string and
// closes the stream again. The last test opens real paths with dos::open_read and hands the stream
// to the same reader.
IniLesen lies(const std::string& bytes, std::string& wort) {
    std::FILE* f = als_datei(bytes.data(), bytes.size());
    if (f == nullptr) ADD_FAILURE() << "cannot open the bytes";
    const IniLesen e = ini_lesen(f, wort);
    std::fclose(f);
    return e;
}

TEST(IniLesenTest, EinWortBisZumLeerraum) {
    const struct {
        const char* name;
        // A std::string built with an explicit length keeps what follows a NUL; from a plain
        // literal the 16 bytes of the first NUL case would shrink to the 9 before it.
        std::string bytes;
        IniLesen ergebnis;
        std::string wort;
    } faelle[] = {
        {"leer", "", IniLesen::leer, ""},
        {"nur Leerraum", " \r\n\t", IniLesen::leer, ""},
        {"ohne Zeilenende", "C:\\TAKT\\TAKTWART", IniLesen::wort, "C:\\TAKT\\TAKTWART"},
        {"Rest wird ignoriert", "\r\n  /opt/TAKTWART  weiter\r\nnoch", IniLesen::wort, "/opt/TAKTWART"},
        // No INI file the program writes holds a NUL byte, in the word or after it.
        {"NUL im Wort", std::string("/opt/TAKT\0WART x", 16), IniLesen::manipuliert, ""},
        {"NUL nach dem Wort", std::string("/opt/TAKTWART \0", 15), IniLesen::manipuliert, ""},
        {"Binaerdaten", "\x81\xff\x01 x", IniLesen::wort, "\x81\xff\x01"},
    };
    for (const auto& f : faelle) {
        // The old content must be gone afterwards, also for leer and manipuliert, whose expected
        // word is empty.
        std::string wort = "alt";
        EXPECT_EQ(lies(f.bytes, wort), f.ergebnis) << f.name;
        EXPECT_EQ(wort, f.wort) << f.name;
    }
}

TEST(IniLesenTest, LangesWort) {
    std::string wort;
    const std::string lang(10000, 'A');
    EXPECT_EQ(lies(lang + " B", wort), IniLesen::wort);
    EXPECT_EQ(wort, lang);
    // A file larger than the bound is damage, whatever it holds.
    EXPECT_EQ(lies(std::string(ini_wort_max, 'B'), wort), IniLesen::wort);
    EXPECT_EQ(wort.size(), ini_wort_max);
    EXPECT_EQ(lies(std::string(ini_wort_max + 100, 'B'), wort), IniLesen::manipuliert);
    // The word has only 13 bytes, but with the blanks the file is 14 bytes over the bound: the
    // whole length counts.
    EXPECT_EQ(lies("/opt/TAKTWART " + std::string(ini_wort_max, ' '), wort), IniLesen::manipuliert);
}

TEST(LesedateiOeffnen, NurGewoehnlicheDateien) {
    hilfe::Verzeichnis dir;
    dir.schreiben("TAKTBOOT.INI", "WORT");
    std::FILE* f = dos::open_read(dir.datei("TAKTBOOT.INI"));
    ASSERT_NE(f, nullptr);
    std::string wort;
    EXPECT_EQ(ini_lesen(f, wort), IniLesen::wort);
    EXPECT_EQ(wort, "WORT");
    std::fclose(f);

    EXPECT_EQ(dos::open_read(dir.datei("fehlt.INI")), nullptr);
    ASSERT_EQ(::mkfifo(dir.datei("pipe.INI").c_str(), 0600), 0);
    EXPECT_EQ(dos::open_read(dir.datei("pipe.INI")), nullptr);  // no writer: must not block
    EXPECT_EQ(dos::open_read(dir.pfad()), nullptr);
    // The device would open without blocking and then deliver bytes without end.
    EXPECT_EQ(dos::open_read("/dev/zero"), nullptr);
}

}  // namespace

// The settings record and its DAT file: names, reading, validation, writing,
// the first run and the exit paths.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <functional>
#include <random>

#include "core/dat_lesen.h"
#include "core/kalender.h"
#include "core/lauf/ende.h"
#include "core/lauf/erster_lauf.h"
#include "core/programm.h"
#include "core/uhr_daten.h"
#include "tests/als_datei.h"
#include "tests/socket_datei.h"
#include "tests/unit/sim_hilfe.h"

namespace {

using hilfe::woertlich;

// Flattens the record so that one comparison covers it. The order is that of the values in the DAT
// file; markiert, muster_werte and the table of targets in the fscanf test rely on the same order.
// kw_grund is left out because it isn't read from the file but computed by werte_pruefen.
std::array<int, 23> werte(const UhrDaten& u) {
    return {u.gesternstd,   u.gesternmin,   u.gesternsec, u.gesterntag, u.gesternmon, u.gesternjahr,
            u.gesternwt,    u.swtag,        u.swmon,      u.swjahr,     u.swkenn,     u.so_ende,
            u.sw_automatik, u.monintervall, u.monstellen, u.manuell,    u.grund_vk,   u.grund_nk,
            u.kw_zus,       u.sync,         u.sync_std,   u.sync_min,   u.ohneanz};
}

// Every member a different value, so that an untouched member shows.
UhrDaten markiert() {
    UhrDaten u;
    int16_t* felder[] = {&u.gesternstd,   &u.gesternmin,   &u.gesternsec, &u.gesterntag, &u.gesternmon, &u.gesternjahr,
                         &u.gesternwt,    &u.swtag,        &u.swmon,      &u.swjahr,     &u.swkenn,     &u.so_ende,
                         &u.sw_automatik, &u.monintervall, &u.monstellen, &u.manuell,    &u.grund_vk,   &u.grund_nk,
                         &u.kw_zus,       &u.sync,         &u.sync_std,   &u.sync_min,   &u.ohneanz};
    // The members get 101 to 123 in the order of werte(), so a value that lands in the wrong
    // member shows up as well.
    int16_t w = 101;
    for (int16_t* f : felder) *f = w++;
    return u;
}

// Runs the reader on bytes in memory. The stream belongs to this function, and dat_lesen leaves it
// open.
DatLesen lies(const std::string& bytes, UhrDaten& u) {
    std::FILE* f = als_datei(bytes.data(), bytes.size());
    // ADD_FAILURE, because an ASSERT would need a function without a return value.
    if (f == nullptr) ADD_FAILURE() << "cannot open the bytes";
    const DatLesen e = dat_lesen(f, u);
    std::fclose(f);
    return e;
}

// A complete file as the programs write it: labels padded to 20 columns, a blank after each value,
// CR LF at the end. The labels contain no blanks, since the reader takes one word as the label,
// and a second word would end the reading of that line's numbers.
const std::string muster_datei =
    "Zeit                8 5 9 \r\n"
    "Datum               15 1 1997 \r\n"
    "Wochentag           3 \r\n"
    "Umstelltag          30 3 1997 \r\n"
    "sw-Kennung          2 \r\n"
    "Sommermonat         10 \r\n"
    "Automatik.ein/aus   1 \r\n"
    "Manuell-Intervall   3 \r\n"
    "Manuell-Monat       4 \r\n"
    "Manuell.ein/aus     1 \r\n"
    "Grundwert           -12 -5 \r\n"
    "Zusatzwert          -300 \r\n"
    "Abweichung.ein/aus  1 \r\n"
    "Ref.Stunde/Minute   13 30 \r\n"
    "Ohne.Anzeige        -1 \r\n";

// The values of muster_datei in the order of werte(); both must be changed together.
const std::array<int, 23> muster_werte = {8, 5, 9, 15, 1,   1997, 3,    30, 3,  1997, 2, 10,
                                          1, 3, 4, 1,  -12, -5,   -300, 1,  13, 30,   -1};

// Gives each test its own directory and a fresh simulated machine, with befehl naming a DAT file
// that doesn't exist yet.
class UhrDatenTest : public ::testing::Test {
protected:
    void SetUp() override {
        hilfe::neu_starten();
        // einlesen, speichern and dat_anlegen take the file name from this global, so without it
        // they would work outside the temporary directory.
        befehl = dir.datei("TAKTBOOT.DAT");
    }
    hilfe::Verzeichnis dir;
};

// ---- names -----------------------------------------------------------------

TEST(DatName, StammOhneEndungExe) {
    // Longer than 300 characters, so that a stem cut to a fixed length would show.
    const std::string lang = "/" + std::string(300, 'd') + "/taktboot";
    const struct {
        const char* pfad;
        std::string stamm;
    } faelle[] = {
        {"/usr/local/bin/taktboot", "/usr/local/bin/taktboot"},
        {"C:\\TAKT\\TAKTWART.EXE", "C:\\TAKT\\TAKTWART"},
        {"/opt/takt/taktwart.exe", "/opt/takt/taktwart"},
        {"/opt/takt/TaktWart.ExE", "/opt/takt/TaktWart"},
        {"/opt/takt.EXE/taktboot", "/opt/takt.EXE/taktboot"},
        {"/opt/TAKTBOOT.EXE.alt", "/opt/TAKTBOOT.EXE.alt"},
        {"/opt/TAKTBOOTEXE", "/opt/TAKTBOOTEXE"},
        {".EXE", ""},
        {"EXE", "EXE"},
        {"", ""},
        {lang.c_str(), lang},
    };
    for (const auto& f : faelle) {
        // Only an ending .EXE at the very end goes, in any mix of case. A directory called
        // takt.EXE keeps its name, as do names with something behind the ending or without the
        // dot.
        EXPECT_EQ(programm_stamm(f.pfad), f.stamm) << f.pfad;
        // dat_name stores its result in befehl. An empty stem is allowed: ".EXE" leads to ".DAT".
        dat_name(f.pfad);
        EXPECT_EQ(befehl, f.stamm + ".DAT") << f.pfad;
    }
}

// ---- reading -----------------------------------------------------------------

struct LeseFall {
    const char* name;
    std::string bytes;
    DatLesen ergebnis;
    std::function<void(UhrDaten&)> erwartet;  // applied to the marked record
};

TEST(DatLesenTest, FolgenDerFormatiertenLesezugriffe) {
    std::string binaer;
    // Collects every byte value that is neither white space, digit nor sign. The result is one
    // long word without a number, and it includes the NUL byte that makes the row count as damage.
    for (int c = 0; c < 256; ++c)
        if (!std::isspace(c) && !std::isdigit(c) && c != '+' && c != '-') binaer += static_cast<char>(c);
    const auto nichts = [](UhrDaten&) {};

    const LeseFall faelle[] = {
        {"leere Datei", "", DatLesen::gut, nichts},
        {"nur Leerraum", " \r\n\t\r\n ", DatLesen::gut, nichts},
        {"15 Zeilen", muster_datei, DatLesen::gut,
         [](UhrDaten& u) {
             u.gesternstd = 8, u.gesternmin = 5, u.gesternsec = 9, u.gesterntag = 15, u.gesternmon = 1;
             u.gesternjahr = 1997, u.gesternwt = 3, u.swtag = 30, u.swmon = 3, u.swjahr = 1997, u.swkenn = 2;
             u.so_ende = 10, u.sw_automatik = 1, u.monintervall = 3, u.monstellen = 4, u.manuell = 1;
             u.grund_vk = -12, u.grund_nk = -5, u.kw_zus = -300, u.sync = 1, u.sync_std = 13, u.sync_min = 30;
             u.ohneanz = -1;
         }},
        {"16. Zeile wieder in die erste", muster_datei + "Zeit 1 2 3\r\n", DatLesen::gut,
         [](UhrDaten& u) {
             // After the fifteenth line the reading starts over as long as the file goes on, so
             // only the first three members change again.
             u.gesternstd = 1, u.gesternmin = 2, u.gesternsec = 3, u.gesterntag = 15, u.gesternmon = 1;
             u.gesternjahr = 1997, u.gesternwt = 3, u.swtag = 30, u.swmon = 3, u.swjahr = 1997, u.swkenn = 2;
             u.so_ende = 10, u.sw_automatik = 1, u.monintervall = 3, u.monstellen = 4, u.manuell = 1;
             u.grund_vk = -12, u.grund_nk = -5, u.kw_zus = -300, u.sync = 1, u.sync_std = 13, u.sync_min = 30;
             u.ohneanz = -1;
         }},
        {"andere Etiketten, Werte nach Stelle", "A 1 2 3 B 4 5 6", DatLesen::gut,
         [](UhrDaten& u) {
             // Labels are skipped, not compared: the first three numbers go to the time and the
             // next three to the date, whatever the words say.
             u.gesternstd = 1, u.gesternmin = 2, u.gesternsec = 3, u.gesterntag = 4, u.gesternmon = 5;
             u.gesternjahr = 6;
         }},
        {"keine Zahl beendet den Zugriff", "Zeit 8 x\r\nDatum 5 6 1997\r\n", DatLesen::gut,
         [](UhrDaten& u) {
             u.gesternstd = 8;  // "x" ends read 1 and is the label of read 2
             u.gesternwt = 5;   // read 2 stops at "Datum", the label of read 3
             u.swtag = 1997;    // read 4: label "6"
         }},
        {"Zahl mit Rest", "Zeit 12abc 5", DatLesen::gut,
         [](UhrDaten& u) {
             // The number ends at the first character that isn't a digit. "abc" can't be the
             // second value, ends the read and becomes the label of the next one, so 5 is the day.
             u.gesternstd = 12;
             u.gesterntag = 5;
         }},
        {"Vorzeichen ohne Ziffer", "Zeit - 5 6 7", DatLesen::gut,
         [](UhrDaten& u) {
             // The lone sign is used up by the failed number and doesn't come back as a label. The
             // next read therefore takes "5" as its label and starts its values with 6.
             u.gesterntag = 6;
             u.gesternmon = 7;
         }},
        {"Etikett mit 10000 Zeichen", std::string(10000, 'L') + " 7 8 9\r\n", DatLesen::gut,
         [](UhrDaten& u) { u.gesternstd = 7, u.gesternmin = 8, u.gesternsec = 9; }},
        {"nur LF", "Zeit 1 2 3\nDatum 4 5 1996\n", DatLesen::gut,
         [](UhrDaten& u) {
             u.gesternstd = 1, u.gesternmin = 2, u.gesternsec = 3, u.gesterntag = 4, u.gesternmon = 5;
             u.gesternjahr = 1996;
         }},
        {"nur CR", "Zeit\r1\r2\r3\r", DatLesen::gut,
         [](UhrDaten& u) { u.gesternstd = 1, u.gesternmin = 2, u.gesternsec = 3; }},
        {"Grenzen von 16 Bit", "Zeit +5 -0 -32768\r\nDatum 32767\r\n", DatLesen::gut,
         [](UhrDaten& u) { u.gesternstd = 5, u.gesternmin = 0, u.gesternsec = -32768, u.gesterntag = 32767; }},
        {"Nullen vorne", "Zeit 0000000000000000000000012", DatLesen::gut, [](UhrDaten& u) { u.gesternstd = 12; }},
        // A NUL byte is in no file the programs write.
        {"Binaerdaten ohne Zahl", binaer, DatLesen::manipuliert, nichts},
        {"Binaerdaten mit Zahlen", std::string("\xff\xfe 1 \x01 2", 8), DatLesen::gut,
         [](UhrDaten& u) {
             // The byte 0x01 is no number and no white space: it ends the first read and serves as
             // the label of the second.
             u.gesternstd = 1;
             u.gesterntag = 2;
         }},
        {"NUL nach den Zahlen", std::string("Zeit 1 2 3 \0", 13), DatLesen::manipuliert, nichts},
        {"32768", "Zeit 32768", DatLesen::manipuliert, nichts},
        {"-32769", "Zeit 1 2 -32769", DatLesen::manipuliert, nichts},
        {"riesige Zahl", "Zeit 99999999999999999999999999999", DatLesen::manipuliert, nichts},
        {"zu gross in der letzten Zeile", muster_datei.substr(0, muster_datei.find("Ohne")) + "Ohne.Anzeige 40000\r\n",
         DatLesen::manipuliert, nichts},
    };
    for (const LeseFall& f : faelle) {
        // Starting from the marks and not from zeros shows whether a member was left alone or was
        // set to 0.
        UhrDaten gelesen = markiert();
        const DatLesen e = lies(f.bytes, gelesen);
        EXPECT_EQ(e, f.ergebnis) << f.name;
        // What the record holds after damage isn't laid down here, only that the damage is
        // reported.
        if (f.ergebnis != DatLesen::gut) continue;
        UhrDaten erwartet = markiert();
        f.erwartet(erwartet);
        EXPECT_EQ(werte(gelesen), werte(erwartet)) << f.name;
    }
}

// The same fifteen reads through the C library's own fscanf, as the reader is
// meant to behave: members as long, a value outside 16 bits counts as damage,
// and so does a read that converts nothing.
DatLesen mit_fscanf(const std::string& bytes, long werte[15][3]) {
    // One format for each line of the file: the label, then one to three numbers, 23 in all.
    static const char* const formate[15] = {"%s%ld%ld%ld", "%s%ld%ld%ld", "%s%ld", "%s%ld%ld%ld", "%s%ld",
                                            "%s%ld",       "%s%ld",       "%s%ld", "%s%ld",       "%s%ld",
                                            "%s%ld%ld",    "%s%ld",       "%s%ld", "%s%ld%ld",    "%s%ld"};
    std::FILE* f = als_datei(bytes.data(), bytes.size());
    // %s without a width writes as much as it finds. A word can't be longer than the whole input,
    // so this size plus the terminating zero is enough.
    std::string wort(bytes.size() + 1, '\0');
    DatLesen e = DatLesen::gut;
    // The end is noticed only by a read that runs into it. White space after the last line
    // therefore starts another round, whose reads return EOF and change nothing.
    while (e == DatLesen::gut && !std::feof(f)) {
        for (int i = 0; i < 15 && e == DatLesen::gut; ++i) {
            long* w = werte[i];
            // All three addresses are passed to every format; scanf ignores arguments that no
            // conversion uses. The count includes the label, so a full line of three numbers
            // returns 4.
            const int n = std::fscanf(f, formate[i], wort.data(), &w[0], &w[1], &w[2]);
            // EOF is negative and so doesn't count as damage here.
            if (n == 0) e = DatLesen::manipuliert;
            // n counts the label too, which leaves n - 1 numbers to check. They are tested while
            // still long, before a narrowing could hide that 32768 doesn't fit.
            for (int k = 0; k + 1 < n; ++k)
                if (w[k] < INT16_MIN || w[k] > INT16_MAX) e = DatLesen::manipuliert;
        }
    }
    std::fclose(f);
    return e;
}

TEST(DatLesenTest, WieFscanfAufZufaelligenDateien) {
    // Label words, numbers at and beyond the 16-bit limits, lone signs, text
    // where a number belongs, every kind of white space, a DOS end-of-file byte.
    const char* const stuecke[] = {
        " ",  "  ",   "\r\n",  "\n",    "\t",     "\v",     "\f",    "\r",           "-", "+",    "0",
        "7",  "12",   "32767", "32768", "-32768", "-32769", "99999", "123456789012", "x", "Zeit", "ab1",
        "1a", "\x1a", "\xff",  "-x",    "+-1",    "--2",    "00012", "Grundwert"};
    // The fixed seed makes each run produce the same files, so a failure can be repeated.
    std::mt19937 zufall(1997);
    for (int fall = 0; fall < 20000; ++fall) {
        std::string bytes;
        // From 0 to 59 pieces; with none of them the file is empty.
        const int stueckzahl = static_cast<int>(zufall() % 60);
        // Nothing is put between the pieces, so they also grow together: "7" and "12" become 712,
        // and "32767" and "0" become a number beyond 16 bits.
        for (int i = 0; i < stueckzahl; ++i) bytes += stuecke[zufall() % std::size(stuecke)];

        UhrDaten gelesen = markiert();
        const DatLesen e = lies(bytes, gelesen);
        const UhrDaten vorher = markiert();
        // The members each line of the file fills, in reading order. A null pointer marks a place
        // the line doesn't have.
        const int16_t* ziele[15][3] = {{&vorher.gesternstd, &vorher.gesternmin, &vorher.gesternsec},
                                       {&vorher.gesterntag, &vorher.gesternmon, &vorher.gesternjahr},
                                       {&vorher.gesternwt},
                                       {&vorher.swtag, &vorher.swmon, &vorher.swjahr},
                                       {&vorher.swkenn},
                                       {&vorher.so_ende},
                                       {&vorher.sw_automatik},
                                       {&vorher.monintervall},
                                       {&vorher.monstellen},
                                       {&vorher.manuell},
                                       {&vorher.grund_vk, &vorher.grund_nk},
                                       {&vorher.kw_zus},
                                       {&vorher.sync},
                                       {&vorher.sync_std, &vorher.sync_min},
                                       {&vorher.ohneanz}};
        // The fscanf side starts from the same marks as the reader, so values that no read reaches
        // agree as well. Places without a member get 0 and are never compared.
        long erwartet[15][3];
        for (int i = 0; i < 15; ++i)
            for (int k = 0; k < 3; ++k) erwartet[i][k] = ziele[i][k] ? *ziele[i][k] : 0;
        const DatLesen soll = mit_fscanf(bytes, erwartet);
        // ASSERT stops at the first difference, and the printed bytes are the input needed to
        // repeat it.
        ASSERT_EQ(e, soll) << testing::PrintToString(bytes);
        if (soll != DatLesen::gut) continue;
        std::array<int, 23> w{};
        size_t n = 0;
        for (int i = 0; i < 15; ++i)
            for (int k = 0; k < 3; ++k)
                if (ziele[i][k]) w[n++] = static_cast<int>(erwartet[i][k]);
        ASSERT_EQ(werte(gelesen), w) << testing::PrintToString(bytes);
    }
}

TEST(DatLesenTest, RiesigeDateiInBegrenzterZeit) {
    // Larger than any DAT file: damage, found after the bound, with nothing
    // after it read. 64 KiB itself still is a file.
    struct {
        // The limit is inclusive: 65536 bytes are still read as a file, one byte more is damage.
        size_t groesse;
        DatLesen ergebnis;
    } faelle[] = {
        {64u << 10, DatLesen::gut}, {(64u << 10) + 1, DatLesen::manipuliert}, {16u << 20, DatLesen::manipuliert}};
    for (const auto& f : faelle) {
        std::string bytes = "Zeit 1 2 3 ";
        // Filled up with blanks, the content stays valid at any length, so only the size can
        // decide the result.
        bytes.resize(f.groesse, ' ');
        UhrDaten u = markiert();
        EXPECT_EQ(lies(bytes, u), f.ergebnis) << f.groesse;
    }
}

TEST_F(UhrDatenTest, EinlesenAusDerDatei) {
    dir.schreiben("TAKTBOOT.DAT", muster_datei);
    // einlesen opens the file named by befehl and fills the shared uhr_daten.
    ASSERT_EQ(einlesen(), Abbruch::keiner);
    EXPECT_EQ(werte(uhr_daten), muster_werte);
}

// ---- validation ----------------------------------------------------------------

struct PruefFall {
    const char* name;
    // The date matters where the replacement depends on the year, as with the summer month.
    const char* at;
    std::function<void(UhrDaten&)> gelesen;
    std::function<void(const UhrDaten&)> pruefen;
};

TEST(WertePruefen, Tabelle) {
    // Values at a limit stay and values beyond it are replaced. In the last rows kw_grund is
    // derived as grund_vk plus a tenth of grund_nk: -12 and -5 give -12.5. Both parts carry the
    // sign, otherwise 0 and -5 couldn't stand for -0.5.
    const PruefFall faelle[] = {
        {"Grundwert 10000 und 5", "1997-01-15T08:00:00", [](UhrDaten& u) { u.grund_vk = 10000, u.grund_nk = 5; },
         [](const UhrDaten& u) {
             // The two parts are judged separately: the whole seconds exceed 9999 and become 0,
             // the tenths are in range and stay.
             EXPECT_EQ(u.grund_vk, 0);
             EXPECT_EQ(u.grund_nk, 5);
         }},
        {"Grundwert an den Grenzen", "1997-01-15T08:00:00",
         [](UhrDaten& u) { u.grund_vk = -9999, u.grund_nk = -10, u.kw_zus = 9999; },
         [](const UhrDaten& u) {
             EXPECT_EQ(u.grund_vk, -9999);
             // Tenths run from -9 to 9; -10 would already be a whole second.
             EXPECT_EQ(u.grund_nk, 0);
             EXPECT_EQ(u.kw_zus, 9999);
         }},
        {"Zusatzwert", "1997-01-15T08:00:00", [](UhrDaten& u) { u.kw_zus = -10000; },
         [](const UhrDaten& u) { EXPECT_EQ(u.kw_zus, 0); }},
        {"Wochentag", "1997-01-15T08:00:00", [](UhrDaten& u) { u.gesternwt = 8; },
         [](const UhrDaten& u) { EXPECT_EQ(u.gesternwt, 0); }},
        {"Wochentag 7", "1997-01-15T08:00:00", [](UhrDaten& u) { u.gesternwt = 7; },
         [](const UhrDaten& u) { EXPECT_EQ(u.gesternwt, 7); }},
        {"Intervall 13", "1997-01-15T08:00:00", [](UhrDaten& u) { u.monintervall = 13; },
         [](const UhrDaten& u) { EXPECT_EQ(u.monintervall, 1); }},
        {"Intervall 12", "1997-01-15T08:00:00", [](UhrDaten& u) { u.monintervall = 12; },
         [](const UhrDaten& u) { EXPECT_EQ(u.monintervall, 12); }},
        {"Manuell-Monat 0 nach Mai", "1997-01-15T08:00:00", [](UhrDaten& u) { u.monstellen = 0, u.gesternmon = 5; },
         [](const UhrDaten& u) { EXPECT_EQ(u.monstellen, 6); }},
        {"Manuell-Monat 13 nach Dezember", "1997-01-15T08:00:00",
         [](UhrDaten& u) { u.monstellen = 13, u.gesternmon = 12; },
         [](const UhrDaten& u) { EXPECT_EQ(u.monstellen, 1); }},
        {"Manuell-Monat gueltig", "1997-01-15T08:00:00", [](UhrDaten& u) { u.monstellen = 12, u.gesternmon = 3; },
         [](const UhrDaten& u) { EXPECT_EQ(u.monstellen, 12); }},
        {"Referenz 13:00 bleibt", "1997-01-15T08:00:00", [](UhrDaten& u) { u.sync_std = 13, u.sync_min = 0; },
         [](const UhrDaten& u) {
             EXPECT_EQ(u.sync_std, 13);
             EXPECT_EQ(u.sync_min, 0);
         }},
        {"Referenz 0:30 bleibt", "1997-01-15T08:00:00", [](UhrDaten& u) { u.sync_std = 0, u.sync_min = 30; },
         [](const UhrDaten& u) {
             EXPECT_EQ(u.sync_std, 0);
             EXPECT_EQ(u.sync_min, 30);
         }},
        {"Referenz 0:00 bleibt", "1997-01-15T08:00:00", [](UhrDaten& u) { u.sync_std = 0, u.sync_min = 0; },
         [](const UhrDaten& u) {
             EXPECT_EQ(u.sync_std, 0);
             EXPECT_EQ(u.sync_min, 0);
         }},
        {"Referenz 24:00", "1997-01-15T08:00:00", [](UhrDaten& u) { u.sync_std = 24, u.sync_min = 0; },
         [](const UhrDaten& u) {
             // Hours end at 23, so 24:00 isn't another way to write midnight.
             EXPECT_EQ(u.sync_std, 12);
             EXPECT_EQ(u.sync_min, 0);
         }},
        {"Referenz -1:30", "1997-01-15T08:00:00", [](UhrDaten& u) { u.sync_std = -1, u.sync_min = 30; },
         [](const UhrDaten& u) {
             // The reference time is judged as a pair. Minute 30 would be valid by itself, but
             // with hour -1 both are replaced by 12:00.
             EXPECT_EQ(u.sync_std, 12);
             EXPECT_EQ(u.sync_min, 0);
         }},
        {"Referenz 8:60", "1997-01-15T08:00:00", [](UhrDaten& u) { u.sync_std = 8, u.sync_min = 60; },
         [](const UhrDaten& u) {
             // The same the other way round: hour 8 is fine, and minute 60 still costs both.
             EXPECT_EQ(u.sync_std, 12);
             EXPECT_EQ(u.sync_min, 0);
         }},
        {"Referenz 8:-1", "1997-01-15T08:00:00", [](UhrDaten& u) { u.sync_std = 8, u.sync_min = -1; },
         [](const UhrDaten& u) {
             EXPECT_EQ(u.sync_std, 12);
             EXPECT_EQ(u.sync_min, 0);
         }},
        {"Referenz 23:59 bleibt", "1997-01-15T08:00:00", [](UhrDaten& u) { u.sync_std = 23, u.sync_min = 59; },
         [](const UhrDaten& u) {
             EXPECT_EQ(u.sync_std, 23);
             EXPECT_EQ(u.sync_min, 59);
         }},
        {"Umstelltag vor 1990", "1997-01-15T08:00:00",
         [](UhrDaten& u) { u.swtag = 31, u.swmon = 3, u.swjahr = 1989, u.swkenn = 2; },
         [](const UhrDaten& u) {
             // Only the state is reset. With 0 in it the next sowi() determines state and date
             // afresh, so the old date can stay. Day 22 and the month of April are rejected in the
             // same way, since no switch-over Sunday of these rules falls there.
             EXPECT_EQ(u.swkenn, 0);
             EXPECT_EQ(u.swjahr, 1989);  // the date itself stays as read
         }},
        {"Umstelltag im April", "1997-01-15T08:00:00",
         [](UhrDaten& u) { u.swtag = 31, u.swmon = 4, u.swjahr = 1996, u.swkenn = 1; },
         [](const UhrDaten& u) { EXPECT_EQ(u.swkenn, 0); }},
        {"Umstelltag am 22.", "1997-01-15T08:00:00",
         [](UhrDaten& u) { u.swtag = 22, u.swmon = 10, u.swjahr = 1996, u.swkenn = 1; },
         [](const UhrDaten& u) { EXPECT_EQ(u.swkenn, 0); }},
        {"Umstelltag gueltig", "1997-01-15T08:00:00",
         [](UhrDaten& u) { u.swtag = 23, u.swmon = 9, u.swjahr = 1990, u.swkenn = 1; },
         [](const UhrDaten& u) { EXPECT_EQ(u.swkenn, 1); }},
        {"Sommermonat 11 im Jahr 1994", "1994-06-01T08:00:00", [](UhrDaten& u) { u.so_ende = 11; },
         [](const UhrDaten& u) { EXPECT_EQ(u.so_ende, 9); }},
        {"Sommermonat 11 im Jahr 1996", "1996-06-01T08:00:00", [](UhrDaten& u) { u.so_ende = 11; },
         [](const UhrDaten& u) { EXPECT_EQ(u.so_ende, 10); }},
        {"Sommermonat 9 bleibt", "1997-06-01T08:00:00", [](UhrDaten& u) { u.so_ende = 9; },
         [](const UhrDaten& u) { EXPECT_EQ(u.so_ende, 9); }},
        {"kw_grund -12,5", "1997-01-15T08:00:00", [](UhrDaten& u) { u.grund_vk = -12, u.grund_nk = -5; },
         [](const UhrDaten& u) { EXPECT_FLOAT_EQ(u.kw_grund, -12.5f); }},
        {"kw_grund -0,5", "1997-01-15T08:00:00", [](UhrDaten& u) { u.grund_vk = 0, u.grund_nk = -5; },
         [](const UhrDaten& u) { EXPECT_FLOAT_EQ(u.kw_grund, -0.5f); }},
        {"kw_grund 2,5", "1997-01-15T08:00:00", [](UhrDaten& u) { u.grund_vk = 2, u.grund_nk = 5; },
         [](const UhrDaten& u) { EXPECT_FLOAT_EQ(u.kw_grund, 2.5f); }},
    };
    for (const PruefFall& f : faelle) {
        // The checks sit in the lambdas of the table, so a failure would otherwise not tell which
        // row it came from.
        SCOPED_TRACE(f.name);
        hilfe::neu_starten(f.at);
        // A valid switch-over date and a valid month for the manual setting, so that the row alone
        // decides what gets corrected. The row has to come after these lines to be able to
        // overwrite them.
        uhr_daten.swtag = 30, uhr_daten.swmon = 3, uhr_daten.swjahr = 1997;
        uhr_daten.monstellen = 5;
        f.gelesen(uhr_daten);
        werte_pruefen();
        f.pruefen(uhr_daten);
    }
}

TEST(WertePruefen, AnfangswerteNachDemJahr) {
    hilfe::neu_starten("1995-12-31T08:00:00");
    // Without a file the summer month follows from the year of the run: September up to 1995,
    // October from 1996.
    EXPECT_EQ(uhr_daten.so_ende, 9);
    hilfe::neu_starten("1996-01-01T08:00:00");
    EXPECT_EQ(uhr_daten.so_ende, 10);
    EXPECT_EQ(uhr_daten.monintervall, 1);
    EXPECT_EQ(uhr_daten.sync_std, 12);
    // 0 isn't a month. It stands until werte_pruefen replaces it with the month after the last
    // run.
    EXPECT_EQ(uhr_daten.monstellen, 0);
}

// ---- writing -----------------------------------------------------------------------

TEST_F(UhrDatenTest, SpeichernSchreibtFuenfzehnZeilenMitCrLf) {
    const std::array<int, 23>& w = muster_werte;
    // The time, date and weekday of the current run go into the first three lines; the next start
    // reads them as the last run.
    zeit.ti_hour = 8, zeit.ti_min = 5, zeit.ti_sec = 9;
    tag = hilfe::datum(15, 1, 1997);
    wochentag = 3;
    UhrDaten& u = uhr_daten;
    u.swtag = 30, u.swmon = 3, u.swjahr = 1997, u.swkenn = 2, u.so_ende = 10, u.sw_automatik = 1;
    u.monintervall = 3, u.monstellen = 4, u.manuell = 1, u.grund_vk = -12, u.grund_nk = -5, u.kw_zus = -300;
    u.sync = 1, u.sync_std = 13, u.sync_min = 30, u.ohneanz = -1;
    // The last-run fields are not written: zeit and tag are.
    u.gesternstd = 99, u.gesterntag = 99, u.gesternwt = 6;

    EXPECT_EQ(dat_text(), muster_datei);
    ASSERT_EQ(speichern(), Abbruch::keiner);
    EXPECT_EQ(dir.lesen("TAKTBOOT.DAT"), muster_datei);

    // Read back by the next start.
    uhr_daten = UhrDaten{};
    ASSERT_EQ(einlesen(), Abbruch::keiner);
    EXPECT_EQ(werte(uhr_daten), w);
}

TEST_F(UhrDatenTest, SpeichernErsetztEineLaengereDatei) {
    // More than twice as long as the new text: any part left standing behind it would show in the
    // comparison.
    dir.schreiben("TAKTBOOT.DAT", muster_datei + muster_datei + "Rest");
    ASSERT_EQ(speichern(), Abbruch::keiner);
    EXPECT_EQ(dir.lesen("TAKTBOOT.DAT"), dat_text());
}

// ---- first run ---------------------------------------------------------------------

TEST_F(UhrDatenTest, ErsterLaufFensterDateiUndTaste) {
    // dat_anlegen waits for a key below its text, so the key has to be queued before the call.
    dos::sim::type_keys("x");
    EXPECT_EQ(dat_anlegen(), Abbruch::keiner);

    // ypos is 1: the frame occupies rows 2..13, columns 1..79.
    EXPECT_EQ(ypos, 1);
    // Row, first column, last column. The 77 dashes and two corners end in column 79, and the
    // blank at the end proves that column 80 is untouched.
    EXPECT_EQ(hilfe::text(2, 1, 80), U"┌" + std::u32string(77, U'─') + U"┐ ");
    EXPECT_EQ(hilfe::text(3, 1, 80), U"│" + std::u32string(77, U' ') + U"│ ");
    EXPECT_EQ(hilfe::text(13, 1, 80), U"└" + std::u32string(77, U'─') + U"┘ ");
    EXPECT_EQ(hilfe::text(4, 1, 3), U"│  ");
    EXPECT_EQ(hilfe::text(4, 4, 57), U"Willkommen zum Programm TAKTWART.EXE (Direkt-Version).");
    // The length depends on the temporary path, so the last column is computed: text from column 4
    // ends in column 3 plus its length.
    const std::u32string erzeugt = hilfe::u32("Die Datei " + befehl + " wurde erzeugt, ");
    EXPECT_EQ(hilfe::text(6, 4, 3 + static_cast<int>(erzeugt.size())), erzeugt);
    EXPECT_EQ(hilfe::text(7, 4, 76), U"und die aktuellen Daten darin abgespeichert. Zur einwandfreien Funktion  ");
    EXPECT_EQ(hilfe::text(8, 4, 69), U"darf diese Datei nicht verändert werden! Notfalls ist die Datei zu");
    EXPECT_EQ(hilfe::text(9, 4, 69), U"löschen, damit die Standardwerte wieder hergestellt werden können.");
    EXPECT_EQ(hilfe::text(11, 4, 16), U"--- Taste ---");
    EXPECT_EQ(hilfe::text(15, 1, 80),
              U"Hinweis: vgl. /? bzw. /ini zur gemeinsamen DAT-Datei." + std::u32string(27, U' '));

    // Light green on cyan inside the box, nothing in column 80 or below it.
    for (int y : {2, 7, 13}) {
        // Attribute byte in hexadecimal: 3 is the cyan background, A the light green text. 07 is
        // the normal grey on black.
        EXPECT_EQ(hilfe::attr(1, y), "3A") << y;
        EXPECT_EQ(hilfe::attr(40, y), "3A") << y;
        EXPECT_EQ(hilfe::attr(79, y), "3A") << y;
        EXPECT_EQ(hilfe::attr(80, y), "07") << y;
    }
    EXPECT_EQ(hilfe::attr(1, 14), "07");

    // Only the line under the box goes through standard output; the box itself is on the screen
    // but not in this text.
    EXPECT_EQ(dos::sim::take_stdout(), "\nHinweis: vgl. /? bzw. /ini zur gemeinsamen DAT-Datei.\n");
    EXPECT_TRUE(dos::input_ended());  // the key was taken

    // The file: initial values, the time and date of the run, weekday 0, the
    // next switch-over determined and the automatic stored as off.
    const std::string erwartet =
        "Zeit                8 0 0 \r\n"
        "Datum               15 1 1997 \r\n"
        "Wochentag           0 \r\n"
        "Umstelltag          30 3 1997 \r\n"
        "sw-Kennung          2 \r\n"
        "Sommermonat         10 \r\n"
        "Automatik.ein/aus   0 \r\n"
        "Manuell-Intervall   1 \r\n"
        "Manuell-Monat       0 \r\n"
        "Manuell.ein/aus     0 \r\n"
        "Grundwert           0 0 \r\n"
        "Zusatzwert          0 \r\n"
        "Abweichung.ein/aus  0 \r\n"
        "Ref.Stunde/Minute   12 0 \r\n"
        "Ohne.Anzeige        0 \r\n";
    // The switch-over is worked out although the automatic ends up as 0: state 2 with 30.3.1997 is
    // what a run on 15.1.1997 yields. Manuell-Monat is still 0 in the file.
    EXPECT_EQ(dir.lesen("TAKTBOOT.DAT"), erwartet);
    struct stat st;
    ASSERT_EQ(::stat(befehl.c_str(), &st), 0);
    // The mask removes the file type and leaves the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0664u);  // the one mode of every new file

    uhr_daten = UhrDaten{};
    ASSERT_EQ(einlesen(), Abbruch::keiner);
    werte_pruefen();
    // The stored 0 is repaired at the next start: last run in January, so February.
    EXPECT_EQ(uhr_daten.monstellen, 2);
    EXPECT_EQ(uhr_daten.swkenn, 2);
    EXPECT_EQ(uhr_daten.sw_automatik, 0);
}

TEST_F(UhrDatenTest, ErsterLaufImDezember) {
    hilfe::neu_starten("1997-12-10T08:00:00");
    // The box needs the twelve rows after ypos. From row 20 they would end below the screen, so it
    // has to move up: ypos becomes 12 and the frame takes rows 13 to 24.
    dos::gotoxy(1, 20);  // no room below: the screen scrolls
    EXPECT_EQ(dat_anlegen(), Abbruch::keiner);
    EXPECT_EQ(ypos, 12);
    // Rows 13..24, moved up two rows by the Hinweis line under it.
    EXPECT_EQ(hilfe::text(11, 1, 1), U"┌");
    EXPECT_EQ(hilfe::text(22, 1, 1), U"└");
    EXPECT_EQ(hilfe::text(24, 1, 8), U"Hinweis:");
    uhr_daten = UhrDaten{};
    ASSERT_EQ(einlesen(), Abbruch::keiner);
    werte_pruefen();
    // The month after December wraps to 1.
    EXPECT_EQ(uhr_daten.monstellen, 1);
    EXPECT_EQ(uhr_daten.swkenn, 2);
    // In December the spring switch-over of the same year is over, so the next one lies in 1998.
    EXPECT_EQ(uhr_daten.swtag, 29);
    EXPECT_EQ(uhr_daten.swjahr, 1998);
}

// ---- exit paths --------------------------------------------------------------------

// In a dying child: run as an unprivileged user where we are root, so that the
// file permissions count.
void ohne_vorrechte() {
    if (::geteuid() == 0) {
        // The group has to go first, because after setuid the process may no longer change it. If
        // either call fails, the child ends with 77, which can't be taken for the expected 9.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(77);
    }
}

TEST_F(UhrDatenTest, FehlendeDateiIstOeffnungsfehler) {
    // EXPECT_EXIT looks at standard error only, while the message goes to standard output. The
    // child therefore redirects it before the call.
    EXPECT_EXIT(
        {
            hilfe::stdout_auf_stderr();
            oder_abbrechen(einlesen());
        },
        ::testing::ExitedWithCode(9), woertlich("\nFehler beim Öffnen der Datei " + befehl + "."));
}

TEST_F(UhrDatenTest, KeineGewoehnlicheDateiIstOeffnungsfehler) {
    // None of them may hang the start: a pipe without writer, a device without end.
    const struct {
        const char* name;
        std::function<int(const std::string&)> anlegen;
    } faelle[] = {
        {"Verzeichnis", [](const std::string& p) { return ::mkdir(p.c_str(), 0700); }},
        {"Pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600); }},
        {"Geraet", [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()); }},
        {"Socket", socket_anlegen},
    };
    for (const auto& f : faelle) {
        befehl = dir.datei(std::string(f.name) + ".DAT");
        ASSERT_EQ(f.anlegen(befehl), 0) << f.name;
        EXPECT_EXIT(
            {
                hilfe::stdout_auf_stderr();
                oder_abbrechen(einlesen());
            },
            ::testing::ExitedWithCode(9),
            woertlich("Fehler beim Öffnen der Datei " + befehl + ".\nDas ist keine gewöhnliche Datei."))
            << f.name;
    }
    befehl = dir.datei("Verzeichnis.DAT");
    EXPECT_EXIT(oder_abbrechen(speichern()), ::testing::ExitedWithCode(9), "");
}

TEST_F(UhrDatenTest, ZuGrosseZahlIstManipuliert) {
    // 70000 doesn't fit 16 bits. The file can be opened, so the message speaks of tampering and
    // not of opening.
    dir.schreiben("TAKTBOOT.DAT", "Zeit 8 0 70000\r\n");
    EXPECT_EXIT(
        {
            hilfe::stdout_auf_stderr();
            oder_abbrechen(einlesen());
        },
        ::testing::ExitedWithCode(9), woertlich("\nDie Datei " + befehl + " wurde manipuliert, bitte überprüfen.\n"));
}

TEST_F(UhrDatenTest, Monat13GiltBeimTagezaehlenAlsManipuliert) {
    dir.schreiben("TAKTBOOT.DAT", "Zeit 8 0 0\r\nDatum 1 13 1996\r\n");
    ASSERT_EQ(einlesen(), Abbruch::keiner);  // read as it stands
    werte_pruefen();
    // werte_pruefen leaves the month of the last run as it is. The day count is the place that
    // refuses it, since there is no month 13 to count.
    EXPECT_EQ(uhr_daten.gesternmon, 13);
    EXPECT_EXIT(
        {
            hilfe::stdout_auf_stderr();
            oder_abbrechen(tagesdifferenz(uhr_daten.gesterntag, uhr_daten.gesternmon, uhr_daten.gesternjahr));
        },
        ::testing::ExitedWithCode(9), woertlich("wurde manipuliert, bitte überprüfen."));
}

TEST_F(UhrDatenTest, SchreibgeschuetzteDateiIstOeffnungsfehler) {
    // The child runs as another user and needs access to the directory. With write permission
    // there it could even replace the file, so the test shows that its read-only mode is respected
    // all the same.
    ASSERT_EQ(::chmod(dir.pfad().c_str(), 0777), 0);  // only the file's own protection stops us
    dir.schreiben("TAKTBOOT.DAT", muster_datei);
    ASSERT_EQ(::chmod(befehl.c_str(), 0444), 0);
    EXPECT_EXIT(
        {
            ohne_vorrechte();
            hilfe::stdout_auf_stderr();
            oder_abbrechen(speichern());
        },
        ::testing::ExitedWithCode(9), woertlich("Fehler beim Öffnen der Datei " + befehl + "."));
    // The first run reports the same error. The key is queued in the child, so a wait for it can't
    // hang the test.
    EXPECT_EXIT(
        {
            ohne_vorrechte();
            hilfe::stdout_auf_stderr();
            dos::sim::type_keys("x");
            oder_abbrechen(dat_anlegen());
        },
        ::testing::ExitedWithCode(9), woertlich("Fehler beim Öffnen der Datei " + befehl + "."));
    // Read by the parent: neither child has changed the file.
    EXPECT_EQ(dir.lesen("TAKTBOOT.DAT"), muster_datei);
}

TEST_F(UhrDatenTest, FehlendesVerzeichnisBeimSpeichern) {
    befehl = dir.datei("fehlt/TAKTBOOT.DAT");
    EXPECT_EXIT(oder_abbrechen(speichern()), ::testing::ExitedWithCode(9), "");
}

TEST_F(UhrDatenTest, VerweigertesStellenDerUhr) {
    dos::sim::set_clock_denied(true);
    // This refused call provides the reason that clock_error() returns below. The child is a copy
    // of the process and inherits it.
    ASSERT_NE(dos::settime(&zeit), 0);
    const std::string grund = dos::cp437_to_utf8(dos::clock_error());
    // An empty reason would leave only two line feeds to look for, and the check would say little.
    ASSERT_FALSE(grund.empty());
    EXPECT_EXIT(
        {
            hilfe::stdout_auf_stderr();
            uhr_stellen_fehler();
        },
        ::testing::ExitedWithCode(9), woertlich("\n" + grund + "\n"));
}

// A save that cannot be made says why to its caller, which ends the run with
// the message that belongs to it; the file stays as it was.
TEST_F(UhrDatenTest, SpeichernNenntDenGrund) {
    const struct {
        const char* name;
        // Prepares the directory. The last row changes befehl instead, so that the path leads into
        // a directory that doesn't exist.
        std::function<void(hilfe::Verzeichnis&)> anlegen;
        Abbruch abbruch;
    } faelle[] = {
        {"gut", [](hilfe::Verzeichnis& d) { d.schreiben("TAKTBOOT.DAT", muster_datei); }, Abbruch::keiner},
        {"manipuliert", [](hilfe::Verzeichnis& d) { d.schreiben("TAKTBOOT.DAT", "Zeit 8 0 70000\r\n"); },
         Abbruch::manipuliert},
        {"Verzeichnis statt Datei", [](hilfe::Verzeichnis& d) { ::mkdir(d.datei("TAKTBOOT.DAT").c_str(), 0700); },
         Abbruch::lesefehler},
        {"Verzeichnis fehlt", [](hilfe::Verzeichnis& d) { befehl = d.datei("fehlt/TAKTBOOT.DAT"); },
         Abbruch::schreibfehler},
    };
    for (const auto& f : faelle) {
        // A new directory for each row, so nothing left by the one before can influence the
        // result.
        hilfe::Verzeichnis d;
        // Must stand before anlegen, which may replace it.
        befehl = d.datei("TAKTBOOT.DAT");
        f.anlegen(d);
        // Saving looks at the existing file first: damaged content or a directory is reported as
        // such, and the damaged file isn't simply overwritten.
        EXPECT_EQ(speichern(), f.abbruch) << f.name;
        // The prepared save has to give the same reasons as the direct one. speichern_verwerfen
        // then drops what was prepared, and it may also be called after a failed preparation.
        EXPECT_EQ(speichern_vorbereiten(), f.abbruch) << f.name;
        speichern_verwerfen();
    }
}

TEST_F(UhrDatenTest, KorrekturNachFremdemLaufWirdNichtVorbereitet) {
    dir.schreiben("TAKTBOOT.DAT", muster_datei);
    // From here on the program knows the last run as 8:05:09.
    ASSERT_EQ(einlesen(), Abbruch::keiner);
    werte_pruefen();
    // Another program corrects meanwhile: its run is the file's last run now.
    dir.schreiben("TAKTBOOT.DAT", "Zeit 9 0 0 \r\n" + muster_datei.substr(muster_datei.find("Datum")));
    // With true the last run in the file is compared with the one read before: 9:00:00 against
    // 8:05:09. Going on would apply a correction for a span that the other program has already
    // corrected.
    EXPECT_EQ(speichern_vorbereiten(true), Abbruch::geaendert);
    EXPECT_EXIT(
        {
            hilfe::stdout_auf_stderr();
            oder_abbrechen(speichern_vorbereiten(true));
        },
        ::testing::ExitedWithCode(9), woertlich("wurde inzwischen von einem anderen Programm geändert."));
    // The other program's file is left standing; the refusal comes before anything is written to
    // it.
    EXPECT_EQ(dir.lesen("TAKTBOOT.DAT").substr(0, 10), "Zeit 9 0 0");
}

}  // namespace

// The daily drift correction at boot: days since the last run, report window,
// summer/winter step, base value x days + extra value, the clock set with its
// date, save and pause. Both programs build this module; they differ only in
// programm() and in the date dialog they pass.
#include "core/lauf/automatik.h"

#include "core/kalender.h"
#include "core/korrektur.h"
#include "core/lauf/journal.h"
#include "core/lauf/lauf.h"
#include "core/lauf/stellen.h"
#include "core/lauf/umstellen.h"
#include "core/lauf/zeittext.h"
#include "core/programm.h"
#include "core/sowi.h"
#include "core/uhr_daten.h"
#include "lib/fenster.h"
#include "platform/cp437.h"
#include "platform/dos.h"

namespace {

// The report window's head, up to where the switch message goes; fails with
// the weekday's day count, before the window is drawn. The old time is the
// reading the correction is worked out from.
Abbruch bericht_kopf(int dt) {
    UhrDaten& u = uhr_daten;
    ypos = fenster_platz(11);
    const Abbruch abbruch = tag_kennung(u.gesternjahr, u.gesternmon, u.gesterntag, u.gesternwt);
    if (abbruch != Abbruch::keiner) return abbruch;
    fenster(1, ypos + 1, 80, ypos + 10, dos::WHITE, wochentag, 1);
    flinie_w(1, 80, ypos + 3, dos::WHITE, wochentag, 3);
    xpos = 5;
    dos::gotoxy(4, ypos + 2);
    logo1();

    dos::gotoxy(5, ypos + 4);
    dos::cputs("Heute ist ");
    wtanzeige();
    dos::cprintf("%s, der %d.", msg, tag.da_day);
    monat(tag.da_mon);
    dos::cprintf("%s%d", msg, tag.da_year);

    dos::gotoxy(5, ypos + 6);
    if (dt == 0) {
        dos::cputs("Der Computer wurde heute schon einmal um ");
        zeitanzeigeot(u.gesternstd, u.gesternmin, u.gesternsec);
        dos::cputs("Uhr eingeschaltet.");
        beenden = 1;
        return Abbruch::keiner;
    }
    if (dt > 1) {
        dos::cputs("Der Computer wurde");
        if (dt - 1 == 1)
            dos::cputs(" 1 Tag nicht benutzt.");
        else
            dos::cprintf(" %d Tage nicht benutzt.", dt - 1);
    }
    dos::gotoxy(5, ypos + 8);
    dos::cputs("alte Systemzeit:     ");
    zeitanzeigeot(zeit.ti_hour, zeit.ti_min, zeit.ti_sec);
    dos::gotoxy(5, ypos + 9);
    return Abbruch::keiner;
}

// "1.3.2027" for the journal.
std::string datum_text(const dos::date& d) {
    return std::to_string(d.da_day) + "." + std::to_string(d.da_mon) + "." + std::to_string(d.da_year);
}

std::string hardware_warnung;  // shown under the report, or after the banner

bool gleicher_tag(const dos::date& a, const dos::date& b) {
    return a.da_day == b.da_day && a.da_mon == b.da_mon && a.da_year == b.da_year;
}

// The correction itself, once the report has shown that one is due.
Ergebnis<Lauf> korrigieren(const Korrektur& k, const Uhrstand& lesung, bool bericht, Datumsdialog datum_eingeben) {
    UhrDaten& u = uhr_daten;
    umstellung_setzen(u, k.umstellung);
    if (!automatik_still) sowi_meldung(k.stunde);

    if ((u.grund_vk < 0 && u.grund_nk > 0) || (u.grund_vk > 0 && u.grund_nk < 0)) {
        dos::gotoxy(xpos, ypos + 9);
        dos::cputs("Parameter grund_vk/grund_nk stimmt nicht.");
        journal_zeile("Parameter grund_vk/grund_nk stimmt nicht.");
        dos::getch();
        if (programm() == Programm::direkt) dos::gotoxy(1, ypos + 10);
        return {Lauf::fertig, Abbruch::parameter};
    }

    // The save is written whole before the clock is set: the day counted
    // (the reading's, with the corrected time kept within it) as the last
    // run, and the switch state. After the clock only the rename follows, so
    // that no run can set the clock without its day being done.
    zeit = k.gezaehlt.zeit;
    tag = k.gezaehlt.datum;
    const Abbruch vorbereitet = speichern_vorbereiten(true);
    if (vorbereitet == Abbruch::schreibfehler && bericht) dos::gotoxy(1, ypos + 10);
    if (vorbereitet != Abbruch::keiner) return {Lauf::fertig, vorbereitet};
    // Date and time together, the date from the calendar: the clock is never
    // a day off, whatever the user answers later.
    if (dos::moveclock(k.verschiebung) != 0) {
        if (bericht) dos::gotoxy(1, ypos + 10);
        return {Lauf::fertig, Abbruch::uhr};
    }
    const std::string hardware = dos::clock_warning();
    if (const Abbruch a = speichern(); a != Abbruch::keiner) return {Lauf::fertig, a};
    protokoll_lauf(lesung, k);

    // From here the run goes on with the clock as it is now.
    tag = k.neu.datum;
    zeit = k.neu.zeit;
    if (k.tagueb != 0 && wochentag >= 1 && wochentag <= 7)
        wochentag = static_cast<int16_t>(wochentag_von(tag.da_year, tag.da_mon, tag.da_day));

    if (bericht) {
        dos::gotoxy(xpos + 35, ypos + 8);
        dos::cputs("korrigierte Systemzeit:     ");
        anzeigeot();
    }
    if (k.tagueb != 0) journal_zusatz("Datum auf den " + datum_text(k.neu.datum) + " gestellt");
    // The system clock is set and the day is done; a hardware clock that
    // refused is the administrator's to see.
    if (!hardware.empty()) {
        journal_warnung(hardware + " Die Systemzeit ist gestellt, der Lauf gespeichert.");
        hardware_warnung = hardware;
    }

    // Where the new day may not exist in the month as the old date counted
    // it (past the 28th, or before the 1st), the date is confirmed by hand;
    // nobody answering keeps the calendar's date, which is set already.
    const int alter_tag = lesung.datum.da_day + k.tagueb;
    if (k.tagueb != 0 && (alter_tag < 1 || alter_tag > 28) && !automatik_still) {
        if (datum_eingeben() == -1) {
            journal_zusatz("das Datum ist im Einstellprogramm zu bestätigen"_cp437);
            journal_korrektur(k);
            return {Lauf::datum_eingeben};
        }
        // A date typed that differs from the calendar's is the user's: the
        // dialog has set it, and the run is saved with it.
        if (!gleicher_tag(tag, k.neu.datum)) {
            if (const Abbruch a = speichern(); a != Abbruch::keiner) return {Lauf::fertig, a};
            journal_zusatz("Datum von Hand auf den " + datum_text(tag) + " gestellt");
        } else {
            speichern_verwerfen();
        }
    }

    return {Lauf::fertig};
}

}  // namespace

Ergebnis<Lauf> automatik(int lm, int lt, int lj, Datumsdialog datum_eingeben) {
    UhrDaten& u = uhr_daten;
    beenden = 0;
    const bool bericht = u.ohneanz >= 0 && !automatik_still;
    // With the report the clock is read for "alte Systemzeit"; the days are
    // counted up to that reading, date and time as one moment.
    if (bericht) uhr_lesen(tag, zeit);
    const Uhrstand lesung{tag, zeit};

    const Ergebnis<Korrektur> gerechnet = korrektur_rechnen({lt, lm, lj}, lesung, korrekturwerte(u), umstellung_von(u));
    if (gerechnet.abbruch != Abbruch::keiner) return {Lauf::fertig, gerechnet.abbruch};
    const Korrektur& k = gerechnet.wert;
    const int dt = k.tage;
    if (bericht) {
        const Abbruch abbruch = bericht_kopf(dt);
        if (abbruch != Abbruch::keiner) return {Lauf::fertig, abbruch};
    }
    if (beenden == 0) {
        const Ergebnis<Lauf> lauf = korrigieren(k, lesung, bericht, datum_eingeben);
        if (lauf.abbruch != Abbruch::keiner || lauf.wert != Lauf::fertig) return lauf;
    }
    journal_korrektur(k);

    if (bericht) {
        dos::gotoxy(1, ypos + 11);
        if (!hardware_warnung.empty()) dos::printf("%s\n", hardware_warnung.c_str());
        if (u.ohneanz >= 1 && u.ohneanz <= 4) dos::delay(static_cast<unsigned>(u.ohneanz) * 1000);
    } else if (!automatik_still) {
        dos::puts_stdout(logo_text);
        dos::puts_stdout("\n");
        if (!hardware_warnung.empty()) dos::printf("%s\n", hardware_warnung.c_str());
    }
    return {Lauf::fertig};
}

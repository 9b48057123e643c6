// The drift panel: how far the clock drifts per hour, at most in a day and
// now, measured from the reference time at which it was last set; and "Sync",
// which moves the clock by the current deviation and makes noon the reference.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/kalender.h"
#include "core/korrektur.h"
#include "core/lauf/stellen.h"
#include "core/programm.h"
#include "core/protokoll.h"
#include "core/uhr_daten.h"
#include "lib/ein_aus.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "taktwart/layout.h"
#include "taktwart/ober2.h"

namespace {

float zeitdrift = 0.0f;  // current deviation in seconds, from synchron

// "%4.2f", without the minus sign of a value that shows as zero.
void zahl_text(char* ziel, std::size_t groesse, float wert) {
    std::snprintf(ziel, groesse, "%4.2f", static_cast<double>(wert));
    char* minus = std::strchr(ziel, '-');
    if (minus != nullptr && std::strspn(minus + 1, "0.") == std::strlen(minus + 1))
        std::memmove(minus, minus + 1, std::strlen(minus));
}

// The figures are kept as floats, but each is worked out in full precision and
// rounded only when it is stored: rounding every step to float would move a
// hundredth across its boundary ("0.06" for 0.055) and let the cut of the
// shift's hundredths round up instead.
float abweichung_pro_tag() { return static_cast<float>(grund_sekunden(korrekturwerte(uhr_daten))); }

}  // namespace

void synchronbild() {
    setbuttonstyle(dos::LIGHTBLUE, dos::DARKGRAY, dos::WHITE);
    button_ot(layout::drift_tafel, 0);
    setbuttonstyle(dos::LIGHTGRAY, dos::DARKGRAY, dos::WHITE);

    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 0);
    dos::setcolor(dos::DARKGRAY);
    outtextxy(layout::drift_referenz_text, "Referenzzeit:");
    outtextxy(layout::drift_abweichung_text, "Abweichung");
    outtextxy(layout::drift_sekunden_text, "Sekunden");
    outtextxy(layout::drift_max_text, "Maximal pro Tag");
    outtextxy(layout::drift_stunde_text, "pro Stunde");
    outtextxy(layout::drift_richtung_text, "d.h. die Uhr geht ");

    elemente_zeichnen(bei_sync);  // its help button and "Sync"

    dos::setcolor(dos::YELLOW);
    outtextxy(layout::drift_richtung, (uhr_daten.grund_vk < 0 || uhr_daten.grund_nk < 0) ? "vor" : "nach");
    dos::setcolor(dos::RED);
    outtextxy(layout::drift_jetzt_text, "aktuelle Abweichung");
    dos::setcolor(dos::DARKGRAY);
    synchron();
}

void synchron() {
    int16_t mx = 0, my = 0;
    mouse_pos(mx, my);
    const bool maus_aus = in(layout::drift_werte, mx, my);
    if (maus_aus) mouse_hide();

    dos::textsettingstype stil;
    dos::gettextsettings(&stil);
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 0);
    char text[24];

    dos::setcolor(dos::LIGHTBLUE);
    outtextxy(layout::drift_referenz, "██:██"_cp437);
    dos::setcolor(dos::DARKGRAY);
    std::snprintf(text, sizeof text, uhr_daten.sync_min < 10 ? "%2d:0%d" : "%2d:%2d", uhr_daten.sync_std,
                  uhr_daten.sync_min);
    outtextxy(layout::drift_referenz, text);

    const float abweichung_tag = abweichung_pro_tag();
    // The reference counts by its hour: 12 hours on either side of noon are
    // the least a day can drift away from it.
    const float abweichung_max =
        static_cast<float>(static_cast<double>(abweichung_tag) * (12 + std::abs(uhr_daten.sync_std - 12)) / 24.0);
    const float abw_stunde = static_cast<float>(-static_cast<double>(abweichung_tag) / 24.0);

    zahl_text(text, sizeof text, std::fabs(abweichung_max));
    display(layout::drift_max_feld, text);
    zahl_text(text, sizeof text, abw_stunde);
    display(layout::drift_stunde_feld, text);

    dos::setcolor(dos::LIGHTBLUE);
    outtextxy(layout::drift_richtung, "████"_cp437);
    dos::setcolor(dos::YELLOW);
    outtextxy(layout::drift_richtung, abweichung_tag < 0 ? "vor" : "nach");
    dos::setcolor(dos::DARKGRAY);

    dos::gettime(&zeit);
    const int minuten = 60 * (zeit.ti_hour - uhr_daten.sync_std) + (zeit.ti_min - uhr_daten.sync_min);
    const int16_t zeitabw = static_cast<int16_t>(-std::abs(minuten));
    zeitdrift = static_cast<float>(zeitabw * static_cast<double>(abweichung_tag) / 1440.0);
    zahl_text(text, sizeof text, zeitdrift);
    display(layout::drift_jetzt_feld, text);

    dos::settextstyle(stil.font, stil.direction, stil.charsize);
    if (maus_aus) mouse_show();
}

int16_t synchronstart() {
    // Whole seconds and hundredths of the shift, both cut toward zero.
    const int16_t vk = static_cast<int16_t>(zeitdrift);
    const int16_t nk = static_cast<int16_t>((static_cast<double>(zeitdrift) - vk) * 100.0);

    dos::date d;
    uhr_lesen(d, zeit);
    // The shift crosses midnight when the time of day cannot take it.
    const int64_t verschiebung = int64_t{vk} * 100 + nk;
    const Uhrstand neu = uhrstand(hundertstel(Uhrstand{d, zeit}) + verschiebung);
    const bool tagwechsel = neu.datum.da_day != d.da_day;
    // Date and time in one step: the clock is never a day off.
    if (zeit_verschieben(verschiebung, Anlass::sync) != 0) {
        dos::gettime(&zeit);
        stellfehler_anzeigen();
        return -1;
    }
    zeit = neu.zeit;
    zeitanzeige();

    if (tagwechsel) {
        // Over midnight: the user confirms the new day's date, or enters
        // another, which is then set.
        datum_panel();
        tast_puffer_leer();
        dos::date jetzt;
        dos::getdate(&jetzt);
        if (neuesdatum() == 0 &&
            (tag.da_day != jetzt.da_day || tag.da_mon != jetzt.da_mon || tag.da_year != jetzt.da_year)) {
            if (datum_stellen(&tag) != 0) {
                dos::getdate(&tag);
                flaeche_loeschen(layout::datum_tafel);
                stellfehler_anzeigen();
            } else {
                flaeche_loeschen(layout::datum_tafel);
                tagdatum_anzeigen(layout::datum_feld);
            }
        } else {
            dos::getdate(&tag);
            flaeche_loeschen(layout::datum_tafel);
            tagdatum_anzeigen(layout::datum_feld);
        }
    }

    uhr_daten.sync_std = 12;
    uhr_daten.sync_min = 0;
    synchron();
    return 0;
}

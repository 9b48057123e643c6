// Hover help: the idle loop of the settings screen. It keeps the clocks
// running, hides the pointer over the analog clock and shows the help text of
// the control under the pointer (its row in the table of controls, klick.cpp)
// until a mouse button is pressed.
#include "core/programm.h"
#include "lib/maus.h"
#include "lib/schalter.h"
#include "platform/graphics.h"
#include "taktwart/layout.h"
#include "taktwart/ober2.h"

namespace {

// The first control under the pointer, whether it is on the screen or not.
const Bedienelement* element_bei(int px, int py) {
    for (const Bedienelement& e : bedienelemente()) {
        if (in(zeigerfeld(e), px, py)) return &e;
    }
    return nullptr;
}

void hilfe_zeigen(const Bedienelement& e) {
    const Hilfe& h = *e.hilfe;
    dos::setcolor(dos::DARKGRAY);
    if (h.laecheln) smile();
    for (const Hilfezeile& z : h.zeilen) {
        if (z.text == nullptr) break;
        dos::setcolor(z.farbe);
        outtextxy(z.ort, z.text);
    }
    if (e.hinweis.text != nullptr) {
        dos::setcolor(e.hinweis.farbe);
        outtextxy(e.hinweis.ort, e.hinweis.text);
    }
    dos::setcolor(dos::DARKGRAY);
}

}  // namespace

// Redraws the empty area only. infoleer, textnr and the pointer are left to the caller, which must
// keep them in step with the screen.
void hilfe_loeschen() { display_ot(layout::hilfe_leer); }

void smile() {
    const Punkt& gesicht = layout::laecheln_mitte;
    const int auge = layout::laecheln_auge_radius;
    dos::setcolor(dos::RED);
    dos::setfillstyle(dos::SOLID_FILL, dos::RED);
    dos::fillellipse(gesicht.x, gesicht.y, layout::laecheln_radius, layout::laecheln_radius);
    dos::settextstyle(dos::DEFAULT_FONT, dos::HORIZ_DIR, 1);
    dos::setfillstyle(dos::SOLID_FILL, dos::WHITE);
    dos::fillellipse(layout::laecheln_auge_links.x, layout::laecheln_auge_links.y, auge, auge);
    dos::fillellipse(layout::laecheln_auge_rechts.x, layout::laecheln_auge_rechts.y, auge, auge);
    dos::setcolor(dos::WHITE);
    dos::arc(gesicht.x, gesicht.y, layout::laecheln_mund_von, layout::laecheln_mund_bis, layout::laecheln_mund_radius);
    dos::arc(layout::laecheln_mund_2.x, layout::laecheln_mund_2.y, layout::laecheln_mund_von, layout::laecheln_mund_bis,
             layout::laecheln_mund_radius + 1);
    dos::setcolor(dos::RED);
}

void mausposition() {
    // Whether this call has hidden the pointer over the clock: one hide, however
    // long the pointer stays there, so one show brings it back.
    bool versteckt = false;
    dos::setcolor(dos::DARKGRAY);
    // Nothing here changes but by the pointer, the buttons and the clock's second.
    dos::polls_by_second(true);
    while (!mouse_leftb() && !mouse_rightb()) {
        zeitanzeige();
        mouse_pos(x, y);
        maus_taste = 0;

        if (in(layout::zifferblatt, x, y)) {
            if (!versteckt) {
                mouse_hide();
                versteckt = true;
            }
        } else if (versteckt) {
            mouse_show();
            versteckt = false;
        }

        const Bedienelement* e = element_bei(x, y);
        if (e) {
            if (!bedingung_gilt(e->bedingung)) {
                // a control that is not on the screen: the help area stays as it is
            } else if (infoleer == 0) {
                mouse_hide();
                hilfe_zeigen(*e);
                mouse_show();
                textnr = e->hilfe->nr;
                infoleer = 1;
            } else if (textnr != e->hilfe->nr) {
                // the old text goes now, the new one comes on the next pass
                mouse_hide();
                hilfe_loeschen();
                mouse_show();
                infoleer = 0;
            }
        } else if (infoleer == 1) {
            textnr = 0;
            mouse_hide();
            hilfe_loeschen();
            mouse_show();
            infoleer = 0;
        }
    }
    dos::polls_by_second(false);
    // A press over the clock: the click handler and its dialogs expect the
    // pointer shown.
    if (versteckt) mouse_show();
    dos::setcolor(dos::DARKGRAY);
    mouse_pos(x, y);
}

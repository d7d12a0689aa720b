#include "help/ui/tekstin_sovitus.h"

#include "platform/richtext_view.h"
#include "platform/twips.h"

#include <algorithm>

namespace help {

using platform::RichDocument;

void Sovita_teksti(platform::RichTextView& Kontrolli, const QString& Uusi_teksti) {
    RichDocument& d = Kontrolli.document();
    qsizetype a = 0, b = Uusi_teksti.size();
    while (a < b && Uusi_teksti[a] == u' ')
        ++a;
    while (b > a && Uusi_teksti[b - 1] == u' ')
        --b;
    const QString teksti = Uusi_teksti.mid(a, b - a);
    QString häntä = teksti.right(10);
    häntä.remove(u'\r');
    häntä.remove(u'\n');
    d.setText(teksti);
    // The last occurrence of the tail; a text shorter than the tail starts at 0.
    int osuma = d.find(häntä, 0, 16);
    while (osuma >= 0) {
        const int seuraava = d.find(häntä, osuma + 1, 16);
        if (seuraava < 0) {
            d.select(osuma, int(häntä.size()));
            break;
        }
        osuma = seuraava;
    }
    if (osuma < 0) d.setSelStart(d.length());
    const int id = d.fieldInsert(häntä);
    const int raja = platform::pixelsToTwips(Kontrolli.height() - Kontrolli.geometry().y());
    auto kohta = [&] { return std::min(Kontrolli.currentFieldBottom(), 32767); };
    int y = kohta();
    while (y > raja) {
        d.formatSelection = false;
        const double koko = d.fontSize() - 1;
        if (koko < Pienin_fonttikoko) {
            d.formatSelection = true;
            break;
        }
        d.setFontSize(koko);
        d.formatSelection = true;
        y = kohta();
    }
    if (d.hasField(id)) d.fieldDelete(id, false);
    d.setSelLength(0);
}

} // namespace help

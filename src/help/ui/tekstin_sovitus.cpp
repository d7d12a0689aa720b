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
    d.setText(Uusi_teksti.mid(a, b - a));
    // The tail is the end of the last line that holds text, read back from the
    // document: a tail cut from the typed text can span a line break, and
    // would then never be found.
    const QString teksti = d.text();
    auto katko = [](QChar c) { return c == u'\n' || c == u'\v'; };
    qsizetype loppu = teksti.size();
    while (loppu > 0 && katko(teksti[loppu - 1]))
        --loppu;
    qsizetype alku = loppu;
    while (alku > 0 && loppu - alku < 10 && !katko(teksti[alku - 1]))
        --alku;
    int id = 0;
    if (loppu > alku) {
        d.select(int(alku), int(loppu - alku));
        id = d.fieldInsert(d.selText());
    } else {
        d.setSelStart(d.length());
    }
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

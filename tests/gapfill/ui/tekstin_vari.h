#pragma once
// The colours of the gap text, read as the window's own code reads them.
#include "gapfill/lippuvahti.h"
#include "gapfill/ui/frmaukko.h"
#include "platform/richtext_document.h"
#include "platform/richtext_view.h"

#include <cstdint>
#include <utility>

namespace gapfill_tests {

// The text and background colours of the characters from p, the document's
// selection and mode left as they were; the window takes no notice of the
// selection this needs.
inline std::pair<std::uint32_t, std::uint32_t> Tekstin_väri(gapfill::ui::FrmAukko& w, int p,
                                                            int n = 1) {
    platform::RichDocument& d = w.TXa_näkymä().document();
    const bool tapa = d.formatSelection;
    const int alku = d.selStart();
    const int pituus = d.selLength();
    const gapfill::Lippuvahti oma(w.Malli().Ohjelmallinen_muutos, gapfill::Lippuvahti::Ennallaan);
    d.formatSelection = true;
    d.select(p, n);
    const std::pair<std::uint32_t, std::uint32_t> v(d.foreColor(), d.backColor());
    d.select(alku, pituus);
    d.formatSelection = tapa;
    return v;
}

} // namespace gapfill_tests

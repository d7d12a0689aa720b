// The window's listening: the bar's listen command opens the listen entries
// prepared for the active gap.
#include "gapfill/ui/frmaukko.h"
#include "platform/richtext_view.h"

namespace gapfill::ui {

void FrmAukko::ppKuuntelu() {
    malli_.Kuuntele_aktiivista_aukkoa();
    TXa_->setFocus();
}

} // namespace gapfill::ui

/*
 * Shows the status report and prints it. The constructor only builds the parts and draws the
 * frame; the layout waits for the first resize event, and a one-time flag in the shared help state
 * can make it skip a size change. Printing runs from Tulosta through the dialog, or its
 * replacement, to a list of page numbers that Tulosta_sivut paints in order. The setting read by
 * TulostusPainike governs both the button's look and the command itself.
 */
#include "help/ui/frmraportti.h"

#include "help/aputila.h"
#include "help/ikkunamitat.h"
#include "help/ikkunat.h"
#include "help/raportti.h"
#include "help/tekstipohjat.h"
#include "platform/kuvakontrollit.h"
#include "platform/messagebox.h"
#include "platform/print_file.h"
#include "platform/process.h"
#include "platform/richtext_view.h"
#include "startup/asetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>

namespace help::ui {

namespace {

using platform::twips;

// An empty function means the real print dialog is used.
Tulostusdialogi asetettu_dialogi;

// Fills the choices only when the dialog is accepted; on Cancel they keep the caller's values.
bool tulostusdialogi(QWidget* omistaja, QPrinter& tulostin, int sivuja, Tulostusvalinta& v) {
    QPrintDialog d(&tulostin, omistaja);
    d.setWindowTitle(QStringLiteral("Tulosta"));
    // The page range is offered, printing a selection is not. Printing to a
    // file stays: on this platform it is how a report becomes a PDF.
    d.setOption(QAbstractPrintDialog::PrintSelection, false);
    d.setOption(QAbstractPrintDialog::PrintPageRange, true);
    d.setOption(QAbstractPrintDialog::PrintToFile, true);
    d.setMinMax(1, sivuja);
    d.setFromTo(1, sivuja);
    // Preselects the page range, so the dialog opens with 1 to the last page filled in.
    tulostin.setPrintRange(QPrinter::PageRange);
    const int vastaus = d.exec();
    platform::continueEnd();
    if (vastaus != QDialog::Accepted) return false;
    // Qt gives 0 as the first page when no range is set, and then the whole report is taken. Of 5
    // pages, the range 2 to 3 gives 2 and 3, while choosing all pages gives 1 and 5.
    if (tulostin.printRange() == QPrinter::PageRange && tulostin.fromPage() > 0) {
        v.mistä = tulostin.fromPage();
        v.mihin = tulostin.toPage();
    } else {
        v.mistä = 1;
        v.mihin = sivuja;
    }
    v.kopiot = std::max(1, tulostin.copyCount());
    return true;
}

} // namespace

void Aseta_tulostusdialogi(Tulostusdialogi dialogi) {
    asetettu_dialogi = std::move(dialogi);
}

bool Näytä_tulostusdialogi(QWidget* omistaja, QPrinter& tulostin, int sivuja, Tulostusvalinta& v) {
    return asetettu_dialogi ? asetettu_dialogi(omistaja, tulostin, sivuja, v)
                            : tulostusdialogi(omistaja, tulostin, sivuja, v);
}

FrmRaportti::FrmRaportti(QWidget* parent)
    : Kehysikkuna(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmRaportti"));
    setWindowTitle(QStringLiteral("Tilanneraportti"));
    IM_TAUSTA = new platform::ImageBox(this);
    IM_TAUSTA->setObjectName(QStringLiteral("IM_TAUSTA"));
    IM_TAUSTA->Stretch = true;
    IM_TAUSTA->setGeometry(platform::twipsRect(0, 0, 7995, 8595));
    TXraportti = new platform::RichTextView(this);
    TXraportti->setObjectName(QStringLiteral("TXraportti"));
    TXraportti->setGeometry(platform::twipsRect(120, 120, 7335, 8295));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(platform::twipsRect(7560, 360, 255, 8055));
    im_poistu = new platform::PictureBox(this);
    im_poistu->setObjectName(QStringLiteral("im_poistu"));
    im_poistu->setGeometry(platform::twipsRect(180, 8700, 685, 535));
    im_poistu->setFocusPolicy(Qt::StrongFocus);
    Im_Tulosta = new platform::PictureBox(this);
    Im_Tulosta->setObjectName(QStringLiteral("Im_Tulosta"));
    Im_Tulosta->setGeometry(platform::twipsRect(1080, 8760, 685, 535));
    Aseta_kehyksen_osat(IM_TAUSTA, im_poistu, Im_Tulosta);

    platform::RichTextView& t = *TXraportti;
    Vain_näytettäväksi(t);
    t.events.linkClicked = [this](int laji, const QString& data) {
        Linkki_napsautettu(laji, data);
    };
    // Focus goes back to the exit button after each scroll, so the keyboard stays with it and not
    // with the scroll bar.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int arvo) {
        TXraportti->setScrollTop(arvo);
        im_poistu->setFocus();
    });
    NappiKello.Tick = [this] {
        TXraportti->show();
        NappiKello.setEnabled(false);
    };

    // Load.
    resize(platform::twipsRect(0, 0, 7980, 9465).size());
    IM_TAUSTA->setSizeTwips(Leveys(), IM_TAUSTA->Height());
    Piirrä_kehys();
}

FrmRaportti::~FrmRaportti() = default;

// Read from the settings at each call, so a changed setting counts from the next frame drawing or
// print command on.
bool FrmRaportti::TulostusPainike() {
    return startup::Ohjelma_asetukset().Tulostus == 1;
}

media::Kehyksen_napit FrmRaportti::Napit() const {
    media::Kehyksen_napit napit;
    napit.Tulosta =
        TulostusPainike() ? media::Napin_tila::Normaali : media::Napin_tila::Ei_piirretä;
    return napit;
}

void FrmRaportti::Aseta_koko(int leveys, int korkeus) {
    const QSize koko(leveys / twips, korkeus / twips);
    // A hidden window gets its size change at the showing, so the flag is
    // taken here: this change runs no layout, the showing does.
    const bool ohita = help::Avun_tila().Ohita_raportin_asettelu != 0;
    if (ohita) {
        help::Avun_tila().Ohita_raportin_asettelu = 0;
        asettelee_ = true;
    }
    // Fixing the size sets both the minimum and the maximum, which normally resizes the window as
    // well; the next line covers the case where the size still differs.
    setFixedSize(koko);
    if (size() != koko) resize(koko);
    // Only the skipping branch took the guard, so only it gives the guard back.
    if (ohita) asettelee_ = false;
}

void FrmRaportti::Asettele() {
    // Covers size changes that did not come through Aseta_koko. The flag is used up by one skipped
    // layout, so the next size change lays the window out again.
    if (help::Avun_tila().Ohita_raportin_asettelu != 0) {
        help::Avun_tila().Ohita_raportin_asettelu = 0;
        return;
    }
    if (asettelee_) return;
    asettelee_ = true;
    platform::RichTextView& t = *TXraportti;
    t.hide();
    NappiKello.setEnabled(false);
    NappiKello.setEnabled(true);
    VScroll1->move((Leveys() - 400) / twips, VScroll1->y());
    // A first zoom is worked out from the window's height and then fitted to the page width below;
    // only the final value reaches the text control.
    int zoomi = Zoomi_korkeudesta(Korkeus(), t.zoom(), 1.1, 502);
    IM_TAUSTA->setSizeTwips(Leveys(), IM_TAUSTA->Height());
    zoomi = Raportin_zoomi_leveyteen(zoomi, t.width() * twips, t.document().page().width);
    t.setZoom(zoomi);
    Piirrä_kehys();
    // Text and scroll bar both reach from the text's top to the backdrop's bottom: with the design
    // sizes, 8595 - 120 = 8475 twips. The backdrop must have its size by now, and a window too low
    // for any text gives 0, not a negative height.
    t.resize(t.width(), std::max(0, IM_TAUSTA->height() - t.y()));
    VScroll1->setGeometry(VScroll1->x(), t.y(), VScroll1->width(),
                          std::max(0, IM_TAUSTA->height() - t.y()));
    im_poistu->setFocus();
    t.document().setSelStart(0);
    // Comes after the zoom and the text height are set, because the document's height and the part
    // of it in view depend on them.
    const Raportin_vieritys v =
        Raportin_vierityspalkki(t.documentHeight(), t.height() * twips, t.zoom(),
                                VScroll1->singleStep(), VScroll1->pageStep());
    VScroll1->setRange(0, std::max(0, v.maksimi));
    VScroll1->setSingleStep(std::max(1, v.pieni_askel));
    VScroll1->setPageStep(std::max(1, v.suuri_askel));
    VScroll1->setVisible(v.näkyy);
    asettelee_ = false;
}

void FrmRaportti::resizeEvent(QResizeEvent*) {
    Asettele();
}

void FrmRaportti::Tulosta() {
    // Checked here too, so the command prints nothing while the setting is off, whoever calls it.
    if (!TulostusPainike()) return;
    platform::RichTextView& t = *TXraportti;
    QPrinter tulostin(QPrinter::HighResolution);
    const platform::PageSetup sivu = t.document().page();
    // The report's own page, also after a printer chosen in the dialog.
    auto sivukoko = [&] {
        // Page measures are in twips, 1440 to the inch: a width of 11520 gives 8 inches. With no
        // printer margins and the full page in use, coordinates start from the paper's corner, and
        // the report's own page supplies the margins.
        tulostin.setPageSize(
            QPageSize(QSizeF(sivu.width / 1440.0, sivu.height / 1440.0), QPageSize::Inch));
        tulostin.setPageMargins(QMarginsF(0, 0, 0, 0));
        tulostin.setFullPage(true);
    };
    sivukoko();
    // At least 1, so the dialog's range from 1 to the last page is never upside down.
    const int sivuja = std::max(1, t.pageCount());
    Tulostusvalinta v;
    v.mihin = sivuja;
    // Cancel, or a dialog that fails, prints nothing.
    if (!Näytä_tulostusdialogi(this, tulostin, sivuja, v)) return;
    sivukoko();
    // The copies are made here, collated, so the printer makes one of each.
    tulostin.setCopyCount(1);
    // Range and copies become one flat list of pages: pages 1 to 2 in two collated copies are 1,
    // 2, 1, 2.
    if (!Tulosta_sivut(tulostin, Tulostusjärjestys(v.mistä, v.mihin, v.kopiot)))
        platform::msgBox(QStringLiteral("Raportin tulostus ei onnistunut."),
                         QStringLiteral("Tulosta"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
}

// The record is cleared before anything can fail, so it never shows pages of an earlier printing.
// An empty list counts as success and starts no print job.
bool FrmRaportti::Tulosta_sivut(QPrinter& tulostin, const std::vector<int>& sivut) {
    tulostetut_.clear();
    if (sivut.empty()) return true;
    // Into a file, the report goes whole or not at all.
    platform::PrintToFile tiedostoon(tulostin, tulostin.outputFileName(),
                                     platform::PrintToFile::Target::Chosen);
    QPainter p;
    if (!p.begin(&tulostin)) return tiedostoon.finish(false);
    bool onnistui = TXraportti->printPages(p, tulostin, sivut, &tulostetut_);
    // The painter has to end before the file is finished, since the last output is written at its
    // end. A failure there makes the whole printing a failure, even if the pages were painted.
    if (!p.end()) onnistui = false;
    return tiedostoon.finish(onnistui);
}

// The link's kind is ignored: each link of a report opens a topic, with no special word for the
// contents as in the help window.
void FrmRaportti::Linkki_napsautettu(int, const QString& data) {
    startup::Anna_kirjakomennot().Lähetä_kirjakomento(startup::Kirjakomento_avaa_aihe,
                                                      Poista_nollamerkit(data));
}

} // namespace help::ui

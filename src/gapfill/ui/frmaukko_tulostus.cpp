// The window's print command: the exercise text in the pages chosen in the
// print dialog, in the jobs of the printing mode, then the numbered list of
// hints or choices as a job of its own.
#include "gapfill/tulostus.h"
#include "gapfill/ui/frmaukko.h"
#include "help/ui/frmraportti.h"
#include "platform/messagebox.h"
#include "platform/print_file.h"
#include "platform/richtext_view.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include <optional>

namespace gapfill::ui {

namespace {

// The printer's own font size when a line names none.
constexpr double kPerusKoko = 10;

// Job k of a print into a file goes into a file of its own, so that a later
// job does not overwrite an earlier one.
QString työn_tiedosto(const QString& tiedosto, int työ) {
    if (tiedosto.isEmpty() || työ <= 1) return tiedosto;
    const QFileInfo f(tiedosto);
    const QString pääte = f.suffix().isEmpty() ? QString() : u'.' + f.suffix();
    return f.path() + u'/' + f.completeBaseName() + QStringLiteral("-%1").arg(työ) + pääte;
}

// Printed into a file, each job goes whole into its own file or not at all:
// the first into the file the learner chose, the later ones beside it under
// names that no file has yet.
class Työt {
  public:
    explicit Työt(QPrinter& tulostin) : tulostin_(tulostin), tiedosto_(tulostin.outputFileName()) {}
    Työt(const Työt&) = delete;
    Työt& operator=(const Työt&) = delete;

    // Starts the next job; false when the printer refuses it.
    bool aloita(QPainter& p) {
        ++töitä_;
        tiedostoon_.emplace(tulostin_, työn_tiedosto(tiedosto_, töitä_),
                            töitä_ == 1 ? platform::PrintToFile::Target::Chosen
                                        : platform::PrintToFile::Target::Beside);
        return p.begin(&tulostin_);
    }
    // Ends the job begun; false when it or its file failed.
    bool lopeta(QPainter& p, bool onnistui) {
        if (!p.end()) onnistui = false;
        onnistui = tiedostoon_->finish(onnistui);
        tiedostoon_.reset();
        return onnistui;
    }
    int töitä() const { return töitä_; }

  private:
    QPrinter& tulostin_;
    QString tiedosto_;
    int töitä_ = 0;
    std::optional<platform::PrintToFile> tiedostoon_;
};

bool tulosta_sivut(platform::RichTextView& näkymä, QPrinter& tulostin, Työt& työt,
                   const std::vector<int>& sivut) {
    QPainter p;
    if (!työt.aloita(p)) return työt.lopeta(p, false);
    return työt.lopeta(p, näkymä.printPages(p, tulostin, sivut));
}

bool tulosta_lista(QPrinter& tulostin, Työt& työt, const std::vector<Tulostusrivi>& rivit) {
    if (rivit.empty()) return true;
    QPainter p;
    if (!työt.aloita(p)) return työt.lopeta(p, false);
    bool onnistui = true;
    const QRectF sivu = tulostin.pageRect(QPrinter::DevicePixel);
    const double dpi = tulostin.resolution();
    const auto twipseistä = [dpi](double t) { return t * dpi / 1440.0; };
    // The list starts an inch from the top and the left edge of the paper.
    const double reuna = twipseistä(1440);
    const double ala = sivu.height() - reuna;
    double y = reuna;
    double x = reuna;
    for (const Tulostusrivi& r : rivit) {
        QFont f(r.Fontti.isEmpty() ? QStringLiteral("Arial") : r.Fontti);
        f.setPointSizeF(r.Koko > 0 ? r.Koko : kPerusKoko);
        p.setFont(f);
        const QFontMetricsF m(f, &tulostin);
        if (y + m.height() > ala && y > reuna) {
            if (!tulostin.newPage()) onnistui = false;
            y = reuna;
        }
        if (r.Vasen >= 0) x = reuna + twipseistä(r.Vasen);
        p.drawText(QPointF(x, y + m.ascent()), r.Teksti);
        if (r.Rivinvaihto) {
            y += m.height();
            x = reuna;
        } else {
            x += m.horizontalAdvance(r.Teksti);
        }
    }
    return työt.lopeta(p, onnistui);
}

} // namespace

std::vector<Tulostettava_valinta> FrmAukko::Tulostettavat_valinnat() const {
    // The choice labels beside the text, in index order.
    std::vector<Tulostettava_valinta> valinnat;
    if (malli_.AukkoTyyppi != Valinta2) return valinnat;
    for (const Valintalappu& l : malli_.Lbl_YOVaihtoehto)
        valinnat.push_back({l.Kuvateksti, QString::number(l.Aukko) + u';' + l.Ääni});
    return valinnat;
}

bool FrmAukko::Tulostettava_teksti(platform::RichDocument& paperi,
                                   const platform::PageSetup& sivu) const {
    if (!paperi.load(TXa_->document().save(), nullptr, sivu)) return false;
    malli_.Poista_näytön_merkinnät(paperi);
    return true;
}

void FrmAukko::ppTulosta() {
    platform::RichDocument& d = TXa_->document();
    QPrinter tulostin(QPrinter::HighResolution);
    const int sivuja = std::max(1, TXa_->pageCount());
    help::ui::Tulostusvalinta valinta;
    valinta.mihin = sivuja;
    if (!help::ui::Näytä_tulostusdialogi(this, tulostin, sivuja, valinta)) return;

    const platform::PageSetup asettelu = d.page();
    tulostin.setPageSize(
        QPageSize(QSizeF(asettelu.width / 1440.0, asettelu.height / 1440.0), QPageSize::Inch));
    tulostin.setPageMargins(QMarginsF(0, 0, 0, 0));
    tulostin.setFullPage(true);
    // The copies are made here, so the printer makes one of each.
    tulostin.setCopyCount(1);

    const Tulostussuunnitelma suunnitelma = malli_.Suunnittele_tulostus(
        valinta.mistä, valinta.mihin, valinta.kopiot, Tulostettavat_valinnat());
    bool onnistui = true;
    Työt työt(tulostin);
    {
        platform::PageSetup tulostus = asettelu;
        const Tulostusreunat reunat = Tulostuksen_reunat(asettelu.left, asettelu.right);
        tulostus.left = reunat.vasen;
        tulostus.bottom = reunat.ala;
        // The paper gets a copy of the text without what only the screen
        // needs; the text on the screen stays as it is.
        platform::RichTextView paperi;
        if (!Tulostettava_teksti(paperi.document(), tulostus)) onnistui = false;
        const int sivuja_nyt = paperi.pageCount();
        for (std::vector<int> sivut : suunnitelma.Asiakirjatyöt) {
            // The wider text may need fewer pages than the dialog offered.
            std::erase_if(sivut, [sivuja_nyt](int s) { return s > sivuja_nyt; });
            if (sivut.empty()) continue;
            if (!tulosta_sivut(paperi, tulostin, työt, sivut)) onnistui = false;
        }
    }
    if (!tulosta_lista(tulostin, työt, suunnitelma.Lista)) onnistui = false;
    if (!onnistui)
        platform::msgBox(QStringLiteral("Tulostus ei onnistunut."), QStringLiteral("Tulosta"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    TXa_->setFocus();
}

} // namespace gapfill::ui

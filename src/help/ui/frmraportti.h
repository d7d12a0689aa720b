#pragma once
// frmRaportti: the status report window. The report is zoomed until a whole
// page width fits the text area, a scroll bar of the window's own scrolls
// it, the bottom strip holds the exit and print buttons, and printing goes
// through the print dialog with a page range and collated copies.
#include "media/ui/kehysikkuna.h"
#include "platform/ajastin.h"

#include <functional>
#include <vector>

class QPrinter;
class QScrollBar;

namespace platform {
class ImageBox;
class PictureBox;
class RichTextView;
} // namespace platform

namespace help::ui {

// The learner's choices in the print dialog.
struct Tulostusvalinta {
    int mistä = 1;
    int mihin = 1;
    int kopiot = 1;
};
// Shows the print dialog for a report of the given pages, the printer set
// up by it; false on Cancel. Replaceable so tests print without a dialog.
using Tulostusdialogi =
    std::function<bool(QWidget* omistaja, QPrinter& tulostin, int sivuja, Tulostusvalinta& v)>;
void Aseta_tulostusdialogi(Tulostusdialogi dialogi); // empty: the print dialog
bool Näytä_tulostusdialogi(QWidget* omistaja, QPrinter& tulostin, int sivuja, Tulostusvalinta& v);

class FrmRaportti : public media::ui::Kehysikkuna {
    Q_OBJECT
  public:
    // Creating the window runs its load.
    explicit FrmRaportti(QWidget* parent = nullptr);
    ~FrmRaportti() override;

    platform::RichTextView* TXraportti = nullptr;
    platform::ImageBox* IM_TAUSTA = nullptr;
    QScrollBar* VScroll1 = nullptr;
    platform::PictureBox* im_poistu = nullptr;
    platform::PictureBox* Im_Tulosta = nullptr;
    platform::Ajastin NappiKello{300};

    // True when the settings switch "Tulostus" is 1.
    static bool TulostusPainike();

    // Size in twips; a size change runs the layout unless
    // Ohita_raportin_asettelu is set.
    void Aseta_koko(int leveys, int korkeus);
    void Asettele();

    // The print command (the print button released over itself).
    void Tulosta();
    // Prints the pages in order onto the printer; the pages printed are
    // recorded. False when a step failed.
    bool Tulosta_sivut(QPrinter& tulostin, const std::vector<int>& sivut);
    const std::vector<int>& Tulostetut_sivut() const { return tulostetut_; }

    // A link of the report was clicked.
    void Linkki_napsautettu(int laji, const QString& data);

  protected:
    // The print button shows only where printing is switched on.
    media::Kehyksen_napit Napit() const override;
    void Tulostusnappi_vapautettu() override { Tulosta(); }
    void resizeEvent(QResizeEvent* e) override;

  private:
    std::vector<int> tulostetut_;
    bool asettelee_ = false;
};
using frmRaportti_t = FrmRaportti; // frmRaportti

} // namespace help::ui

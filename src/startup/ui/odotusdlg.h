#pragma once
// The wait dialog: a small borderless window with a prompt, a detail line, a
// progress bar and an animation cell, driven only through the single object
// OdotusDlg. Callers advance it between the steps of their own work; nothing
// runs in the background.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class QProgressBar;

namespace startup {

class clOdotusDlg;

// The window of the wait dialog. Places and sizes are the twips of its design
// in pixels.
class FrmOdotusProgress : public QWidget {
  public:
    // Loading the window runs its load step on the owner.
    explicit FrmOdotusProgress(clOdotusDlg& omistaja);

    // Steps the animation once while the dialog is open.
    void KuvaTimer();

    // The progress bar's own range, value and style, as the bar holds them.
    std::int16_t palkinMin() const { return palkinMin_; }
    std::int16_t palkinMax() const { return palkinMax_; }
    std::int16_t palkinArvo() const { return palkinArvo_; }
    std::int16_t palkinTyyli() const { return palkinTyyli_; }
    void asetaPalkinMin(std::int16_t v);
    void asetaPalkinMax(std::int16_t v);
    void asetaPalkinArvo(std::int16_t v);
    void asetaPalkinTyyli(std::int16_t v);

    void näytäKehote(const QString& teksti);
    void näytäSelite(const QString& teksti);

    // The animation cell shown (0..7) and the frame counter (0..8).
    int näkyväSolu() const { return näkyväSolu_; }
    std::int16_t Kehyslaskuri = 0;

    QLabel* lbKehoite = nullptr;
    QProgressBar* pbAika = nullptr;
    QLabel* lbSelite = nullptr;
    QLabel* pbAni = nullptr;
    // The eight animation cells in one row.
    QPixmap pcFrames;

    static constexpr int kSoluLeveys = 102;
    static constexpr int kSoluKorkeus = 78;
    static constexpr int kSoluja = 8;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void näytäSolu(int solu);
    void päivitäPalkki();

    clOdotusDlg& omistaja_;
    QPixmap tausta_;
    std::int16_t palkinMin_ = 0;
    std::int16_t palkinMax_ = 100;
    std::int16_t palkinArvo_ = 0;
    std::int16_t palkinTyyli_ = 1;
    // The style the bar's style sheet draws; none before the first.
    int näytettyTyyli_ = -1;
    int näkyväSolu_ = 0;
};
using fOdotusProgress_t = FrmOdotusProgress; // fOdotusProgress

// The wait dialog's state and rules. Flags are -1 true, 0 false. Numbers
// passed in are held at the 16-bit limits instead of overflowing; a text
// "-1" or a number -1 leaves a value as it is where an argument allows that.
class clOdotusDlg {
  public:
    clOdotusDlg() = default;
    ~clOdotusDlg();
    clOdotusDlg(const clOdotusDlg&) = delete;
    clOdotusDlg& operator=(const clOdotusDlg&) = delete;

    // Properties: the getter reads the field, the setter goes through the
    // member that changes it.
    std::int16_t Auki() const { return auki_; }
    void Auki(std::int16_t lippu);
    std::int16_t Näkyvissä() const { return näkyvissä_; }
    void Näkyvissä(std::int16_t lippu);
    QString Kehote() const { return kehote_; }
    void Kehote(const QString& teksti) { VaihdaKehote(teksti); }
    QString Selite() const { return selite_; }
    void Selite(const QString& teksti) { VaihdaSelite(teksti); }
    std::int16_t arvo() const { return arvo_; }
    void arvo(int arvo) { (void)VaihdaArvo(arvo); }
    std::int16_t Min() const { return min_; }
    void Min(int arvo) { VaihdaMin(arvo); }
    std::int16_t Max() const { return max_; }
    void Max(int arvo) { VaihdaMax(arvo); }
    std::int16_t Tyyli() const { return tyyli_; }
    void Tyyli(int tyyli) { VaihdaTyyli(tyyli); }
    QString Käyttäjä() const { return käyttäjä_; }
    void Käyttäjä(const QString& nimi) { käyttäjä_ = nimi; }
    std::int16_t SuljeLopuksi() const { return suljeLopuksi_; }
    void SuljeLopuksi(std::int16_t lippu) { suljeLopuksi_ = lippu; }
    std::int16_t NollaaLopuksi() const { return nollaaLopuksi_; }
    void NollaaLopuksi(std::int16_t lippu) { nollaaLopuksi_ = lippu; }

    // Opens the dialog; false, with nothing changed, when it is open already.
    bool Avaa(const QString& kehote, const QString& selite, int arvo, int tyyli,
              const QString& käyttäjä);
    // Closes the dialog; mode 1 takes NollaaLopuksi, -1 clears the texts and
    // the value. False when it was not open.
    bool Sulje(int tila);
    // Adds the change to the value, shows the detail unless "-1" and steps
    // the animation.
    void Lisää(int muutos, const QString& selite);
    // Sets the value, shows the detail unless "-1" and steps the animation.
    void Vaihda(int arvo, const QString& selite);
    void VaihdaSelite(const QString& teksti);
    void VaihdaKehote(const QString& teksti);
    void VaihdaKäyttäjä(const QString& nimi) { käyttäjä_ = nimi; }
    // Styles other than 0 and 1 are ignored.
    void VaihdaTyyli(int tyyli);
    // Shows the value when the bar's range holds it; a value at or above the
    // maximum closes the dialog while SuljeLopuksi is set.
    bool VaihdaArvo(int arvo);
    void VaihdaMin(int arvo);
    void VaihdaMax(int arvo);
    void Piilota();
    void Näytä();

    // Loads the window, hidden, ahead of an opening the learner is about to
    // make (the login's Enter opens it on the way to the menu): a piece per
    // call, true while pieces are left.
    bool Valmistele();

    // The window while it is loaded, else nullptr.
    FrmOdotusProgress* ikkuna() const { return ikkuna_.get(); }

    // Back to the state before first use, the window unloaded.
    void Nollaa();

  private:
    friend class FrmOdotusProgress;
    FrmOdotusProgress& lataa();
    void Nollaa_tiedot();

    std::unique_ptr<FrmOdotusProgress> ikkuna_;
    // A closed window, off the screen, deleted once the windows shown since
    // have been drawn: its deletion waits for the display server.
    std::unique_ptr<FrmOdotusProgress> suljettu_;
    void poista_suljettu(int yrityksiä);
    // The window's background and animation cells, drawn at its first
    // opening and kept for the next ones.
    QPixmap tausta_;
    QPixmap kehykset_;
    std::int16_t auki_ = 0;
    std::int16_t näkyvissä_ = 0;
    QString kehote_;
    QString selite_;
    std::int16_t arvo_ = 0;
    std::int16_t tyyli_ = 1;
    QString käyttäjä_ = QStringLiteral("Class_Initialize");
    std::int16_t min_ = 0;
    std::int16_t max_ = 100;
    std::int16_t suljeLopuksi_ = 0;
    std::int16_t nollaaLopuksi_ = -1;
};

// Resets OdotusDlg (tests).
void Nollaa_odotusdlg();

} // namespace startup

#pragma once
// The base of the exercise windows (gap-fill, crossword, placement,
// dictation, matching, hit game): a bar host whose bars are placed on every
// size change, whose topic lists give the bar's topic menus while it is
// open, which loads once (on its first show unless its creator loaded it)
// and whose bar commands an exercise window does not use do nothing.
// A window derives from QWidget through this first, then from its own
// contracts, and keeps only what is its own.
#include "exercise/infotekstit.h"
#include "exercise/nykyinen_harjoitus.h"
#include "help/apunaytto.h"
#include "menu/ui/palkkiruutu.h"
#include "platform/popup_menu.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace menu::ui {

// A topic of the topic pop-up: the item whose list holds it (-1 the
// exercise's own list) and its place in that list.
struct Aiheen_paikka {
    int kohta = -1;
    int indeksi = 0;
};

// ASCII name of the topic lists' contract, for moc.
using Harjoitusikkunan_aiheet_t = exercise::Harjoitusikkunan_aiheet;

class Harjoitusikkuna : public QWidget,
                        public Palkkilomakeikkuna,
                        public Harjoitusikkunan_aiheet_t {
    Q_OBJECT
  public:
    // What was installed for the topic menus before the window comes back.
    ~Harjoitusikkuna() override;

    // The window's load, run once: by its creator or else by its first show.
    // False when the exercise cannot be shown; the learner has been told why.
    bool Lataa();
    // True once what the window shows is up: its handlers act from then on.
    bool Ladattu() const { return ladattu_; }
    // The first show runs the load unless it has run; a window whose load
    // failed stays hidden, so the menu's modal show returns at once. A shown
    // window keeps the size it was laid out for.
    void setVisible(bool näkyvä) override;

    // Back: the window's own work and every sound stop, the exercise ends
    // (the final feedback, the result stored) and the window closes.
    void ppPalaa() override;
    // Exit: the window's own work and every sound stop, the exercise ends and
    // so does the program.
    void ppExit() override;
    // The exit button ends like the back button unless the window says otherwise.
    void ppPoistu() override { ppPalaa(); }
    void ppTulosta() override {}
    void ppMinimize() override {}
    void ppEdellinenharjoitus() override {}
    void ppSeuraavaharjoitus() override {}

    // No topic lists and no task or dictation kind unless the window has them.
    const std::vector<exercise::Aihepari>* Aiheet(std::int16_t tyyppi, int kohta) const override;
    std::int16_t Tehtävälaji() const override { return 0; }
    std::int16_t Sanelutyyppi() const override { return 0; }

    // The run the menu made for this window: its descriptor, scorer and data.
    exercise::Harjoitusajo& Ajo() const { return *ajo_; }
    exercise::Pisteytys& Pisteet() const { return ajo_->Pisteet; }

    // The topic pop-up last opened by Näytä_aihevalikko, nullptr before the first.
    platform::PopupMenu* Aihepopup() const { return aihevalikko_.get(); }

    // A topic entry's command: the textbook opens the topic of its tag.
    static void Avaa_aihe(platform::PopupEntry& e);

  protected:
    // The window's lists give the topics from its making on; the run is the
    // one the menu made for this opening.
    Harjoitusikkuna(std::shared_ptr<exercise::Harjoitusajo> ajo, QWidget* vanhempi,
                    Qt::WindowFlags liput = {});

    // Places both bars on the window and draws the bar, unless minimised.
    virtual void Sijoita_palkit();
    // The bars stay above the window's other children at every placing.
    void Pidä_palkit_päällä() { palkit_päällä_ = true; }

    // The window's own load (its Load handler); it calls Aseta_ladatuksi once
    // what it shows is up.
    virtual bool Lataa_ikkuna() = 0;
    void Aseta_ladatuksi() { ladattu_ = true; }

    // The wait dialog over a load: it opens with this and closes however the
    // load ends.
    class Latausodotus {
      public:
        Latausodotus();
        ~Latausodotus();
        Latausodotus(const Latausodotus&) = delete;
        Latausodotus& operator=(const Latausodotus&) = delete;
    };
    // The wait dialog's progress.
    static void Edisty(int arvo);

    // What the window stops of its own before the exercise ends (back, exit),
    // and what it stops after that before it closes (back).
    virtual void Lopeta_oma_toiminta() {}
    virtual void Ennen_sulkemista() {}

    // A window its creator loads before the menu makes it the one in front
    // gives the bar, whenever it is shown in front, the progress and the
    // result line written while it loaded.
    void Anna_inforivi_näytettäessä() { inforivi_näytettäessä_ = true; }
    // The window's standing result line.
    virtual void Aseta_tulosrivi() {}
    // The standing result line of an exercise without parts: its result so far
    // and its stored best, the right and the wrong answers, and its topic.
    void Näytä_harjoituksen_tulosrivi(std::int16_t harjoitusnumero, int oikeat, int väärät,
                                      const QString& aihe);
    // Gives the bar's strip the progress, and keeps it for the next show.
    void Aseta_palkin_edistyminen(float jäljellä, float arvo);

    // Opens the dictionary on the word with the learner's search hints. True
    // when it opened (another modal screen keeps it shut): only an opening is
    // charged, to the item when one is given.
    bool Avaa_sanakirja_kohdalle(const QString& sana, const QString& vihjeteksti,
                                 const QString& vihjesana,
                                 std::optional<std::int16_t> kohta = std::nullopt);
    // Opens the help screen on the item's data; charged as the dictionary is.
    bool Avaa_apunäyttö_kohdalle(const help::Apunäytön_tiedot_t& tiedot,
                                 std::optional<std::int16_t> kohta = std::nullopt);

    // The topic pop-up of the bar's topic button, made afresh: the exercise's
    // topics and the item's, each list under an entry shown only when it has
    // topics, and the textbook's table of contents.
    void Näytä_aihevalikko(const std::vector<Aiheen_paikka>& tehtävän,
                           const std::vector<Aiheen_paikka>& kohdan);
    // The topics of a list that have a key, for the pop-up.
    static std::vector<Aiheen_paikka> Aiheiden_paikat(const std::vector<exercise::Aihepari>& aiheet,
                                                      int kohta);

    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    std::shared_ptr<exercise::Harjoitusajo> ajo_;
    Harjoitusikkunan_aiheet_t* edelliset_aiheet_ = nullptr;
    bool palkit_päällä_ = false;
    bool lataus_tehty_ = false;
    bool ladattu_ = false;
    bool inforivi_näytettäessä_ = false;
    float edistyminen_jäljellä_ = 0;
    float edistyminen_arvo_ = 0;
    std::unique_ptr<platform::PopupMenu> aihevalikko_;
};

} // namespace menu::ui

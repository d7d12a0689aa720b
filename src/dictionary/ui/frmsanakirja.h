#pragma once
// frmSanakirja_t: the two-way dictionary window. It shows the state of the
// dictionary model (both search sides, the entry text, the painted frame
// buttons) and forwards the learner's keys, clicks and typing to it.
#include "dictionary/sanakirjamalli.h"
#include "dictionary/sanakirjan_asettelu.h"
#include "media/ikkunan_kehys.h"
#include "platform/ajastin.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;

namespace platform {
class ImageBox;
class PictureBox;
class RichTextView;
} // namespace platform

namespace dictionary::ui {

class FrmSanakirja : public QWidget {
    Q_OBJECT
  public:
    // Creating the window runs its load: the state starts empty, the layout
    // follows the edition and the sounds preference, the frame is painted.
    // The sound service is not owned; nullptr plays through the media
    // subsystem.
    explicit FrmSanakirja(Sanakirjan_äänipalvelu* äänet = nullptr, QWidget* parent = nullptr);
    ~FrmSanakirja() override;

    Sanakirjamalli& Malli() { return *malli_; }
    const Sanakirjamalli& Malli() const { return *malli_; }

    // The opening's check of the word: counted as a search, hides the back
    // button; true when the vocabulary has a word beginning with it.
    bool LöytyyköSanastosta(QString& sana);

    platform::ImageBox* Suomenlippu = nullptr;
    QLineEdit* Suomalainen_teksti = nullptr;
    QListWidget* Lista_suomi = nullptr;
    platform::PictureBox* Picture1 = nullptr;
    platform::ImageBox* Kuva = nullptr;
    platform::ImageBox* Englanninlippu = nullptr;
    QLineEdit* Englantilainen_teksti = nullptr;
    QListWidget* Lista_englanti = nullptr;
    platform::PictureBox* im_poistu = nullptr;
    platform::PictureBox* IM_SOITA = nullptr;
    platform::PictureBox* IM_PALAA = nullptr;
    platform::RichTextView* SKinfo = nullptr;
    QLabel* lSovitus = nullptr; // hidden measuring label of the entry text
    platform::Ajastin NappiKello{300};

    // The window's own drawing: the frame strip; the background picture.
    const QImage& Piirros() const { return piirros_; }
    const QImage& Tausta() const { return tausta_; }
    const media::Kehyksen_paikat& Kehys() const { return kehys_; }
    // The tooltip text given to a control of the window.
    QString Vihje(const QWidget* kontrolli) const;

  protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* kohde, QEvent* e) override;

  private:
    class Kello;
    class Mediaäänet;

    void näytä();
    void näytäPuoli(Puoli puoli);
    void näytäSana();
    void näytäFokus();
    void piirräKehys();
    void asetaVihje(QWidget* kontrolli, const QString& teksti);
    void fokusSaapui(QObject* kohde);
    bool näppäin(QObject* kohde, QKeyEvent& e);
    bool nappi(QObject* kohde, QEvent& e);

    std::unique_ptr<Kello> kello_;
    std::unique_ptr<Mediaäänet> mediaäänet_;
    std::unique_ptr<Sanakirjamalli> malli_;
    Sanakirjan_asettelu aktiivinen_asettelu_;
    bool aktivoitu_ = false;
    int päivittää_ = 0; // the window is showing the model: its own changes are not input
    bool sulkee_ = false;

    QImage piirros_;
    QImage tausta_;
    media::Kehyksen_paikat kehys_;
    Kehystila piirretty_kehys_;
    bool kehys_piirretty_ = false;
    Sanateksti näytetty_sana_;
    bool sana_näytetty_ = false;
    int skinfo_vasen_ = 0; // twips
    int skinfo_leveys_ = 0;
};
using frmSanakirja_t = FrmSanakirja;

} // namespace dictionary::ui

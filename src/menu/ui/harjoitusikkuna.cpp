#include "menu/ui/harjoitusikkuna.h"

#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotila.h"
#include "exercise/harjoitustila.h"
#include "exercise/infotekstit.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/modaalisuus.h"
#include "exercise/oppilasistunto.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/tulosluku.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/apunaytot.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "menu/palkkilomake.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/valikkotila.h"
#include "platform/surface_warmer.h"
#include "startup/kirjakomento.h"
#include "startup/lopetus.h"
#include "startup/ui/kayttoliittymatila.h"
#include "startup/ui/odotusdlg.h"

#include <QScreen>

#include <stdexcept>
#include <utility>

namespace menu::ui {

Harjoitusikkuna::Harjoitusikkuna(std::shared_ptr<exercise::Harjoitusajo> ajo, QWidget* vanhempi,
                                 Qt::WindowFlags liput)
    : QWidget(vanhempi, liput), Palkkilomakeikkuna(static_cast<QWidget&>(*this)),
      ajo_(std::move(ajo)) {
    if (!ajo_) throw std::invalid_argument("an exercise window needs its run");
    edelliset_aiheet_ = exercise::Harjoitusten_tila().Harjoitusikkunan_aiheiden_liitäntä.Toteutus();
    exercise::Harjoitusten_tila().Harjoitusikkunan_aiheiden_liitäntä.Asenna(this);
}

Harjoitusikkuna::~Harjoitusikkuna() {
    if (exercise::Harjoitusten_tila().Harjoitusikkunan_aiheiden_liitäntä.Toteutus() == this)
        exercise::Harjoitusten_tila().Harjoitusikkunan_aiheiden_liitäntä.Asenna(edelliset_aiheet_);
}

const std::vector<exercise::Aihepari>* Harjoitusikkuna::Aiheet(std::int16_t, int) const {
    return nullptr;
}

void Harjoitusikkuna::ppPalaa() {
    // The bar must not redraw on the window that is going away.
    menu::Valikon_tila().Lomake_suljettu = -1;
    Lopeta_oma_toiminta();
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(false);
    media::Lopeta_äänet();
    media::Lopeta_äänitys();
    exercise::Lopeta_harjoitus(*ajo_);
    Ennen_sulkemista();
    close();
}

void Harjoitusikkuna::ppExit() {
    menu::Valikon_tila().Lomake_suljettu = -1;
    Lopeta_oma_toiminta();
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(false);
    media::Lopeta_äänet();
    // The result is stored as on the way back to the menu.
    exercise::Lopeta_harjoitus(*ajo_);
    startup::Lopeta_ohjelma(this);
}

bool Harjoitusikkuna::Lataa() {
    lataus_tehty_ = true;
    // Every exercise lays its window out over the whole screen: its store is
    // made at that size now, its pages mapped on a thread of their own while
    // the load goes on, rather than after it, when the show waits for them.
    if (!isVisible())
        if (const QScreen* näyttö = screen()) {
            setGeometry(näyttö->geometry());
            platform::mapSurfaceAhead(*this);
        }
    return Lataa_ikkuna();
}

Harjoitusikkuna::Latausodotus::Latausodotus() {
    startup::Käyttöliittymän_tila().OdotusDlg.Avaa(QStringLiteral("Avataan harjoitus..."),
                                                   QStringLiteral("Odota hetki..."), -1, -1,
                                                   QStringLiteral("-1"));
}

Harjoitusikkuna::Latausodotus::~Latausodotus() {
    startup::Käyttöliittymän_tila().OdotusDlg.Sulje(1);
}

void Harjoitusikkuna::Edisty(int arvo) {
    startup::Käyttöliittymän_tila().OdotusDlg.Vaihda(arvo, QStringLiteral("-1"));
}

void Harjoitusikkuna::Avaa_aihe(platform::PopupEntry& e) {
    startup::Anna_kirjakomennot().Lähetä_kirjakomento(startup::Kirjakomento_avaa_aihe, e.tag);
}

void Harjoitusikkuna::setVisible(bool näkyvä) {
    // By the first show the menu knows the window as the one in front, so the
    // load's info line and progress reach its bar.
    if (näkyvä && !lataus_tehty_) Lataa();
    if (näkyvä && !ladattu_) return;
    // The window keeps the size its load laid it out for: a window manager
    // that resized it would cut what is laid out, with no way to reach it.
    if (näkyvä) {
        setFixedSize(size());
        // Its store's pages mapped in one go, not one fault each as it is
        // first painted: the screen-sized window shows sooner.
        platform::mapSurfaceAhead(*this);
    }
    QWidget::setVisible(näkyvä);
}

void Harjoitusikkuna::Sijoita_palkit() {
    if (isMinimized()) return;
    Sijoita_palkki(*this);
    if (palkit_päällä_) {
        Palkkiruutu_otsikko().raise();
        Palkkiruutu_palkki().raise();
    }
    menu::Valikon_tila().PalkkiTila.Redraw(this);
}

void Harjoitusikkuna::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Sijoita_palkit();
}

void Harjoitusikkuna::Aseta_palkin_edistyminen(float jäljellä, float arvo) {
    edistyminen_jäljellä_ = jäljellä;
    edistyminen_arvo_ = arvo;
    ajo_->Pisteet.Näytä_edistyminen(jäljellä, arvo);
}

bool Harjoitusikkuna::Avaa_sanakirja_kohdalle(const QString& sana, const QString& vihjeteksti,
                                              const QString& vihjesana,
                                              std::optional<std::int16_t> kohta) {
    const bool avautuu = exercise::Harjoitusten_tila().Modaalinäyttö_auki == 0;
    dictionary::Sanaston_tila().Sanakirjaikkuna->Avaa_sanakirja(
        dictionary::Sanakirjan_avaus_sanalle(sana, 2, 0, vihjeteksti, vihjesana));
    if (avautuu && kohta)
        ajo_->Pisteet.Kirjaa_vastaus(*kohta, exercise::Vastaus_sanakirja, -1, 100);
    return avautuu;
}

bool Harjoitusikkuna::Avaa_apunäyttö_kohdalle(const help::Apunäytön_tiedot_t& tiedot,
                                              std::optional<std::int16_t> kohta) {
    const bool avautui = help::ui::Näytä_apunäyttö(tiedot);
    if (avautui && kohta) ajo_->Pisteet.Kirjaa_vastaus(*kohta, exercise::Vastaus_apu, -1, 100);
    return avautui;
}

void Harjoitusikkuna::Näytä_aihevalikko(const std::vector<Aiheen_paikka>& tehtävän,
                                        const std::vector<Aiheen_paikka>& kohdan) {
    // The menu is made afresh for every opening, so nothing of an earlier one stays.
    aihevalikko_ = std::make_unique<platform::PopupMenu>(QStringLiteral("mnuPOPUP_Syntaroaiheet"),
                                                         QStringLiteral("Syntaroaiheet"));
    platform::PopupMenu& m = *aihevalikko_;
    m.add(QStringLiteral("mnuPOPUP_Syntaroaiheet_otsikko"), QStringLiteral("Syntaroaiheet:"));
    m.addSeparator(QStringLiteral("mnuPOPUP_Syntaroaiheet_viiva"));
    const auto lista = [&](const QString& ali, const QString& otsikko, const QString& taulu,
                           const std::vector<Aiheen_paikka>& aiheet) {
        platform::PopupEntry& a = m.add(ali, otsikko);
        platform::PopupEntry& eka = a.addArray(taulu, QString(), Avaa_aihe);
        for (size_t i = 0; i < aiheet.size(); ++i) {
            platform::PopupEntry& e = i == 0 ? eka : m.load(taulu, static_cast<int>(i));
            e.caption = exercise::Anna_aiheen_otsikko(aiheet[i].kohta, aiheet[i].indeksi);
            e.tag = exercise::Anna_aiheen_avain(aiheet[i].kohta, aiheet[i].indeksi);
        }
        a.visible = !aiheet.empty();
    };
    lista(QStringLiteral("mnuPOPUP_Tehtävän_syntaroaiheet"),
          QStringLiteral("&Tehtävän syntaroaiheet"),
          QStringLiteral("mnuPOPUP_Tehtävän_syntaroaihe"), tehtävän);
    lista(QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaiheet"),
          QStringLiteral("Tehtävä&kohdan syntaroaiheet"),
          QStringLiteral("mnuPOPUP_Tehtäväkohdan_syntaroaihe"), kohdan);
    platform::PopupEntry& s =
        m.add(QStringLiteral("mnuPOPUP_Tehtävän_sisällysluettelo"),
              QStringLiteral("&Sisällysluettelo"), [](platform::PopupEntry&) {
                  // Command 16: the companion textbook's table of contents.
                  startup::Anna_kirjakomennot().Lähetä_kirjakomento(16, QString());
              });
    s.tag = QStringLiteral("sisällysluettelo");
    m.popup();
}

std::vector<Aiheen_paikka>
Harjoitusikkuna::Aiheiden_paikat(const std::vector<exercise::Aihepari>& aiheet, int kohta) {
    std::vector<Aiheen_paikka> paikat;
    for (size_t i = 0; i < aiheet.size(); ++i)
        if (!aiheet[i].Avain.isEmpty()) paikat.push_back({kohta, static_cast<int>(i)});
    return paikat;
}

void Harjoitusikkuna::Näytä_harjoituksen_tulosrivi(std::int16_t harjoitusnumero, int oikeat,
                                                   int väärät, const QString& aihe) {
    const auto& t = exercise::Oppilaan_istunto().Oppilaan_tiedot().Parhaat_tulokset;
    const auto n = static_cast<size_t>(std::max<int>(0, harjoitusnumero));
    // The stored best as it is: the exercise has no parts, and its decimals
    // are shown.
    const double paras = n < t.size() ? t[n] : 0.0;
    const auto& k = ajo_->Pisteet.Kohtatulokset;
    const float tulos = k.empty() ? 0.0f : k[0].Saadut_pisteet;
    exercise::Näytä_tulosrivi(exercise::Tulosluku(tulos), exercise::Tulosluku(paras),
                              QString::number(oikeat), QString::number(väärät), aihe);
}

void Harjoitusikkuna::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    exercise::ui::Valmistele_äänet_piirrettyä(*this);
    // The window loaded before the menu made it the window in front, so the
    // info line and progress written while loading reach the bar only now.
    if (!inforivi_näytettäessä_ || !ladattu_ || menu::Anna_palkkilomake() != this) return;
    ajo_->Pisteet.Näytä_edistyminen(edistyminen_jäljellä_, edistyminen_arvo_);
    exercise::Harjoitusten_tila().Inforivin_muisti[exercise::Tulosrivi].Lähetetty = 0;
    Aseta_tulosrivi();
    menu::Valikon_tila().PalkkiTila.Redraw(this);
}

} // namespace menu::ui

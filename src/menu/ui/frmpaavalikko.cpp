#include "menu/ui/frmpaavalikko.h"

#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotila.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "media/aani.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvapohjat.h"
#include "menu/asetukset_kayttoon.h"
#include "menu/harjoitusindeksi.h"
#include "menu/inforivi.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/palkkisyote.h"
#include "menu/palvelut.h"
#include "menu/ui/palkkiruutu.h"
#include "menu/ui/palvelut.h"
#include "menu/ui/valikkoikkunatila.h"
#include "menu/valikkoasetukset.h"
#include "menu/valikkoteema.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "platform/ajastinrekisteri.h"
#include "platform/keys.h"
#include "platform/pointer.h"
#include "platform/surface_warmer.h"
#include "platform/twips.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/ui/kayttoliittymatila.h"
#include "startup/ui/odotusdlg.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace menu::ui {

namespace {

std::unique_ptr<FrmPaavalikko>& päävalikko() {
    return startup::Konteksti().Päävalikkoikkuna.Anna().ikkuna;
}

} // namespace

// The window made ahead while the login waits, not loaded yet, with its
// surface being made ready.
struct Valmis_ikkuna {
    std::unique_ptr<FrmPaavalikko> ikkuna;
    std::unique_ptr<platform::SurfaceWarmer> pinta;
    // The fonts loaded ahead (the bar's, then the default theme's) and the
    // bar's bitmaps, a piece per turn.
    int fonttivaihe = 0;
    int bittikartta = 0;
    // The data folder's grading scales and menu styles have been listed.
    bool valintalistat = false;
    std::optional<menu::Valikkoteema> teema;
};

namespace {

Valmis_ikkuna& valmis() {
    return startup::Konteksti().Valmis_päävalikko.Anna();
}

constexpr int otsikon_korkeus = 40;

// The height of the menu area between the caption and the bar of a window
// of the height given.
int valikkoalueen_korkeus(int ikkunan_korkeus, const menu::Palkin_mitat_t& palkki) {
    return std::max(0, ikkunan_korkeus - otsikon_korkeus - palkki.Palkin_korkeus);
}
// How long after the menu is shown the first exercise's pictures are made ready.
constexpr int kHarjoituksen_valmistelun_viive_ms = 300;

} // namespace

FrmPaavalikko::FrmPaavalikko(QWidget* parent)
    : QWidget(parent), pino_(rakenne_, *this), aluePic_(new platform::PictureBox(this)),
      palkki_(new Palkkiruutu(*this, *this, picPalkki_nimi)),
      otsikko_(new Palkkiruutu(*this, *this, picCaptionBar_nimi)),
      popUpValikko_(QStringLiteral("popUpValikko")) {
    setObjectName(QStringLiteral("frmPäävalikko"));
    // A key notes where the pointer rests.
    platform::followPointer();
    setWindowFlag(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    aluePic_->setObjectName(QStringLiteral("aluePic"));
    aluePic_->ScaleMode = 3;
    for (int c = 0; c < Valikkosarakkeita; ++c) {
        auto* v = new platform::PictureBox(this);
        v->setObjectName(QStringLiteral("vata%1").arg(c));
        v->ScaleMode = 3;
        v->setMouseTracking(true);
        v->installEventFilter(this);
        v->hide();
        vata_[static_cast<std::size_t>(c)] = v;
    }
    popUpValikko_.add(QStringLiteral("PalaaPopUp"), QStringLiteral("Palaa kirjautumisnäyttöön"),
                      [this](platform::PopupEntry&) { PalaaPopUp_Click(); });
    popUpValikko_.addSeparator(QStringLiteral("popUpValikkoVäli"));
    popUpValikko_.add(QStringLiteral("PoistuPopUp"), QStringLiteral("Poistu ohjelmasta"),
                      [this](platform::PopupEntry&) { PoistuPopUp_Click(); });
    platform::Aseta_ajastimen_omistaja(tmrHarjoitusnumero_, this);
    tmrHarjoitusnumero_.Tick = [this] {
        auto& k = menu::Valikon_tila().Harjoitusnumerokenttä;
        k.Vilkkuvaihe = k.Vilkkuvaihe == -1 ? 0 : -1;
        menu::Piirrä_harjoitusnumero(*this);
    };
}

FrmPaavalikko::~FrmPaavalikko() {
    tmrHarjoitusnumero_.setEnabled(false);
    if (menu::Valikon_tila().Päävalikkolomake == this)
        menu::Valikon_tila().Päävalikkolomake = nullptr;
}

Palkkipinta& FrmPaavalikko::picPalkki() {
    return *palkki_;
}

Palkkipinta& FrmPaavalikko::picCaptionBar() {
    return *otsikko_;
}

void FrmPaavalikko::Lataa() {
    setWindowTitle(startup::Ohjelma_asetukset().Ohjelmaotsikko);
    menu::Valikon_tila().Päävalikkolomake = this;
    pino_.Alusta();
    Nollaa_valikkoasetukset();
    // The menu font is fitted to the area while loading, before the window is
    // laid out at its show: fitted to the area it will have, not to none.
    menu::Valikon_tila().Valikkoalueen_korkeus =
        valikkoalueen_korkeus(height(), menu::Valikon_tila().Palkin_mitat);
    auto& odotus = startup::Käyttöliittymän_tila().OdotusDlg;
    odotus.Lisää(5, QStringLiteral("Oppilaskohtaiset asetukset"));
    Ota_asetukset_käyttöön();
    odotus.Lisää(5, QStringLiteral("Luodaan harjoitusindeksi"));
    Luo_harjoitusindeksi();
    odotus.Lisää(5, QStringLiteral("Ladataan valikot"));
    Lataa_valikot();
    odotus.Lisää(5, QStringLiteral("Harjoitus-valikko-vastaavuus"));
    Luo_harjoituspolut();
    odotus.Lisää(5, QStringLiteral("Siirrytään valikkoon"));
    for (int c = 1; c < Valikkosarakkeita; ++c)
        Aseta_näkyvyys(c, false);
    pino_.Alusta();
    menu::Valikon_tila().Lomake_suljettu = 0;
    menu::Valikon_tila().HarjoitusKäynnissä = 0;
    // Tips show when the pointer rests on a control: they wait for the first paint.
    exercise::ui::Piirron_jälkeen(*this, "opsaro_valikon_vihjeet",
                                  [this] { exercise::ui::Luo_työkaluvihjeet(*this); });
    menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin = -1;
    odotus.Sulje(1);
}

void FrmPaavalikko::Valmistele_palkit() {
    // The memory of a new surface takes its pages one by one as it is first
    // written, which the Enter would wait for at the bar's first drawing.
    const menu::Palkin_mitat_t m{};
    palkki_->Sijoita(QRect(0, height() - m.Palkin_korkeus, width(), m.Palkin_korkeus));
    otsikko_->Sijoita(QRect(0, 0, width(), m.Otsikkopalkin_korkeus));
    palkki_->Kuva();
    otsikko_->Kuva();
}

void FrmPaavalikko::Lataa_valikot() {
    Lataa_valikkopuu(Valikkotiedoston_nimi());
    Lataa_valikkoteema(menu::Valikon_tila().Valikkoteeman_polku, 0);
    if (!näytölle_tulossa()) Piirrä_valikko(0, 0, 0, true, -1);
}

bool FrmPaavalikko::näytölle_tulossa() const {
    return isHidden() && testAttribute(Qt::WA_PendingResizeEvent);
}

void FrmPaavalikko::resizeEvent(QResizeEvent*) {
    if (isMinimized()) return;
    Sijoita_palkki(*this);
    const int ylä = otsikon_korkeus;
    const int ala = std::max(ylä, menu::Valikon_tila().Palkin_mitat.Palkin_yläreuna);
    aluePic_->setGeometry(0, ylä, width(), ala - ylä);
    aluePic_->lower();
    menu::Valikon_tila().Valikkoalueen_korkeus = aluePic_->height();
    Sovita_valikkofontti(menu::Valikon_tila().Valikkoasetukset.Valikon_koko);
    // Sized on its way to the screen: the first paint draws the background
    // itself, and the area's own picture is made after it.
    if (isVisible() || taustaJonossa_)
        Piirrä_valikkotausta();
    else
        Piirrä_valikkotausta_piirron_jälkeen();
    Piirrä_valikko(0, 0, pino_.Sarakerivi(0), true, -1);
    // The caption was drawn as the bars were placed.
    Piirrä_palkki(*this);
}

namespace {

// The area's background picture, or a null one where the area is black.
QImage valikkotaustan_kuva() {
    const QImage& tausta = menu::Valikon_tila().Palkkikuvat.tausta.hdc();
    return menu::Valikon_tila().Palkkikuvat.tausta.Width() > 0 ? tausta : QImage();
}

// Whether the area can show the rows of the picture as they are.
bool näytön_kokoinen(const QImage& tausta, QSize näyttö, const QRect& alue) {
    return !tausta.isNull() && tausta.size() == näyttö && tausta.format() == QImage::Format_RGB32 &&
           tausta.rect().contains(alue) && !alue.isEmpty();
}

// Rows of the area's picture made per turn after the first paint.
constexpr int kTaustarivejä = 32;

} // namespace

void FrmPaavalikko::piirräTausta(QPainter& p, const QRect& rivit, const QImage& tausta) const {
    const QSize näyttö = screen() ? screen()->size() : size();
    const QRect kuvan_alue = tausta.isNull() ? QRect() : QRect(QPoint(0, -aluePic_->y()), näyttö);
    // Black where the picture does not reach.
    for (const QRect& musta : QRegion(rivit).subtracted(kuvan_alue))
        p.fillRect(musta, Qt::black);
    if (!tausta.isNull()) media::Piirrä_venyttäen(p, kuvan_alue, tausta, rivit);
}

void FrmPaavalikko::Piirrä_valikkotausta_piirron_jälkeen() {
    const QImage tausta = valikkotaustan_kuva();
    const QSize näyttö = screen() ? screen()->size() : size();
    if (näytön_kokoinen(tausta, näyttö, QRect(QPoint(0, aluePic_->y()), aluePic_->size()))) {
        Piirrä_valikkotausta();
        return;
    }
    // A new picture of the area's size maps its pages one by one as it is
    // filled, for a screen-sized area longer than the menu's whole first
    // paint: the area paints the background straight onto the window until
    // its picture, made a band per turn after that paint, is ready.
    taustaJonossa_ = true;
    taustaKesken_ = true;
    taustanLähde_ = tausta;
    taustanPinta_ = QImage();
    taustanRivi_ = 0;
    aluePic_->installEventFilter(this);
    exercise::ui::Piirron_jälkeen_osissa(*this, "opsaro_valikkotausta", [this] {
        if (!taustaKesken_) return exercise::ui::Jälkityön_tila::Valmis;
        const QSize koko = aluePic_->size();
        if (taustanPinta_.size() != koko) {
            taustanPinta_ = media::Uusi_kuvapohja(koko);
            taustanRivi_ = 0;
            if (taustanPinta_.isNull()) {
                Piirrä_valikkotausta();
                return exercise::ui::Jälkityön_tila::Valmis;
            }
        }
        if (taustanRivi_ < koko.height()) {
            QPainter p(&taustanPinta_);
            piirräTausta(p,
                         QRect(0, taustanRivi_, koko.width(),
                               std::min(kTaustarivejä, koko.height() - taustanRivi_)),
                         taustanLähde_);
            taustanRivi_ += kTaustarivejä;
            return exercise::ui::Jälkityön_tila::Jatkuu;
        }
        lopetaTaustanOdotus();
        aluePic_->setImage(std::exchange(taustanPinta_, QImage()));
        return exercise::ui::Jälkityön_tila::Valmis;
    });
}

void FrmPaavalikko::lopetaTaustanOdotus() {
    if (!std::exchange(taustaKesken_, false)) return;
    aluePic_->removeEventFilter(this);
    taustanLähde_ = QImage();
}

void FrmPaavalikko::Piirrä_valikkotausta() {
    if (näytölle_tulossa()) return;
    lopetaTaustanOdotus();
    taustanPinta_ = QImage();
    const QImage& tausta = menu::Valikon_tila().Palkkikuvat.tausta.hdc();
    const bool kuva = !tausta.isNull() && menu::Valikon_tila().Palkkikuvat.tausta.Width() > 0;
    // Lined up with the screen, not with the area.
    const QSize näyttö = screen() ? screen()->size() : size();
    const QRect alue(QPoint(0, aluePic_->y()), aluePic_->size());
    if (kuva && näytön_kokoinen(tausta, näyttö, alue)) {
        // A picture of the screen's size: the area shows its own rows of it
        // as they are, without a copy (a later change of the picture leaves
        // these rows as they were).
        aluePic_->setImage(QImage(
            tausta.constScanLine(alue.y()), alue.width(), alue.height(), tausta.bytesPerLine(),
            QImage::Format_RGB32, [](void* k) { delete static_cast<QImage*>(k); },
            new QImage(tausta)));
        return;
    }
    // In memory made ready while the login waited, when there is some: a new
    // picture's pages would otherwise be mapped one by one as it is filled.
    QImage pinta = media::Uusi_kuvapohja(aluePic_->size());
    {
        QPainter p(&pinta);
        piirräTausta(p, pinta.rect(), kuva ? tausta : QImage());
    }
    aluePic_->setImage(std::move(pinta));
    aluePic_->update();
}

void FrmPaavalikko::Piirrä_avoimet_valikot() {
    if (näytölle_tulossa()) return;
    for (int kerta = 0; kerta < 2; ++kerta)
        pino_.Piirrä_avoimet();
}

void FrmPaavalikko::keyPressEvent(QKeyEvent* e) {
    const int koodi = platform::virtualKeyCode(*e);
    auto& k = menu::Valikon_tila().Harjoitusnumerokenttä;
    if (k.Kohdistin < 0) {
        // Where the pointer rests as the menu's events placed it, without
        // asking the display server, which may still be drawing: a key waits
        // for nothing. Over none of our windows it rests nowhere.
        pino_.Näppäin(koodi, platform::pointerOverWindows().value_or(QPoint(-1, 0)));
        return;
    }
    QString teksti = k.Teksti;
    const Numeronäppäin tulos = Valikkopino::Numeronäppäin_kenttään(koodi, teksti, k.Kohdistin);
    if (tulos == Numeronäppäin::Siirrytään) {
        Siirry_harjoitusnumeroon(*this, teksti);
    } else if (tulos == Numeronäppäin::Muokattu) {
        k.Teksti = teksti;
    }
    k.Vilkkuvaihe = -1;
    menu::Piirrä_harjoitusnumero(*this);
}

void FrmPaavalikko::closeEvent(QCloseEvent* e) {
    // The window goes only through the exit or a change of user. The window
    // manager's close (Alt+F4) is the learner's exit and asks first; while
    // an exercise runs, its own window answers the learner.
    e->ignore();
    if (e->spontaneous() && menu::Valikon_tila().HarjoitusKäynnissä == 0) Lopeta_kysyen();
}

int FrmPaavalikko::sarakeOf(QObject* kohde) const {
    for (int c = 0; c < Valikkosarakkeita; ++c)
        if (vata_[static_cast<std::size_t>(c)] == kohde) return c;
    return -1;
}

bool FrmPaavalikko::eventFilter(QObject* kohde, QEvent* e) {
    if (kohde == aluePic_ && taustaKesken_) {
        // The box would make a picture of its new size at once.
        if (e->type() == QEvent::Resize) return true;
        if (e->type() == QEvent::Paint) {
            QPainter p(aluePic_);
            piirräTausta(p, static_cast<QPaintEvent*>(e)->rect(), taustanLähde_);
            return true;
        }
        return false;
    }
    const int c = sarakeOf(kohde);
    if (c < 0) return QWidget::eventFilter(kohde, e);
    const auto* v = vata_[static_cast<std::size_t>(c)];
    if (e->type() == QEvent::MouseMove) {
        const auto* m = static_cast<QMouseEvent*>(e);
        pino_.Hiiri_liikkuu(c, m->position().x(), m->position().y(), m->globalPosition().toPoint(),
                            v->width(), v->height());
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        pino_.Hiiri_vapautuu(c, m->position().x(), m->position().y(), v->width(), v->height());
        return true;
    }
    return QWidget::eventFilter(kohde, e);
}

// ---- The bar's commands ----

void FrmPaavalikko::ppPalaa() {
    if (startup::Ohjelma_asetukset().Kirjautuminen != 0)
        popUpValikko_.popup();
    else
        startup::Lopeta_ohjelma(this);
}

void FrmPaavalikko::ppPoistu() {
    startup::Lopeta_ohjelma(this);
}

void FrmPaavalikko::ppTekstora() {
    startup::Anna_kirjakomennot().Lähetä_kirjakomento(16, QString());
}

void FrmPaavalikko::ppSanakirja() {
    menu::Valikon_tila().PalkkiTila.Tyhjä();
    menu::Valikon_tila().PalkkiTila.Redraw(this);
    dictionary::Sanaston_tila().Sanakirjaikkuna->Avaa_sanakirja(QString(), 2, 0);
    menu::Valikon_tila().PalkkiTila.Päävalikko();
    menu::Valikon_tila().PalkkiTila.Redraw(this);
}

void FrmPaavalikko::ppEdellinenharjoitus() {
    pino_.Edellinen();
}

void FrmPaavalikko::ppSeuraavaharjoitus() {
    pino_.Seuraava();
}

void FrmPaavalikko::ppExit() {
    Lopeta_kysyen();
}

void FrmPaavalikko::Lopeta_kysyen() {
    if (startup::Vahvista_lopetus()) startup::Lopeta_ohjelma(this);
}

void FrmPaavalikko::PalaaPopUp_Click() {
    menu::Valikon_tila().Lomake_suljettu = -1;
    menu::ui::Valikkoikkunoiden_tila().Käyttäjän_vaihto->Vaihda_käyttäjää();
}

void FrmPaavalikko::PoistuPopUp_Click() {
    ppPoistu();
}

// ---- The navigation's view ----

void FrmPaavalikko::Piirrä_valikko(int valikko, int sarake, int korostettu, bool nykyinen,
                                   int rivi) {
    menu::Piirrä_valikko(*this, pino_, valikko, sarake, korostettu, nykyinen, rivi);
}

void FrmPaavalikko::Aseta_näkyvyys(int sarake, bool näkyvä) {
    auto* v = vata_[static_cast<std::size_t>(sarake)];
    v->setVisible(näkyvä);
    if (näkyvä) v->raise();
}

void FrmPaavalikko::Aseta_numerokenttä(const QString& teksti) {
    menu::Aseta_harjoitusnumero(teksti, *this);
}

void FrmPaavalikko::Rakenna_tilarivi() {
    menu::Aseta_perusinfoteksti(Muodosta_tilarivi(pino_), *this);
}

void FrmPaavalikko::Aloita_harjoitus(int numero, const QString& rivin_teksti) {
    menu::Aloita_harjoitus(*this, numero, rivin_teksti);
}

bool FrmPaavalikko::Harjoitus_käynnissä() const {
    return menu::Valikon_tila().HarjoitusKäynnissä != 0;
}

int FrmPaavalikko::Rivikorkeus() const {
    return Nykyinen_valikkoteema().RIVIKORKEUS;
}

bool FrmPaavalikko::Sulkeutuu_automaattisesti() const {
    return menu::Valikon_tila().Valikkoasetukset.Valikon_sulkeutuminen == -1;
}

// ---- The columns ----

QImage& FrmPaavalikko::Kuva(int sarake) {
    return vata_[static_cast<std::size_t>(sarake)]->Image();
}

void FrmPaavalikko::Aseta_koko(int sarake, int leveys_px, int korkeus_px) {
    vata_[static_cast<std::size_t>(sarake)]->resize(leveys_px, korkeus_px);
}

QRect FrmPaavalikko::Paikka(int sarake) const {
    const auto* v = vata_[static_cast<std::size_t>(sarake)];
    return QRect(platform::pixelsToTwips(v->x()), platform::pixelsToTwips(v->y()), v->Width(),
                 v->Height());
}

void FrmPaavalikko::Aseta_paikka(int sarake, int vasen, int ylä) {
    vata_[static_cast<std::size_t>(sarake)]->move(platform::twipsToPixels(vasen),
                                                  platform::twipsToPixels(ylä));
}

void FrmPaavalikko::Päivitä(int sarake) {
    vata_[static_cast<std::size_t>(sarake)]->update();
}

QRect FrmPaavalikko::Valikkoalue() const {
    return QRect(platform::pixelsToTwips(aluePic_->x()), platform::pixelsToTwips(aluePic_->y()),
                 aluePic_->Width(), aluePic_->Height());
}

int FrmPaavalikko::Valikkoalueen_korkeus_px() const {
    return aluePic_->height();
}

// ---- Around a start ----

void FrmPaavalikko::Pysäytä_numerokenttä() {
    tmrHarjoitusnumero_.setEnabled(false);
    menu::Valikon_tila().Harjoitusnumerokenttä.Vilkkuvaihe = 0;
    menu::Valikon_tila().Harjoitusnumerokenttä.Kohdistin = -1;
    menu::Piirrä_harjoitusnumero(*this);
}

void FrmPaavalikko::Jatka_numerokenttää() {
    tmrHarjoitusnumero_.setEnabled(true);
}

void FrmPaavalikko::Piirrä_palkit() {
    menu::Valikon_tila().PalkkiTila.Redraw(this);
}

void FrmPaavalikko::Piirrä_otsikkopalkki() {
    menu::Piirrä_otsikkopalkki(*this);
}

void FrmPaavalikko::Aseta_perusinfoteksti(const QString& teksti) {
    menu::Aseta_perusinfoteksti(teksti, *this);
}

void FrmPaavalikko::Aseta_harjoitusnumero(const QString& teksti) {
    menu::Aseta_harjoitusnumero(teksti, *this);
}

void FrmPaavalikko::Pienennä_nappikuvat() {
    // The picture store is no window: there is nothing to minimise.
}

void FrmPaavalikko::Poista_temp_kuvat() {
    media::Poista_temp_kuvat();
}

void FrmPaavalikko::Siirry_valikkopolkuun(const QString& polku) {
    pino_.Siirry_valikkopolkuun(polku);
}

// ---- Start-up's side ----

void Päävalikon_näyttö::Lataa_tasotiedot() {
    menu::Lataa_tasotiedot();
}

void Päävalikon_näyttö::Alusta_palkki() {
    Alusta_palkki_päävalikolle();
}

void Päävalikon_näyttö::Lataa_valikkoteema(const QString& polku) {
    Lataa_valikkoteema_polusta(polku);
}

void Päävalikon_näyttö::Lataa_harjoitustyypit(const QString& polku) {
    menu::Lataa_harjoitustyypit(polku);
}

bool Päävalikon_näyttö::Valmistele() {
    Valmis_ikkuna& v = valmis();
    // Loading a font family takes milliseconds that the Enter would wait
    // for; the sizes the menu's fitting measures are loaded too.
    if (v.fonttivaihe == 0) {
        ++v.fonttivaihe;
        menu::Valmistele_palkin_fontti();
        return true;
    }
    if (v.fonttivaihe == 1) {
        ++v.fonttivaihe;
        v.teema = menu::Lue_valikkoteema_hiljaa(startup::Ohjelma_asetukset().Data +
                                                QStringLiteral("Oletus.mtk"));
        return true;
    }
    // The sizes the menu's fitting can give, one per turn.
    if (v.fonttivaihe >= 2 && v.fonttivaihe <= 4) {
        const auto koko = static_cast<std::int16_t>(v.fonttivaihe - 3);
        ++v.fonttivaihe;
        const QScreen* näyttö = QGuiApplication::primaryScreen();
        if (v.teema && näyttö)
            menu::Valmistele_valikkofontit(
                *v.teema, valikkoalueen_korkeus(näyttö->size().height(), menu::Palkin_mitat_t{}),
                koko);
        if (v.fonttivaihe > 4) v.teema.reset();
        return true;
    }
    if (!v.valintalistat) {
        v.valintalistat = true;
        startup::Hae_arvosteluasteikot();
        startup::Hae_valikkotyylit();
        return true;
    }
    if (v.bittikartta >= 0) {
        if (Valmistele_palkin_bittikartta(v.bittikartta)) {
            ++v.bittikartta;
            return true;
        }
        v.bittikartta = -1;
    }
    if (!v.ikkuna) {
        if (päävalikko()) return false;
        v.ikkuna = std::make_unique<FrmPaavalikko>();
        const QScreen* näyttö = v.ikkuna->screen();
        if (!näyttö) return false;
        v.ikkuna->setGeometry(näyttö->geometry());
        v.ikkuna->Valmistele_palkit();
        v.pinta = std::make_unique<platform::SurfaceWarmer>(*v.ikkuna);
        return true;
    }
    if (!v.pinta) return false;
    if (v.pinta->step()) {
        v.pinta.reset();
        return false;
    }
    return true;
}

void Päävalikon_näyttö::Näytä() {
    Valmis_ikkuna& v = valmis();
    v.pinta.reset();
    päävalikko() = v.ikkuna ? std::move(v.ikkuna) : std::make_unique<FrmPaavalikko>();
    // Listed while the login waited, or when the learner's choices ask for them.
    if (!v.valintalistat) startup::Hae_valintalistat_tarvittaessa();
    päävalikko()->setGeometry(päävalikko()->screen()->geometry());
    päävalikko()->Lataa();
    // An Enter that came before the surface was made ready ahead has the
    // rest of its pages mapped in one go.
    platform::mapSurfaceAhead(*päävalikko());
    päävalikko()->show();
    päävalikko()->tmrHarjoitusnumero().setEnabled(true);
    päävalikko()->setFocus();
    // Made the active window once it is drawn: asked for before, the display
    // server's answer the asking waits for would hold the first paint up.
    exercise::ui::Piirron_jälkeen_ensin(*päävalikko(), "opsaro_valikko_aktiiviseksi", [] {
        if (FrmPaavalikko* valikko = päävalikko().get()) valikko->activateWindow();
    });
    // While the learner chooses, memory of the screen's size for the first
    // exercise window's background is made ready on a worker, and the media
    // framework the sound players are made of is loaded. Not at
    // once: the display server is still drawing the menu then, and the
    // workers would take the processor from it. Nor once an exercise has
    // opened: they would from its keys.
    QTimer::singleShot(kHarjoituksen_valmistelun_viive_ms, päävalikko().get(), [] {
        FrmPaavalikko* valikko = päävalikko().get();
        if (!valikko || menu::Valikon_tila().HarjoitusKäynnissä != 0) return;
        // The players too, a step per turn while the learner is in the menu.
        exercise::ui::Valmistele_äänet_odottaessa(
            *valikko, [] { return menu::Valikon_tila().HarjoitusKäynnissä == 0; });
        if (const QScreen* näyttö = valikko->screen()) media::Valmistele_kuvapohja(näyttö->size());
    });
}

void Päävalikon_näyttö::Pura() {
    päävalikko().reset();
    valmis() = {};
}

FrmPaavalikko* Päävalikon_näyttö::Ikkuna() const {
    return päävalikko().get();
}

void Nollaa_päävalikko() {
    päävalikko().reset();
    valmis() = {};
}

} // namespace menu::ui

#include "dictation/ui/frmsanelu.h"

#include "dictation/nappaimet.h"
#include "dictation/sanelu.h"
#include "dictionary/sanakirjan_avaus.h"
#include "exercise/harjoitukset.h"
#include "exercise/harjoitustila.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/modaalisuus.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"
#include "exercise/tulosluku.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/apunaytot.h"
#include "exercise/ui/sanat_ja_kuvat.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "help/apunaytto.h"
#include "help/aputila.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "media/ui/kuvaefektit.h"
#include "media/ui/kuvapalvelu.h"
#include "media/ui/kuvatila.h"
#include "menu/aloita_harjoitus.h"
#include "menu/inforivi.h"
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/valikkotiedostot.h"
#include "menu/valikkotila.h"
#include "platform/ajastinrekisteri.h"
#include "platform/caps_lock.h"
#include "platform/colors.h"
#include "platform/cp1252.h"
#include "platform/keys.h"
#include "platform/kuvakontrollit.h"
#include "platform/messagebox.h"
#include "platform/pointer.h"
#include "platform/popup_menu.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/kayttajaasetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"
#include "startup/lopetus.h"
#include "startup/ohjelmatila.h"
#include "startup/ui/kayttoliittymatila.h"
#include "startup/ui/odotusdlg.h"
#include "users/kayttajatila.h"
#include "users/olemusasetukset.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace dictation::ui {

namespace {

int px(std::int32_t twips) {
    return platform::twipsToPixels(twips);
}

QRect pikseleinä(const Sanelulaatikko& l) {
    return {px(l.Vasen), px(l.Ylä), std::max(1, px(l.Leveys)), std::max(1, px(l.Korkeus))};
}

void täytä(QWidget* w, const QColor& väri) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, väri);
    w->setPalette(p);
}

// A colour component lightened toward white.
int vaalenna(int v, double voima) {
    return std::clamp(static_cast<int>(std::lround(v + voima * (255 - v))), 0, 255);
}

// The band from the fraction `alku` of a picture `leveys` wide over the
// fraction `osuus` of it, lightened by `voima`.
media::Sarakekaista vaalennettu_kaista(int leveys, double alku, double osuus, double voima) {
    media::Sarakekaista k;
    k.vasen = std::clamp(static_cast<int>(std::lround(alku * leveys)), 0, leveys);
    k.oikea = std::clamp(static_cast<int>(std::lround((alku + osuus) * leveys)), 0, leveys);
    for (int v = 0; v < 256; ++v)
        k.taulu[static_cast<size_t>(v)] = static_cast<unsigned char>(vaalenna(v, voima));
    return k;
}

QString kolmenumeroinen(int n) {
    return QString::number(n).rightJustified(3, u'0');
}

} // namespace

// The answer box: the rich-text control, which tells the window when it
// gets the focus, and types a waiting special character also for a chord
// that makes no character of its own.
class Vastausruutu : public platform::RichTextView {
  public:
    Vastausruutu(FrmSanelu& lomake, QWidget* vanhempi, int rivi)
        : platform::RichTextView(vanhempi), lomake_(lomake), rivi_(rivi) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::StrongFocus);
        events.change = [this] { lomake_.Teksti_Change(rivi_); };
        events.keyDown = [this](int& k, int& s) { lomake_.Teksti_KeyDown(rivi_, k, s); };
        events.keyPress = [this](int& k) { lomake_.Teksti_KeyPress(rivi_, k); };
        events.mouseDown = [this](int b, int, int x, int y) {
            lomake_.Teksti_MouseDown(rivi_, b, x, y);
        };
        events.mouseMove = [this](int, int, int, int) { lomake_.Näytä_INFO(rivi_); };
    }
    int Rivi() const { return rivi_; }

  protected:
    void focusInEvent(QFocusEvent* e) override {
        platform::RichTextView::focusInEvent(e);
        lomake_.Teksti_GotFocus(rivi_);
    }
    void keyPressEvent(QKeyEvent* e) override {
        platform::RichTextView::keyPressEvent(e);
        // Ctrl+Alt makes no character: the waiting one is typed all the same.
        if (lomake_.erikoismerkki_odottaa_) {
            int koodi = 0;
            lomake_.Teksti_KeyPress(rivi_, koodi);
            if (koodi >= 32 && editMode() == 0)
                document().setSelText(QString(platform::cp1252Char(koodi)));
        }
    }

  private:
    FrmSanelu& lomake_;
    int rivi_;
};

// A speaker: a picture box that selects its row when clicked.
class Kaiutinruutu : public platform::PictureBox {
  public:
    Kaiutinruutu(FrmSanelu& lomake, QWidget* vanhempi, int rivi)
        : platform::PictureBox(vanhempi), lomake_(lomake), rivi_(rivi) {
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            lomake_.Kaiutin_Click(rivi_);
    }
    void mouseMoveEvent(QMouseEvent*) override { lomake_.Näytä_INFO(rivi_); }

  private:
    FrmSanelu& lomake_;
    int rivi_;
};

// A feedback box: a white picture box over the answer box.
class Palauteruutu : public platform::PictureBox {
  public:
    Palauteruutu(FrmSanelu& lomake, QWidget* vanhempi, int rivi)
        : platform::PictureBox(vanhempi), lomake_(lomake), rivi_(rivi) {}

  protected:
    void mousePressEvent(QMouseEvent*) override { lomake_.Palaute_MouseDown(rivi_); }

  private:
    FrmSanelu& lomake_;
    int rivi_;
};

// The picture of the speaker frame.
class Valintakuvaruutu : public platform::PictureBox {
  public:
    Valintakuvaruutu(FrmSanelu& lomake, QWidget* vanhempi)
        : platform::PictureBox(vanhempi), lomake_(lomake) {
        setMouseTracking(true);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        lomake_.Valintakuva_MouseDown(platform::buttonCode(e->button()));
    }
    void mouseMoveEvent(QMouseEvent*) override {
        lomake_.Näytä_INFO(platform::CIntClamped(platform::Val(property("Tag").toString())));
    }

  private:
    FrmSanelu& lomake_;
};

FrmSanelu::FrmSanelu(std::shared_ptr<exercise::Harjoitusajo> ajo, std::int16_t harjoitusnumero,
                     QWidget* parent)
    : Harjoitusikkuna(std::move(ajo), parent), malli_(*this, Pisteet()) {
    malli_.Aseta_harjoitusnumero(harjoitusnumero);
    setObjectName(QStringLiteral("frmSanelu"));
    // The speaker columns and the answer panel stay under both bars.
    Pidä_palkit_päällä();
    Anna_inforivi_näytettäessä();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    täytä(this, QColor(128, 128, 255));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    Palkkiruutu_otsikko().Aseta_taustaväri(0x00FF8080);
    Palkkiruutu_palkki().Aseta_taustaväri(0x00FF8080);
    for (int i = 0; i < 2; ++i) {
        kuvapaneelit_[i] = new platform::PictureBox(this);
        kuvapaneelit_[i]->setObjectName(QStringLiteral("Kuvapaneeli"));
        täytä(kuvapaneelit_[i], QColor(192, 255, 192));
        kuvapaneelit_[i]->hide();
    }
    paneeli_ = new platform::PictureBox(this);
    paneeli_->setObjectName(QStringLiteral("Paneeli"));
    paneeli_->setFocusPolicy(Qt::ClickFocus);
    paneeli_->setMouseTracking(true);
    paneeli_->installEventFilter(this);
    täytä(paneeli_, QColor(255, 192, 128));
    valinta0_ = new QWidget(paneeli_);
    valinta0_->setObjectName(QStringLiteral("Valinta"));
    täytä(valinta0_, QColor(255, 224, 192));
    valinta0_->hide();
    valinta1_ = new QWidget(this);
    valinta1_->setObjectName(QStringLiteral("Valinta"));
    täytä(valinta1_, Qt::black);
    valinta1_->hide();
    valintakuva_ = new Valintakuvaruutu(*this, valinta1_);
    valintakuva_->setObjectName(QStringLiteral("Valintakuva"));
    TimerFocus.Tick = [this] { TimerFocus_Timer(); };
    platform::Aseta_ajastimen_omistaja(TimerFocus, this);
}

FrmSanelu::~FrmSanelu() {
    TimerFocus.setEnabled(false);
}

bool FrmSanelu::Lataa(QSize näyttö) {
    näyttö_ = näyttö;
    return Harjoitusikkuna::Lataa();
}

bool FrmSanelu::Lataa_ikkuna() {
    if (!näyttö_.isValid()) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        näyttö_ = s ? s->geometry().size() : QSize(1024, 768);
    }
    Aseta_ladatuksi();
    startup::clOdotusDlg& odotus = startup::Käyttöliittymän_tila().OdotusDlg;
    odotus.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1,
                QStringLiteral("-1"));
    const Sanelumuunnos m = malli_.Hae_sanelutehtävä(Ajo().Ladattu_harjoitus);
    odotus.Vaihda(20, QStringLiteral("-1"));
    if (m != Sanelumuunnos::Muunnettu) {
        odotus.Sulje(1);
        const QString viesti =
            m == Sanelumuunnos::Tyhjä ? QStringLiteral("Harjoituksessa ei ole sanottavaa: yhtään "
                                                       "sanelukohtaa ei löytynyt.")
            : m == Sanelumuunnos::Ei_vastausta
                ? Vastauksettomien_ilmoitus(Vastauksettomat_sanelukohdat(Ajo().Ladattu_harjoitus))
                : QStringLiteral("Harjoitus ei ole sanelu.");
        platform::msgBox(viesti, QStringLiteral("Virhe"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Critical);
        return false;
    }
    malli_.Aloita_kierros();
    rakenna(true);
    odotus.Vaihda(50, QStringLiteral("-1"));
    startup::Vaihda_hiiren_osoitin(0);
    valinta1_->hide();
    // Every round is scored by its own rows.
    odotus.Vaihda(75, QStringLiteral("-1"));
    malli_.Alusta_pisteet();
    odotus.Vaihda(95, QStringLiteral("-1"));
    exercise::ui::Luo_työkaluvihjeet(*this);
    odotus.Vaihda(99, QStringLiteral("-1"));
    odotus.Vaihda(100, QStringLiteral("-1"));
    odotus.Sulje(1);
    AsetaINFO();
    TimerFocus.setEnabled(true);
    return true;
}

void FrmSanelu::rakenna(bool ensimmäinen) {
    if (ensimmäinen) setGeometry(0, 0, näyttö_.width(), näyttö_.height());
    Sijoita_palkit();
    const QRect o = Palkkiruutu_otsikko().geometry();
    Sanelun_mitat m;
    m.Leveys = platform::pixelsToTwips(width());
    m.Korkeus = platform::pixelsToTwips(height());
    m.Otsikon_ala = platform::pixelsToTwips(o.y() + o.height());
    m.Otsikon_korkeus = platform::pixelsToTwips(o.height());
    m.Palkin_korkeus = platform::pixelsToTwips(Palkkiruutu_palkki().height());
    m.Näytön_pikselit = näyttö_.width();
    const Sanelun_tiedot& tiedot = malli_.Tiedot();
    m.Rivejä = malli_.Rivejä();
    m.Tyyppi = tiedot.Sanelutyyppi;
    m.Levein_teksti = tiedot.Levein_teksti;
    m.Pisin_vastaus = Pisin_vastaus(tiedot);
    asettelu_ = Asettele_sanelu(m, malli_.Mittari());
    const Sanelun_asettelu& a = asettelu_;
    enimmäispituus_ = a.Enimmäispituus;

    kuvapaneelit_[0]->setGeometry(pikseleinä(a.Kuvapaneeli[0]));
    kuvapaneelit_[1]->setGeometry(pikseleinä(a.Kuvapaneeli[1]));
    paneeli_->setGeometry(pikseleinä(a.Paneeli));
    kuvapaneelit_[0]->show();
    kuvapaneelit_[1]->setVisible(a.Oikea_sarake);
    paneeli_->show();
    piirräTausta();

    QFont fontti(QStringLiteral("Arial"));
    fontti.setBold(true);
    fontti.setPointSizeF(a.Fontin_koko);
    const int R = static_cast<int>(a.Teksti.size());
    for (int k = 0; k < R; ++k) {
        const auto i = static_cast<size_t>(k);
        QWidget* sarake = kuvapaneelit_[a.Sarake[i]];
        auto* tausta = new QWidget(sarake);
        tausta->setObjectName(QStringLiteral("picKuvatausta"));
        täytä(tausta, Qt::white);
        tausta->setGeometry(pikseleinä(a.Kuvatausta[i]));
        tausta->show();
        kuvataustat_.push_back(tausta);
        auto* kaiutin = new Kaiutinruutu(*this, tausta, k);
        kaiutin->setObjectName(QStringLiteral("Kaiutin"));
        kaiutin->setGeometry(pikseleinä(Kaiutin_taustassa(a.Kuvatausta[i])));
        kaiutin->Image().fill(Qt::white);
        const QString sovellus = startup::Paketit().Sovelluspaketti;
        if (!sovellus.isEmpty())
            media::Näytä_kuva(kaiutin, sovellus, 0, QStringLiteral("KUULOKKEET1.JPG"),
                              media::Laji_jpg);
        exercise::ui::Näytä_kuuntelunappi(*kaiutin);
        kaiutin->show();
        kaiuttimet_.push_back(kaiutin);

        auto* palaute = new Palauteruutu(*this, paneeli_, k);
        palaute->setObjectName(QStringLiteral("Palaute"));
        palaute->setGeometry(pikseleinä(a.Teksti[i]));
        palaute->Image().fill(Qt::white);
        palaute->hide();
        palautteet_.push_back(palaute);

        auto* teksti = new Vastausruutu(*this, paneeli_, k);
        teksti->setObjectName(QStringLiteral("Teksti"));
        teksti->setGeometry(pikseleinä(a.Teksti[i]));
        teksti->setFont(fontti);
        platform::RichDocument& d = teksti->document();
        // One line the width of the box, the text from its top left corner.
        // A longer answer stays on that line and the box follows the caret
        // sideways: a wrapped line would fall below the box, out of sight.
        platform::PageSetup sivu;
        sivu.width = std::max(200, a.Teksti[i].Leveys);
        sivu.left = sivu.right = 60;
        sivu.top = sivu.bottom = 0;
        d.setPage(sivu);
        d.setWordWrap(false);
        d.setFontName(QStringLiteral("Arial"));
        d.setFontSize(a.Fontin_koko);
        d.setBold(true);
        teksti->setEnabled(false);
        teksti->show();
        tekstit_.push_back(teksti);
        palaute->raise();
    }
    valinta0_->setGeometry(pikseleinä(a.Valinta0));
    valinta0_->lower();
    valinta0_->show();
    valinta1_->setParent(kuvapaneelit_[0]);
    valinta1_->setGeometry(pikseleinä(a.Valinta1));
    valintakuva_->setGeometry(0, 0, valinta1_->width(), valinta1_->height());
    if (!kaiuttimet_.empty()) valintakuva_->setPicture(kaiuttimet_[0]->Image());
    valinta1_->show();
    for (QWidget* t : kuvataustat_)
        t->raise();
    valinta1_->stackUnder(kuvataustat_.empty() ? valinta1_ : kuvataustat_[0]);
    Palkkiruutu_otsikko().raise();
    Palkkiruutu_palkki().raise();
}

void FrmSanelu::piirräTausta() {
    const Sanelun_asettelu& a = asettelu_;
    const int K0 = px(a.Kuvapaneeli[0].Leveys);
    const int K1 = px(a.Kuvapaneeli[1].Leveys);
    const int P = px(a.Paneeli.Leveys);
    const QSize koko(std::max(1, K0 + P + K1), std::max(1, px(a.Kuvapaneeli[0].Korkeus)));
    const std::array<platform::PictureBox*, 3> kohteet{kuvapaneelit_[0], kuvapaneelit_[1],
                                                       paneeli_};
    // Each area's slice of the picture; the bands lighten the picture itself.
    std::vector<QRect> alueet;
    for (platform::PictureBox* k : kohteet)
        alueet.emplace_back(k == kuvapaneelit_[0] ? 0 : k->x(), 0, std::max(1, k->width()),
                            std::max(1, k->height()));
    std::vector<media::Sarakekaista> kaistat;
    if (users::Käyttäjien_tila().Olemusasetukset.Vaalennus == 1) {
        const double W = a.Kuvapaneeli[0].Leveys + a.Paneeli.Leveys +
                         (a.Oikea_sarake ? a.Kuvapaneeli[1].Leveys + 10 : 0);
        const double k0 = a.Kuvapaneeli[0].Leveys / W;
        const double p = a.Paneeli.Leveys / W;
        const double k1 = a.Kuvapaneeli[1].Leveys / W;
        kaistat.push_back(vaalennettu_kaista(koko.width(), 0, k0, 0.7));
        kaistat.push_back(vaalennettu_kaista(koko.width(), k0, p, 0.5));
        if (p + k0 < 1) kaistat.push_back(vaalennettu_kaista(koko.width(), p + k0, k1, 0.7));
    }
    // A picture of one colour, lightened and cut as a theme picture is.
    const auto viipaloi = [&](const QColor& väri) {
        QImage kuva(koko, QImage::Format_RGB32);
        kuva.fill(väri);
        media::Muuta_sarakkeet(kuva, kaistat);
        std::vector<QImage> viipaleet;
        for (const QRect& alue : alueet)
            viipaleet.push_back(kuva.copy(alue));
        return viipaleet;
    };
    std::vector<QImage> viipaleet;
    const QString teema = media::ui::Kuvien_tila().Olemuksen_polut->TeemaPaketti();
    if (!teema.isEmpty()) {
        // The picture as the work box would show it, its colour where none is drawn.
        const QColor työn_väri = QPalette().color(QPalette::Window);
        // Past the picture a slice is black, as a copy of the picture's outside is.
        std::vector<media::Taustan_osa> osat;
        for (const QRect& alue : alueet)
            osat.push_back({alue, QColor(Qt::black)});
        viipaleet = media::Teeman_tausta(teema, koko, {}, osat, nullptr, kaistat);
        exercise::ui::Valmistele_taustat_piirrettyä(*this);
        if (viipaleet.size() != alueet.size()) viipaleet = viipaloi(työn_väri);
    } else {
        viipaleet = viipaloi(QColor(192, 255, 192));
    }
    for (size_t i = 0; i < kohteet.size() && i < viipaleet.size(); ++i)
        kohteet[i]->setImage(viipaleet[i]);
}

void FrmSanelu::vapautaKontrollit() {
    valinta1_->setParent(this);
    valinta1_->hide();
    for (QWidget* t : kuvataustat_)
        delete t;
    for (QWidget* t : tekstit_)
        delete t;
    for (QWidget* p : palautteet_)
        delete p;
    kuvataustat_.clear();
    kaiuttimet_.clear();
    tekstit_.clear();
    palautteet_.clear();
}

// ---- accessors ----

platform::RichTextView* FrmSanelu::Teksti(int r) const {
    return r >= 0 && r < Rivejä() ? tekstit_[static_cast<size_t>(r)] : nullptr;
}
QWidget* FrmSanelu::Palaute(int r) const {
    return r >= 0 && r < Rivejä() ? palautteet_[static_cast<size_t>(r)] : nullptr;
}
QWidget* FrmSanelu::Kaiutin(int r) const {
    return r >= 0 && r < Rivejä() ? kaiuttimet_[static_cast<size_t>(r)] : nullptr;
}
QWidget* FrmSanelu::Valinta(int i) const {
    return i == 0 ? valinta0_ : valinta1_;
}
QWidget* FrmSanelu::Kuvapaneeli(int i) const {
    return kuvapaneelit_[i == 0 ? 0 : 1];
}
QWidget* FrmSanelu::Paneeli() const {
    return paneeli_;
}
bool FrmSanelu::vapaa(int r) const {
    const platform::RichTextView* t = Teksti(r);
    return t && t->isEnabled() && t->editMode() == 0;
}

// ---- the window's own handlers ----

void FrmSanelu::TimerFocus_Timer() {
    TimerFocus.setEnabled(false);
    for (Vastausruutu* t : tekstit_)
        t->setEnabled(true);
    malli_.Rivit_käytössä();
}

void FrmSanelu::Anna_fokus(int r) {
    platform::RichTextView* t = Teksti(r);
    if (!t || !t->isEnabled() || !t->isVisibleTo(this)) return;
    if (t->hasFocus()) return;
    t->setFocus(Qt::OtherFocusReason);
    // An offscreen or inactive window gives no focus event: the handler runs itself.
    if (!t->hasFocus()) Teksti_GotFocus(r);
}

void FrmSanelu::Kaiutin_Click(int r) {
    malli_.Kaiutin_napsautettu(r);
}

void FrmSanelu::Sijoita_kehykset(int r) {
    if (r < 0 || r >= Rivejä()) return;
    QWidget* palaute = Palaute(r);
    valinta0_->move(palaute->x() - px(50), palaute->y() - px(50));
    valinta0_->lower();
    valinta0_->show();
    QWidget* tausta = kuvataustat_[static_cast<size_t>(r)];
    valinta1_->setParent(tausta->parentWidget());
    valinta1_->move(tausta->x() - px(50), tausta->y() - px(50));
    täytä(valinta1_, Qt::white);
    valinta1_->stackUnder(tausta);
    valintakuva_->setPicture(kaiuttimet_[static_cast<size_t>(r)]->Image());
    valintakuva_->setGeometry(px(70), px(70), valinta1_->width() - px(200),
                              valinta1_->height() - px(200));
    valintakuva_->setProperty("Tag", QString::number(r));
    valinta1_->show();
}

void FrmSanelu::AsetaINFO() {
    const Sanelun_tiedot& t = malli_.Tiedot();
    Näytä_harjoituksen_tulosrivi(t.Sanelun_harjoitusnumero, malli_.Oikeat_vastaukset(),
                                 malli_.Väärät_vastaukset(), t.Sanelun_aiheteksti);
}

void FrmSanelu::Näytä_INFO(int r) {
    const auto& kierros = malli_.Tiedot().Sanelukierros;
    if (r < 0 || r >= static_cast<int>(kierros.size())) return;
    const QString& vihje = kierros[static_cast<size_t>(r)].Vihje;
    const std::int16_t vastattu = Ratkaistu(r) ? -1 : 0;
    exercise::ui::Aseta_vihjeteksti(Teksti(r), vihje, vastattu, 0, 0, 0);
    exercise::Näytä_vihjerivi(vihje, vastattu, 0, 0);
}

void FrmSanelu::Soita_sanelu(int r, int laji, int) {
    const auto& kierros = malli_.Tiedot().Sanelukierros;
    if (r < 0 || r >= static_cast<int>(kierros.size())) return;
    media::Soita_leike(1, kierros[static_cast<size_t>(r)].Äänenumero, laji == 1 ? 1 : 0);
}

void FrmSanelu::Lopeta_äänet() {
    media::Lopeta_äänet();
}

bool FrmSanelu::Palauteäänet() const {
    return startup::Käyttäjäasetukset().Palauteäänet == 1;
}

void FrmSanelu::Aseta_edistyminen(float jäljellä, float arvo) {
    Aseta_palkin_edistyminen(jäljellä, arvo);
}

void FrmSanelu::Kierros_valmis() {
    media::Median_tila().Nappikuvat_äänet.Lopetuskello.setEnabled(true);
    menu::Valikon_tila().PalkkiTila.Palaute();
    menu::Valikon_tila().PalkkiTila.Redraw(this);
}

void FrmSanelu::Palaute_MouseDown(int r) {
    malli_.Palaute_painettu(r);
}

void FrmSanelu::Valintakuva_MouseDown(int b) {
    if (b == 1)
        Kaiutin_Click(malli_.Nykyinen_rivi());
    else
        sanavalikko(malli_.Nykyinen_rivi());
}

// ---- the answer boxes ----

void FrmSanelu::Teksti_Change(int r) {
    if (r < 0 || r >= Rivejä()) return;
    malli_.Vastaus_muuttui(r, Teksti(r)->document().text());
}

void FrmSanelu::Teksti_GotFocus(int r) {
    valinta0_->update();
    valinta1_->update();
    malli_.Rivi_sai_fokuksen(r);
}

void FrmSanelu::Teksti_KeyDown(int r, int& keyCode, int shift) {
    if (!isVisible()) return;
    platform::RichTextView* t = Teksti(r);
    if (!t) return;
    if (t->editMode() == 0) t->document().setForeColor(0);
    const Sanelunäppäin n = Sanelun_näppäin(keyCode, shift, platform::capsLockOn(), Ratkaistu(r));
    malli_.Näppäin_alas(r, n.Sarkain);
    if (!Ratkaistu(r) && n.Erikoismerkki != 0) {
        erikoismerkki_ = n.Erikoismerkki;
        erikoismerkki_odottaa_ = true;
    }
    if (n.Sarkain) {
        std::vector<bool> vapaat;
        for (int i = 0; i < Rivejä(); ++i)
            vapaat.push_back(vapaa(i));
        const int kohde = Sarkaimen_kohde(vapaat, r, (shift & 1) != 0);
        keyCode = 0;
        if (kohde >= 0 && kohde != r) Anna_fokus(kohde);
        return;
    }
    if (n.Niele) keyCode = 0;
    // Ctrl+V and Shift+Insert paste plain text, within the box's length limit.
    const bool liitä = (shift == 2 && keyCode == 86) || (shift == 1 && keyCode == 45);
    if (liitä && t->editMode() == 0 && t->isEnabled()) {
        keyCode = 0;
        platform::RichDocument& d = t->document();
        const QClipboard* leikepöytä = QGuiApplication::clipboard();
        const QString lisä = Liitettävä_teksti(leikepöytä ? leikepöytä->text() : QString(),
                                               enimmäispituus_ - (d.length() - d.selLength()));
        if (!lisä.isEmpty()) d.setSelText(lisä);
    }
}

void FrmSanelu::Teksti_KeyPress(int r, int& keyAscii) {
    if (!isVisible()) return;
    if (erikoismerkki_odottaa_) keyAscii = erikoismerkki_;
    // Enter checks and never makes a second line.
    if (keyAscii == 13) {
        keyAscii = 0;
        malli_.Enter(r);
    }
    // An answer box takes no more than the longest accepted answer and some.
    platform::RichTextView* t = Teksti(r);
    if (keyAscii >= 32 && t && enimmäispituus_ > 0) {
        const platform::RichDocument& d = t->document();
        if (d.length() - d.selLength() + 1 > enimmäispituus_) keyAscii = 0;
    }
    if (keyAscii == 19) keyAscii = 0;
    erikoismerkki_odottaa_ = false;
}

void FrmSanelu::Teksti_MouseDown(int r, int b, int x, int y) {
    hiiri_x_ = x;
    hiiri_y_ = y;
    hakuvihje_.clear();
    hakuvihje2_.clear();
    if (b == 1) {
        if (r != malli_.Nykyinen_rivi()) media::Lopeta_äänet();
    } else if (b == 2) {
        sanavalikko(r);
    }
}

// ---- what the round asks ----

void FrmSanelu::Näytä_tuomio(int r, const Sanelutuomio& t) {
    platform::RichTextView* ruutu = Teksti(r);
    platform::RichDocument& d = ruutu->document();
    d.setText(QString());
    d.holdLayout();
    for (qsizetype i = 0; i < t.teksti.size(); ++i) {
        d.setSelStart(d.length());
        d.setForeColor(
            platform::Luettava_bgr(static_cast<std::uint32_t>(t.värit[static_cast<size_t>(i)]),
                                   {platform::bgrFromColor(ruutu->paperColor())}));
        d.setSelText(QString(t.teksti[i]));
    }
    d.formatSelection = false;
    d.setFontName(QStringLiteral("Arial"));
    d.setFontSize(asettelu_.Fontin_koko);
    d.setBold(true);
    d.formatSelection = true;
    d.releaseLayout();
    d.setSelStart(d.length());
    ruutu->setScrollTop(0);
    ruutu->setScrollLeft(0);
    ruutu->refresh();
}

void FrmSanelu::siirräPalautteeseen(int r) {
    platform::RichTextView* t = Teksti(r);
    QWidget* p = Palaute(r);
    const bool fokus = t->hasFocus();
    t->setParent(p);
    t->move(0, 0);
    t->show();
    p->show();
    p->raise();
    if (fokus) t->setFocus();
}

void FrmSanelu::Näytä_ratkaistuna(int r, bool palautelaatikkoon) {
    Teksti(r)->setEditMode(2);
    if (palautelaatikkoon) siirräPalautteeseen(r);
    const std::int16_t kuva = malli_.Tiedot().Sanelukierros[static_cast<size_t>(r)].Kuvanumero;
    const QString paketti = startup::Paketit().Harjoituskuvapaketti;
    if (!paketti.isEmpty() && kuva > 0) {
        auto* kaiutin = kaiuttimet_[static_cast<size_t>(r)];
        kaiutin->clearPicture();
        kaiutin->Image().fill(Qt::white);
        media::Näytä_kuva(kaiutin, paketti, kuva, QString(), media::Laji_wmf);
        if (malli_.Nykyinen_rivi() == r) valintakuva_->setPicture(kaiutin->Image());
    }
}

void FrmSanelu::Piilota_kaiutinkehys() {
    valinta1_->hide();
}

void FrmSanelu::Piilota_kehykset() {
    valinta0_->hide();
    valinta1_->hide();
    paneeli_->setFocus();
}

// ---- pop-up menus ----

void FrmSanelu::sanavalikko(int r) {
    if (r < 0 || r >= Rivejä()) return;
    Anna_fokus(r);
    const Sanelun_tiedot& tiedot = malli_.Tiedot();
    if (Ratkaistu(r)) {
        hakuvihje_ = tiedot.Sanelukierros[static_cast<size_t>(r)].Hakusana;
        hakuvihje2_.clear();
    }
    // The menu is made afresh for every opening, so nothing of an earlier one stays.
    sanavalikko_ = std::make_unique<platform::PopupMenu>(QStringLiteral("mnuPOPUP_Sana"),
                                                         QStringLiteral("Sana"));
    platform::PopupMenu& m = *sanavalikko_;
    const auto pois = [](int n) {
        return menu::Valikon_tila().Palkkipainikkeet[static_cast<size_t>(n)].Tila == -1;
    };
    m.add(QStringLiteral("mnuPOPUP_Sana_Kuuntele"), QStringLiteral("&Kuuntele"),
          [this](platform::PopupEntry&) { ppKuuntelu(); })
        .visible = !pois(menu::Kuuntelu);
    m.add(QStringLiteral("mnuPOPUP_Sana_Sanakirja"), QStringLiteral("&Sanakirja"),
          [this](platform::PopupEntry&) { ppSanakirja(); })
        .visible = !pois(menu::Sanakirja);
    platform::PopupEntry& ali =
        m.add(QStringLiteral("mnuPOPUP_Sana_Syntoaiheet"), QStringLiteral("Syntar&oaiheet"));
    ali.visible = !pois(menu::Tekstora);
    platform::PopupEntry& eka = ali.addArray(QStringLiteral("mnuPOPUP_Sana_Syntoaihe"),
                                             QStringLiteral("synto1"), Avaa_aihe);
    // An item without topics of its own lists the exercise's, from either opening.
    const int kohta = tiedot.Sanelukierros[static_cast<size_t>(r)].Kohdan_indeksi;
    const Sanelukohta* k = Rivin_kohta(tiedot, r);
    const bool omat = k && !k->Aiheet.empty() && !k->Aiheet[0].Avain.isEmpty();
    const std::vector<exercise::Aihepari>& aiheet = omat ? k->Aiheet : tiedot.Sanelun_aiheet;
    const int lähde = omat ? kohta : -1;
    int täytetty = 0;
    for (size_t j = 0; j < aiheet.size(); ++j) {
        if (aiheet[j].Avain.isEmpty()) continue;
        platform::PopupEntry& e =
            täytetty == 0 ? eka : m.load(QStringLiteral("mnuPOPUP_Sana_Syntoaihe"), täytetty);
        e.caption = exercise::Anna_aiheen_otsikko(lähde, static_cast<int>(j));
        e.tag = exercise::Anna_aiheen_avain(lähde, static_cast<int>(j));
        ++täytetty;
    }
    if (täytetty == 0) ali.visible = false;
    m.add(QStringLiteral("mnuPOPUP_Sana_Apunäyttö"), QStringLiteral("&Apunäyttö"),
          [this](platform::PopupEntry&) { ppApunäyttö(); })
        .visible = !pois(menu::Apunäyttö);
    m.popup();
}

void FrmSanelu::ppTekstora() {
    // An item without topics of its own lists the exercise's.
    const Sanelun_tiedot& tiedot = malli_.Tiedot();
    const int r = malli_.Nykyinen_rivi();
    const Sanelukohta* k = Rivin_kohta(tiedot, r);
    const bool omat = k && !k->Aiheet.empty() && !k->Aiheet[0].Avain.isEmpty();
    Näytä_aihevalikko(
        Aiheiden_paikat(tiedot.Sanelun_aiheet, -1),
        Aiheiden_paikat(omat ? k->Aiheet : tiedot.Sanelun_aiheet,
                        omat ? tiedot.Sanelukierros[static_cast<size_t>(r)].Kohdan_indeksi : -1));
}

// ---- bar commands ----

void FrmSanelu::ppKuuntelu() {
    malli_.Kuuntele();
}

void FrmSanelu::ppSanakirja() {
    const int r = malli_.Nykyinen_rivi();
    platform::RichTextView* t = Teksti(r);
    if (!t) return;
    const QString s = t->document().text();
    QString sana;
    if (platform::Trim(s).isEmpty()) {
        sana.clear();
    } else if (t->document().selLength() != 0) {
        sana = t->document().selText();
    } else if (Ratkaistu(r) || t->editMode() != 0) {
        if (s.contains(u' ')) {
            QLabel mitta(s);
            mitta.setFont(t->font());
            mitta.resize(t->size());
            sana = exercise::ui::Hae_sana_kohdasta(hiiri_x_, hiiri_y_, mitta);
        } else {
            sana = s;
        }
    } else {
        sana = Sana_kohdistimen_kohdalta(s, t->document().selStart());
    }
    Avaa_sanakirja_kohdalle(sana, hakuvihje_, hakuvihje2_,
                            static_cast<std::int16_t>(malli_.Kohdan_tulos(r)));
    Anna_fokus(r);
}

void FrmSanelu::ppApunäyttö() {
    const Sanelun_tiedot& tiedot = malli_.Tiedot();
    const int r = malli_.Nykyinen_rivi();
    const Sanelukohta* k = Rivin_kohta(tiedot, r);
    if (!k) return;
    help::Apunäytön_tiedot_t t;
    t.Oikea_ratkaisu = k->Oikea_teksti;
    t.Ääninumero = k->Äänenumero;
    t.Suomennos = k->Hakusana;
    t.Kuvanumero = k->Kuvanumero;
    t.Lisävihjeteksti = k->Vihje;
    for (const auto& v : k->Vaihtoehdot) {
        t.Vaihtoehdot.push_back(v.Vastaus);
        t.Vaihtoehtojen_äänet.push_back(v.Arvo);
    }
    const bool omat = !k->Aiheet.empty() && !k->Aiheet[0].Avain.isEmpty();
    t.Kohdan_aiheet = help::Aiheiden_linkit(omat ? k->Aiheet : tiedot.Sanelun_aiheet);
    t.Harjoituksen_aiheet = help::Aiheiden_linkit(tiedot.Sanelun_aiheet);
    Avaa_apunäyttö_kohdalle(t, static_cast<std::int16_t>(malli_.Kohdan_tulos(r)));
    Anna_fokus(r);
}

void FrmSanelu::vaihdaHarjoitus(int suunta) {
    const auto& luettelo = exercise::Harjoitusten_tila().Harjoitusluettelo;
    const int viimeinen = static_cast<int>(luettelo.size()) - 1;
    if (viimeinen < 1) return;
    auto onSanelu = [&](int n) {
        for (const auto& rivi : luettelo) {
            if (rivi.Numero != n) continue;
            QString t = rivi.Tyyppinimi;
            for (const auto& tyyppi : menu::Valikon_tila().Harjoitustyyppitaulu)
                if (tyyppi.Taulunimi == t) t = tyyppi.Lomaketyyppi;
            return menu::Ikkuna_tyypille(t) == menu::Harjoitusikkunalaji::FrmSanelu;
        }
        return false;
    };
    int n = malli_.Tiedot().Sanelun_harjoitusnumero;
    bool löytyi = false;
    for (int kierros = 0; kierros <= viimeinen && !löytyi; ++kierros) {
        n += suunta;
        if (n < 1) n = viimeinen;
        if (n > viimeinen) n = 1;
        if (!onSanelu(n)) continue;
        if (exercise::Lataa_harjoitus(Ajo(), kolmenumeroinen(n) + QStringLiteral(".eat")) != -1)
            continue;
        löytyi = malli_.Hae_sanelutehtävä(Ajo().Ladattu_harjoitus) == Sanelumuunnos::Muunnettu;
    }
    if (!löytyi) return;
    malli_.Aseta_harjoitusnumero(static_cast<std::int16_t>(n));
    menu::Aseta_harjoitusnumero(QString::number(n), *this);
    malli_.Aloita_kierros();
    vapautaKontrollit();
    rakenna(false);
    malli_.Alusta_pisteet();
    AsetaINFO();
    Soita_sanelu(0, 1, 0);
    TimerFocus.setEnabled(true);
}

// ---- topic lists ----

const std::vector<exercise::Aihepari>* FrmSanelu::Aiheet(std::int16_t tyyppi, int kohta) const {
    return tyyppi == 3 ? Sanelun_aihelista(malli_.Tiedot(), kohta) : nullptr;
}
std::int16_t FrmSanelu::Tehtävälaji() const {
    return malli_.Tiedot().Tehtävälaji;
}
std::int16_t FrmSanelu::Sanelutyyppi() const {
    return malli_.Tiedot().Sanelutyyppi;
}

bool FrmSanelu::eventFilter(QObject* o, QEvent* e) {
    // Moving over the bare answer panel brings the result line back.
    if (o == paneeli_ && e->type() == QEvent::MouseMove) AsetaINFO();
    return QWidget::eventFilter(o, e);
}

void FrmSanelu::closeEvent(QCloseEvent* e) {
    TimerFocus.setEnabled(false);
    QWidget::closeEvent(e);
}

std::unique_ptr<QWidget> Luo_saneluikkuna(std::shared_ptr<exercise::Harjoitusajo> ajo,
                                          std::int16_t harjoitusnumero) {
    auto ikkuna = std::make_unique<FrmSanelu>(std::move(ajo), harjoitusnumero);
    if (!ikkuna->Lataa()) QTimer::singleShot(0, ikkuna.get(), [w = ikkuna.get()] { w->close(); });
    return ikkuna;
}

} // namespace dictation::ui

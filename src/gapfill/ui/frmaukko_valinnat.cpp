// The gap-fill window's choice labels, the help screen and dictionary of a
// gap, the pop-up menu's bar commands and the rule-video button.
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/ui/aanivalmistelu.h"
#include "exercise/ui/apunaytot.h"
#include "exercise/ui/modaalinen.h"
#include "gapfill/ui/frmaukko.h"
#include "help/ui/saanto_ikkuna.h"
#include "media/aani.h"
#include "media/ui/kuvapalvelu.h"
#include "menu/palkkimalli.h"
#include "menu/valikkotila.h"
#include "platform/colors.h"
#include "platform/drag.h"
#include "platform/kuvakontrollit.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"
#include "startup/konteksti.h"
#include "startup/ohjelmatila.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace gapfill::ui {

namespace {

// The type of the rule exercises, which open the rule viewer at once.
constexpr std::int16_t kSääntötyyppi = 10;

// Gives the button number the exercise model works with: its mouse handlers act on 1 and 2, and
// the 4 that stands for the remaining buttons falls through them without effect.
int napin_numero(Qt::MouseButton nappi) {
    if (nappi == Qt::LeftButton) return 1;
    if (nappi == Qt::RightButton) return 2;
    return 4;
}

// Copies one label's state from the model onto its widget. A font size of zero or less becomes
// 8.25 points, and a width below 15 twips becomes 15, so that an empty caption still gives a valid
// rectangle. Visible labels are raised as they are shown, so where two overlap, the later one is
// on top.
void näytä_lappu(QLabel& q, const Valintalappu& l) {
    QFont f(l.Kirjasin.Nimi);
    f.setPointSizeF(l.Kirjasin.Koko > 0 ? l.Kirjasin.Koko : 8.25);
    f.setBold(l.Kirjasin.Lihava);
    q.setFont(f);
    q.setText(l.Kuvateksti);
    QPalette p = q.palette();
    p.setColor(QPalette::WindowText, platform::colorFromBgr(l.Väri));
    q.setPalette(p);
    q.setEnabled(l.Käytössä);
    q.setGeometry(platform::twipsRect(l.Vasen, l.Ylä, std::max(l.Leveys, 15), l.Korkeus));
    q.setVisible(l.Näkyvissä);
    if (l.Näkyvissä) q.raise();
}

} // namespace

void FrmAukko::näytä_valintalaput(const std::vector<Valintalappu>& vaihtoehdot,
                                  const std::vector<Valintalappu>& vihjeet) {
    // Grows a pool of widgets to the count asked for and leaves it alone when it is already large
    // enough. Surplus widgets are hidden further down rather than deleted, so they can serve a
    // later exercise. Each label is a child of fC_, which owns it; the QPointer turns null if the
    // label goes first, hence the null checks in the loops below.
    const auto luo = [&](std::vector<QPointer<QLabel>>& laput, std::size_t määrä,
                         const char* nimi) {
        while (laput.size() < määrä) {
            auto* q = new QLabel(fC_);
            q->setObjectName(QString::fromUtf8(nimi));
            q->setWordWrap(true);
            q->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            q->setMouseTracking(true);
            q->installEventFilter(this);
            q->hide();
            laput.emplace_back(q);
        }
    };
    luo(vaihtoehtolaput_, vaihtoehdot.size(), "Lbl_YOVaihtoehto");
    luo(vihjelaput_, vihjeet.size(), "Lbl_Vihje");
    for (std::size_t i = 0; i < vaihtoehtolaput_.size(); ++i) {
        if (!vaihtoehtolaput_[i]) continue;
        if (i < vaihtoehdot.size())
            näytä_lappu(*vaihtoehtolaput_[i], vaihtoehdot[i]);
        else
            vaihtoehtolaput_[i]->hide();
    }
    // Starts at 1 because entry 0 of the model's hint vector is a placeholder; the widget made for
    // it stays hidden as created.
    for (std::size_t i = 1; i < vihjelaput_.size(); ++i) {
        if (!vihjelaput_[i]) continue;
        if (i < vihjeet.size())
            näytä_lappu(*vihjelaput_[i], vihjeet[i]);
        else
            vihjelaput_[i]->hide();
    }
}

void FrmAukko::äänimerkki() {
    ++äänimerkkejä_;
    QApplication::beep();
}

namespace {

// A stored topic array as the help takes it: element i at index i, so the
// unshown element 0 is there exactly once whatever the array's lower bound.
std::vector<exercise::Aihepari> aiheparit(const Vb_taulukko<Tekstipari>& taulukko) {
    std::vector<exercise::Aihepari> parit;
    // An upper bound of 3 gives four pairs, 0 to 3. An index for which the array yields no element
    // becomes an empty pair, so later elements keep their own index.
    for (std::int64_t i = 0; i <= taulukko.ylä(); ++i) {
        const Tekstipari* p = taulukko.hae(i);
        parit.push_back(p ? exercise::Aihepari{p->Ensimmäinen, p->Toinen} : exercise::Aihepari{});
    }
    return parit;
}

} // namespace

// Gathers what the help screen needs about gap g and opens the screen. Returns false at once when
// the gap has no record or no field entry; otherwise the result is the help's own answer on
// whether it opened.
bool FrmAukko::näytä_aukkoapu(std::int16_t g) {
    const Aukkotietue* t = malli_.Aukkotieto(g);
    if (!t || g < 1 || std::size_t(g) >= malli_.Aukkokentät.size()) return false;
    const Aukkokenttä& a = malli_.Aukkokentät[std::size_t(g)];
    help::Aukkoavun_tiedot tiedot;
    // The answer's state is reduced to -1 or 0, so any non-zero state reaches the help as -1.
    for (const Vastausrivi& r : t->Vastaukset.alkiot)
        tiedot.Vastaukset.push_back(
            {r.Vastausteksti, std::int16_t(r.Vastauksen_tila != 0 ? -1 : 0)});
    if (const QString* s = t->Suomennokset.hae(0)) tiedot.Suomennos = *s;
    tiedot.Aukkovihje = t->Vihje;
    tiedot.Cloze_vihjeet = t->Cloze_vihjeet;
    tiedot.Lisävihje = t->Lisävihje;
    tiedot.Aukon_aiheet = aiheparit(t->Aiheet);
    tiedot.Harjoituksen_aiheet = aiheparit(malli_.Ladattu_aukkoharjoitus.Otsikko.Pykälät);
    tiedot.Ennen = a.Vasen_konteksti;
    tiedot.Jälkeen = a.Oikea_konteksti;
    // The help asks for sound numbers through this callback, which holds g by value and the window
    // by pointer; it must not be called after the window is gone.
    tiedot.Ääninumero = [this, g](int laji, int vastaus) {
        std::int16_t valinta = std::int16_t(vastaus);
        QString tyhjä;
        return malli_.Muodosta_ääninumero(g, laji, valinta, tyhjä);
    };
    const bool avattiin = help::ui::Näytä_aukkoapu(tiedot);
    // The text gets the keyboard focus back whether or not the help opened.
    TXa_->setFocus();
    return avattiin;
}

void FrmAukko::aseta_palkki_tyhjäksi(bool tyhjä) {
    if (tyhjä)
        menu::Valikon_tila().PalkkiTila.Tyhjä();
    else
        menu::Valikon_tila().PalkkiTila.Harjoitus();
    menu::Valikon_tila().PalkkiTila.Redraw(this);
}

void FrmAukko::ppTekstora() {
    malli_.ppTekstora();
}

void FrmAukko::ppApunäyttö() {
    malli_.Menu_Apua_Click();
}

// Passes the mouse events of an option label to the model, with the label's position in the pool
// as its index. Returns false for other objects and for event kinds not handled here, so the
// caller can go on with them. Hint labels are not looked up, so their events end in that false
// too.
bool FrmAukko::valintalapun_tapahtuma(QObject* kohde, QEvent* e) {
    int i = -1;
    for (std::size_t k = 0; k < vaihtoehtolaput_.size(); ++k)
        if (kohde == vaihtoehtolaput_[k].data()) i = int(k);
    if (i < 0) return false;
    const auto twips = [](QMouseEvent* m) {
        return QPoint(platform::pixelsToTwips(int(m->position().x())),
                      platform::pixelsToTwips(int(m->position().y())));
    };
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = twips(m);
        malli_.Lbl_YOVaihtoehto_MouseDown(i, napin_numero(m->button()), p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        // The release is reported before the click, so the stored press position is already
        // cleared when the click selects the label.
        malli_.Lbl_YOVaihtoehto_MouseUp(i, napin_numero(m->button()));
        if (m->button() == Qt::LeftButton) malli_.Lbl_YOVaihtoehto_Click(i);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton) malli_.Lbl_YOVaihtoehto_DblClick(i);
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint p = twips(m);
        auto& vedot = platform::dragManager();
        // The model is told of each move, with or without a button, because it also sets the info
        // line. A drag starts when the model reports movement with the left button held; the check
        // on a running drag keeps further moves from starting it again.
        if (malli_.Lbl_YOVaihtoehto_MouseMove(i, (m->buttons() & Qt::LeftButton) ? 1 : 0, p.x(),
                                              p.y()) &&
            !vedot.dragging()) {
            vedot.setDragMode(vaihtoehtolaput_[std::size_t(i)], platform::DragMode::Manual);
            vedot.begin(vaihtoehtolaput_[std::size_t(i)]);
        }
        return true;
    }
    default:
        return false;
    }
}

void FrmAukko::kytke_valintojen_pudotus() {
    // A choice label dropped on the text is the choices' own; anything else
    // goes on to the drop handling the text had before.
    auto aiempi = TXa_->events.dragDrop;
    // The earlier handler is captured by value, since the assignment replaces the one it was
    // copied from. Each call of this method wraps the handler once more.
    TXa_->events.dragDrop = [this, aiempi](QObject* lähde, int x, int y) {
        for (std::size_t k = 0; k < vaihtoehtolaput_.size(); ++k) {
            if (lähde != vaihtoehtolaput_[k].data()) continue;
            malli_.Valinta2_pudotus(int(k), TXa_->hitTest(QPoint(x, y)));
            return;
        }
        if (aiempi) aiempi(lähde, x, y);
    };
}

// ---- The rule-video button ----

void FrmAukko::luo_sääntönappi() {
    Pic_saanto_ = new platform::PictureBox(fA_);
    Pic_saanto_->setObjectName(QStringLiteral("Pic_sääntö"));
    Pic_saanto_->setMouseTracking(true);
    Pic_saanto_->installEventFilter(this);
    Pic_saanto_->hide();
}

// Places the button at the right edge and makes room for it beside the text. Does nothing for
// other exercise types or once the display is marked as initialised.
void FrmAukko::sijoita_sääntönappi() {
    if (Ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi != kSääntötyyppi) return;
    if (malli_.Näytön_tila.Näyttö_alustettu != 0) return;
    // The width is twice the text's left offset and the height a third of that: with the text at x
    // = 30 the button is 60 by 20 pixels, 20 pixels from the top.
    const int leveys = std::max(3, 2 * TXa_->x());
    const int korkeus = std::max(1, leveys / 3);
    Pic_saanto_->setGeometry(fA_->width() - leveys, korkeus, leveys, korkeus);
    // Our text runs nearer the right edge than the button leaves room for:
    // the page's right margin grows until no line reaches under the button.
    platform::RichDocument& d = TXa_->document();
    platform::PageSetup sivu = d.page();
    const int väli = 4;
    const int tilaa = fA_->width() - leveys - väli - TXa_->x();
    const int zoom = std::max(1, TXa_->zoom());
    // The free pixels are converted to twips and divided by the zoom, as the page is measured
    // unzoomed. With 706 pixels free, 15 twips to a pixel and a page 12000 wide, the margin is
    // 12000 - 10590 = 1410 at 100 % and 12000 - 5295 = 6705 at 200 %.
    const int oikea = sivu.width - platform::pixelsToTwips(std::max(0, tilaa)) * 100 / zoom;
    // The margin may grow but not shrink, and it is left alone when it would use up the whole
    // line.
    if (oikea > sivu.right && oikea < sivu.width - sivu.left) {
        sivu.right = oikea;
        d.setPage(sivu);
    }
    media::Näytä_kuva(Pic_saanto_, startup::Paketit().Sääntöpaketti, 0,
                      QStringLiteral("video kutsu.jpg"), media::Laji_jpg);
    Pic_saanto_->show();
    Pic_saanto_->raise();
}

void FrmAukko::avaa_sääntö_automaattisesti() {
    if (Ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi != kSääntötyyppi || sääntö_avattu_) return;
    // Set before the opening is scheduled, so a second call in the meantime does not schedule
    // another.
    sääntö_avattu_ = true;
    // Once the window stands painted on the screen, before the rest of the
    // work after its paint; opened on a turn of its own, as the viewer waits
    // in a loop of its own while it is open.
    exercise::ui::Piirron_jälkeen_ensin(*this, "opsaro_saanto_auki", [this] {
        QTimer::singleShot(0, this, [this] { Pic_sääntö_Click(); });
    });
}

void FrmAukko::Pic_sääntö_Click() {
    media::Lopeta_äänet();
    // Disabled while the viewer is open, which sääntönapin_tapahtuma checks, so a second click
    // cannot open another one.
    Pic_saanto_->setEnabled(false);
    // The viewer leaves the bar with its info line in sight.
    const QWidget& palkki = Palkkiruutu_palkki();
    const QRect vapaana(palkki.mapToGlobal(QPoint(0, 0)), palkki.size());
    exercise::ui::Avaa_modaalinen_näyttö([&vapaana](exercise::ui::Modaalinen_näyttö& suoja) {
        suoja.Lukitse();
        help::ui::Näytä_sääntö([&suoja](QWidget& w) { suoja.Näytä(w); }, vapaana);
    });
    // The window may have been closed while the viewer was open; the button is then left
    // untouched.
    if (!suljettu_) Pic_saanto_->setEnabled(true);
}

bool FrmAukko::sääntönapin_tapahtuma(QObject* kohde, QEvent* e) {
    if (kohde != Pic_saanto_) return false;
    if (e->type() == QEvent::MouseMove) {
        QString teksti = QStringLiteral("Tällä painikkeella voit avata videon");
        malli_.MuutaInforiviä(teksti);
        Pic_saanto_->setToolTip(QStringLiteral("Avaa video"));
        // A move is not consumed, so the button still gets its own handling of it.
        return false;
    }
    // An event filter sees mouse events before a disabled widget discards them, so the enabled
    // state has to be tested here.
    if (e->type() == QEvent::MouseButtonRelease && Pic_saanto_->isEnabled() &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Pic_sääntö_Click();
        return true;
    }
    return false;
}

} // namespace gapfill::ui

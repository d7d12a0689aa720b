// The word labels of the gap-fill window: shown as the engine lays them out,
// pressed, pointed at and dragged onto the text through the drag manager.
#include "exercise/ui/ikkunatila.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "gapfill/ui/frmaukko.h"
#include "platform/colors.h"
#include "platform/drag.h"
#include "platform/richtext_view.h"
#include "platform/twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>

namespace gapfill::ui {

namespace {

// The two drag icons: "Drop" where the word can go, "Drag" elsewhere.
QPixmap raahauskuvake(bool pudotus) {
    QPixmap kuva(32, 32);
    kuva.fill(Qt::transparent);
    QPainter p(&kuva);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(2, 2, 14, 10);
    // Both pictures share the white card at the top left. The drop icon adds a green arrow
    // pointing down, the other a red ring of radius 7 round (20, 22) with a slash through its
    // centre.
    if (pudotus) {
        p.setPen(QPen(QColor(0, 128, 0), 3));
        p.drawLine(10, 16, 10, 28);
        p.drawLine(4, 22, 10, 28);
        p.drawLine(16, 22, 10, 28);
    } else {
        p.setPen(QPen(QColor(192, 0, 0), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPoint(20, 22), 7, 7);
        p.drawLine(15, 27, 25, 17);
    }
    return kuva;
}

// Word labels count from 1, so the search skips entry 0 and a result of 0 means the object is no
// word label.
int sanalappu(const std::vector<QPointer<QLabel>>& laput, const QObject* o) {
    for (std::size_t i = 1; i < laput.size(); ++i)
        if (laput[i].data() == o) return int(i);
    return 0;
}

} // namespace

// Connects the text control's drag events to the engine. Both handlers do nothing while no
// exercise is set. While a drag moves over the text, the engine's answer for that point picks the
// icon; the drop hands over the same description of the source and then puts the focus back on the
// text.
void FrmAukko::kytke_raahaus() {
    auto& e = TXa_->events;
    e.dragOver = [this](QObject* lähde, int x, int y, int) {
        if (malli_.AukkoTyyppi == Ei_harjoitusta) return;
        const bool pudotus = malli_.TXa_DragOver(raahattava(lähde), x, y);
        if (auto* w = qobject_cast<QWidget*>(lähde))
            platform::dragManager().setDragIcon(w, raahauskuvake(pudotus));
    };
    e.dragDrop = [this](QObject* lähde, int x, int y) {
        if (malli_.AukkoTyyppi == Ei_harjoitusta) return;
        malli_.TXa_DragDrop(raahattava(lähde), x, y);
        TXa_->setFocus();
    };
}

// Choice labels count from 0, so a miss has to be -1 here. The null test matters because the
// pointer to a deleted label reads as null and would otherwise match a null object.
int FrmAukko::valintalappu(const QObject* o) const {
    for (std::size_t k = 0; k < vaihtoehtolaput_.size(); ++k)
        if (o && vaihtoehtolaput_[k].data() == o) return int(k);
    return -1;
}

// Describes a drag source for the engine, trying word labels first, then choice labels, then any
// other label, which gives only its text. A source that is none of these, null included, leaves
// the description at its defaults.
Raahattava FrmAukko::raahattava(QObject* lähde) const {
    Raahattava r;
    if (const int i = sanalappu(SANA_, lähde); i > 0) {
        r.laji = Raahattava::Sana;
        r.indeksi = i;
        // The engine's list and the window's labels are separate vectors, so the index is checked
        // before the text and tag are read from the engine's entry.
        if (std::size_t(i) < malli_.SANA.size()) {
            r.teksti = malli_.SANA[std::size_t(i)].Teksti;
            r.tag = malli_.SANA[std::size_t(i)].Tag;
        }
    } else if (const int k = valintalappu(lähde); k >= 0) {
        // A choice label carries its gap in its Tag.
        r.laji = Raahattava::Vaihtoehto;
        r.indeksi = k;
        r.teksti = vaihtoehtolaput_[std::size_t(k)]->text();
        if (std::size_t(k) < malli_.Lbl_YOVaihtoehto.size()) {
            const Valintalappu& v = malli_.Lbl_YOVaihtoehto[std::size_t(k)];
            // The tag joins gap and sound with a semicolon: gap 3 with sound "a" gives "3;a". The
            // printed list builds its tags the same way.
            r.tag = QString::number(v.Aukko) + u';' + v.Ääni;
        }
    } else if (auto* l = qobject_cast<QLabel*>(lähde)) {
        r.teksti = l->text();
    }
    return r;
}

// Returns true only for a press, which then never reaches the label itself. Moves are reported to
// the engine but still passed on, and objects that are not word labels are left alone.
bool FrmAukko::sanalapun_tapahtuma(QObject* kohde, QEvent* e) {
    const int i = sanalappu(SANA_, kohde);
    if (i == 0) return false;
    if (e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const int painike = m->button() == Qt::LeftButton    ? 1
                            : m->button() == Qt::RightButton ? 2
                                                             : 4;
        malli_.SANA_MouseDown(i, painike);
        if (painike == 1) TXa_->setFocus();
        return true;
    }
    if (e->type() == QEvent::MouseMove) malli_.SANA_MouseMove(i);
    return false;
}

// Matches the labels to the engine's list, then copies each entry's state onto its label. Entry 0
// is created but stays hidden, and it survives even an empty list. Going from 5 entries to 3
// removes labels 4 and 3 and leaves 1 and 2 in use.
void FrmAukko::näytä_sanalaput(const std::vector<Sanalappu>& laput) {
    auto& raahaus = platform::dragManager();
    while (SANA_.size() < laput.size()) {
        auto* l = new QLabel(fC_);
        l->setObjectName(QStringLiteral("SANA"));
        // Without tracking, Qt sends moves only while a button is held, and the engine would not
        // learn that the pointer is merely over a word.
        l->setMouseTracking(true);
        l->installEventFilter(this);
        l->hide();
        // Dragged over itself where its drag begins, the label becomes the selected one.
        raahaus.setDropTarget(l, platform::DropTarget{[this, l](QWidget* lähde, QPoint, int) {
                                                          TXa_->setFocus();
                                                          // The index is looked up when the event comes, so a
                                                          // label already taken out of the list gives 0 here.
                                                          const int i = sanalappu(SANA_, l);
                                                          if (lähde) raahaus_kuvake(lähde);
                                                          malli_.SANA_DragOver(i,
                                                                               raahattava(lähde));
                                                      },
                                                      [](QWidget*, QPoint) {}});
        if (exercise::ui::Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä.Asennettu())
            exercise::ui::Anna_työkaluvihje().AddTool(l, QString());
        SANA_.emplace_back(l);
    }
    // Labels the engine unloaded go.
    while (SANA_.size() > std::max<std::size_t>(laput.size(), 1)) {
        // Out of the list first: the label may be the source of the drop
        // being handled, and its last events must not find it there.
        QPointer<QLabel> l = SANA_.back();
        SANA_.pop_back();
        if (!l) continue;
        // The drop handler holds a bare pointer to the label, so it is withdrawn before the label
        // is deleted.
        raahaus.removeDropTarget(l);
        l->hide();
        // Deletion waits for the event loop, since one of the label's own events may still be
        // running.
        l->deleteLater();
    }
    for (std::size_t i = 1; i < SANA_.size(); ++i) {
        QLabel* l = SANA_[i];
        if (!l) continue;
        const Sanalappu& s = laput[i];
        QFont f(s.Kirjasin.Nimi);
        // A size of zero or less is no valid point size for Qt, so 8.25 points stands in.
        f.setPointSizeF(s.Kirjasin.Koko > 0 ? s.Kirjasin.Koko : 8.25);
        f.setBold(s.Kirjasin.Lihava);
        f.setItalic(s.Kirjasin.Kursiivi);
        l->setFont(f);
        l->setText(s.Teksti);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, platform::colorFromBgr(s.Väri));
        // The disabled colour group gets the same colour, or a disabled word would be drawn in the
        // palette's grey.
        p.setColor(QPalette::Disabled, QPalette::WindowText, platform::colorFromBgr(s.Väri));
        l->setPalette(p);
        l->setWordWrap(!s.Automaattikoko);
        l->setFrameShape(s.Reunus ? QFrame::Box : QFrame::NoFrame);
        l->setEnabled(s.Käytössä);
        l->setGeometry(platform::twipsRect(s.Vasen, s.Ylä, s.Leveys, s.Korkeus));
        // A label without text counts as hidden whatever the engine's flag says, and a hidden
        // label cannot be dragged.
        const bool näkyy = s.Näkyvissä && !s.Teksti.isEmpty();
        raahaus.setDragMode(l, s.Raahattava && näkyy ? platform::DragMode::Automatic
                                                     : platform::DragMode::Manual);
        l->setVisible(näkyy);
        // Raising in index order puts the later label on top where two overlap.
        if (näkyy) l->raise();
    }
}

void FrmAukko::raahaus_kuvake(QWidget* lähde) {
    platform::dragManager().setDragIcon(lähde, raahauskuvake(false));
}

// Gives the label column's inner size in twips, the unit of the engine's label positions. Before
// the first layout it first sizes the window to its screen and lays the columns out, because the
// column's width would otherwise not yet be the one the labels are placed in.
QSize FrmAukko::sarakkeen_koko() {
    // The builders run while the window loads, before its first layout.
    if (malli_.Näytön_tila.Näyttö_alustettu == 0) {
        // The window takes the whole screen when it is shown; lay it out so now.
        QScreen* näyttö = screen() ? screen() : QGuiApplication::primaryScreen();
        if (näyttö && size() != näyttö->geometry().size()) setGeometry(näyttö->geometry());
        Skaalaa_AukkoNäyttö();
    }
    return QSize(platform::pixelsToTwips(fC_->width()), platform::pixelsToTwips(fC_->height()));
}

// Index 0, an index past the end and a deleted label are ignored. The tooltip window must be
// installed too, the same condition under which the label was registered with it.
void FrmAukko::aseta_sanalapun_vihje(int indeksi, const QString& teksti) {
    if (indeksi < 1 || std::size_t(indeksi) >= SANA_.size() || !SANA_[std::size_t(indeksi)]) return;
    if (!exercise::ui::Harjoitusikkunoiden_tila().Työkaluvihjeen_liitäntä.Asennettu()) return;
    auto& v = exercise::ui::Anna_työkaluvihje();
    if (v.ToolText(SANA_[std::size_t(indeksi)]) != teksti)
        v.setToolText(SANA_[std::size_t(indeksi)], teksti);
}

} // namespace gapfill::ui

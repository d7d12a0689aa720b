// The settings window: clicks reach the rules, and Apply, OK and Cancel take
// the controls back, put them into effect and save - or leave everything.
#include "fake_contracts.h"
#include "platform/kuvakontrollit.h"
#include "startup/kayttajaasetukset.h"
#include "startup/konteksti.h"
#include "startup/ui/frmasetukset.h"
#include "startup/ui/kayttoliittymatila.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace startup;
using K = Asetuskontrolli;

namespace {

// Opens the settings dialog through Näytä_asetukset with steps that act as the user while the
// window is up, then checks the shared settings in Konteksti() and a list of recorded service
// calls. One object serves as both the display services and the save service, so the list also
// shows the order between the two. The fixture installs that object and sets the default settings
// before each test. The last two tests check layout only: captions and drop-down lists must have
// the room their text needs.
struct Palvelut : Asetusnäytön_palvelut_t, Tallennuspalvelu_t {
    QStringList tapahtumat;
    Olemusvalinta otettu;
    // These two names must stay as they are: the fixture selects the second as the current
    // background, and the Apply test looks up the first with findText.
    Olemustiedot Olemukset() override { return {1, {"vuoret", "antiikin_maailma"}}; }
    void Näytä_taustakuva(platform::ImageBox*, const QString& nimi) override {
        tapahtumat << "kuva " + nimi;
    }
    void Ota_olemusvalinta(const Olemusvalinta& v) override {
        otettu = v;
        tapahtumat << "olemus";
    }
    // The bool goes into the text as 0 or 1, so hiding the status line is recorded as "tilarivi
    // 0".
    void Päivitä_tilarivi(bool valittu) override {
        tapahtumat << QString("tilarivi %1").arg(valittu);
    }
    void Ota_asetukset_käyttöön() override { tapahtumat << "käyttöön"; }
    void Sovita_aukkoikkuna() override { tapahtumat << "aukkoikkuna"; }
    QString Äänikokeen_polku(std::int32_t laji) override {
        tapahtumat << QString("ääninäyte %1").arg(laji);
        return QString();
    }
    // Saving succeeds in each of these tests; a refused save would need a different return value
    // here.
    bool Tallenna_oppilastiedot() override {
        tapahtumat << "tallennus";
        return true;
    }
    void Kirjoita_virhelogiin(const QString&) override {}
};

struct Asetusdialogi : ::testing::Test {
    Palvelut p;
    // Both Installed members are declared after p and so are destroyed before it; p must outlive
    // them because they refer to it.
    testing_support::Installed<Asetusnäytön_palvelut_t> a{
        startup::Käyttöliittymän_tila().Asetusnäytön_palvelut, p};
    testing_support::Installed<Tallennuspalvelu_t> t{startup::Konteksti().Tallennuspalvelu, p};
    void SetUp() override {
        Aseta_oletusasetukset();
        // Set after the defaults, so that they cannot overwrite the name.
        startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Taustan_nimi = "antiikin_maailma";
    }
    // Opens the dialog and runs the steps while it is "shown".
    void avaa(const std::function<void(FrmAsetukset&)>& askeleet) {
        // The cast is unchecked and relies on the window being a FrmAsetukset. The steps are
        // captured by reference, so they have to run before Näytä_asetukset returns.
        Näytä_asetukset([&](QWidget& w) { askeleet(static_cast<FrmAsetukset&>(w)); });
    }
};

TEST_F(Asetusdialogi, LoadsOnGeneralTabWithApplyOffAndThePreviewPicture) {
    avaa([&](FrmAsetukset& w) {
        EXPECT_EQ(w.TabAsetukset->currentIndex(), 0);
        EXPECT_FALSE(w.BtnKäytä->isEnabled());
        EXPECT_EQ(w.ComboValikkoTausta->currentText(), "antiikin_maailma");
        EXPECT_EQ(w.Ruutu(K::ChkNumeroiAukko)->checkState(), Qt::PartiallyChecked);
        EXPECT_TRUE(w.windowTitle() == "Asetukset");
    });
    // Opening the window is enough to draw the preview and ask for a sound sample, but it must not
    // save.
    EXPECT_TRUE(p.tapahtumat.contains("kuva antiikin_maailma"));
    EXPECT_TRUE(p.tapahtumat.contains("ääninäyte 6"));
    EXPECT_FALSE(p.tapahtumat.contains("tallennus"));
}

TEST_F(Asetusdialogi, CancelTakesNothing) {
    // A copy, not a reference: it has to keep the old values while the dialog works on the shared
    // settings.
    const Käyttäjäasetukset_t ennen = startup::Konteksti().Käyttäjäasetukset;
    avaa([&](FrmAsetukset& w) {
        w.Ruutu(K::ChkValikonTilarivi)->click();
        w.Ruutu(K::ChkNumeroiAukko)->click();
        w.OptTulos[1]->click();
        EXPECT_TRUE(w.BtnKäytä->isEnabled());
        w.BtnPeruuta->click();
        EXPECT_FALSE(w.isVisible());
    });
    // The two states are compared as written records, so each field the writer puts out counts.
    // The local a hides the fixture's member of that name.
    platform::RecordWriter a, b;
    Kirjoita_käyttäjäasetukset(a, ennen);
    Kirjoita_käyttäjäasetukset(b, startup::Konteksti().Käyttäjäasetukset);
    EXPECT_EQ(a.data(), b.data());
    EXPECT_FALSE(p.tapahtumat.contains("tallennus"));
    EXPECT_FALSE(p.tapahtumat.contains("olemus"));
}

TEST_F(Asetusdialogi, ApplyTakesPutsIntoEffectSavesAndWaitsForTheNextChange) {
    avaa([&](FrmAsetukset& w) {
        w.Ruutu(K::ChkValikonTilarivi)->click();
        EXPECT_EQ(w.Ruutu(K::ChkValikonTilarivi)->checkState(), Qt::Unchecked);
        w.Ruutu(K::ChkNumeroiAukko)->click(); // grayed -> checked
        EXPECT_EQ(w.Ruutu(K::ChkNumeroiAukko)->checkState(), Qt::Checked);
        w.ComboValikkoTausta->setCurrentIndex(w.ComboValikkoTausta->findText("vuoret"));
        // Cleared right before the click, because the comparison below is exact and calls recorded
        // while opening the window would break it.
        p.tapahtumat.clear();
        w.BtnKäytä->click();
        EXPECT_FALSE(w.BtnKäytä->isEnabled());
        // The order matters: the choices are taken and put into effect before the save, and the
        // gap window is fitted last.
        EXPECT_EQ(p.tapahtumat,
                  QStringList({"olemus", "tilarivi 0", "käyttöön", "tallennus", "aukkoikkuna"}));
        EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Valikkovalinnat.Näytä_tilarivi, 0);
        EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Numeroi_aukot, 1);
        EXPECT_EQ(p.otettu.Taustan_nimi, "vuoret");
        // Apply has just switched itself off, so this click shows that one further change switches
        // it on again. It also turns the centred hint off, which OK stores as the 0 checked after
        // the dialog.
        w.Ruutu(K::ChkAukkoVihje)->click();
        EXPECT_TRUE(w.BtnKäytä->isEnabled());
        p.tapahtumat.clear();
        w.BtnOK->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(p.tapahtumat.contains("tallennus"));
    });
    EXPECT_EQ(startup::Konteksti().Käyttäjäasetukset.Vihje_keskellä, 0);
    EXPECT_EQ(startup::Asetusikkuna(), nullptr);
}

TEST_F(Asetusdialogi, UncheckedSoundsLockTheDependentBoxes) {
    avaa([&](FrmAsetukset& w) {
        // Sounds are on by default, so the first click turns them off and disables the boxes that
        // depend on them; the second brings them back.
        w.Ruutu(K::ChkÄänetKäytössä)->click();
        EXPECT_FALSE(w.Ruutu(K::ChkPalauteÄänet)->isEnabled());
        EXPECT_FALSE(w.Ruutu(K::ChkKuunteleVastaus)->isEnabled());
        w.Ruutu(K::ChkÄänetKäytössä)->click();
        EXPECT_TRUE(w.Ruutu(K::ChkPalauteÄänet)->isEnabled());
        EXPECT_TRUE(w.Ruutu(K::ChkKuunteleKonteksti)->isEnabled());
    });
}

// The keys of a dialog: Esc cancels, Enter takes the changes as OK does.
TEST_F(Asetusdialogi, EscCancelsAndEnterIsOK) {
    struct Tapaus {
        Qt::Key näppäin;
        bool tallennetaan;
    };
    // SetUp runs once for the three passes. Return stores the changed box, so the Enter pass
    // starts from the opposite state, and its click is still a change.
    for (const Tapaus t : {Tapaus{Qt::Key_Escape, false}, Tapaus{Qt::Key_Return, true},
                           Tapaus{Qt::Key_Enter, true}}) {
        SCOPED_TRACE(t.näppäin);
        p.tapahtumat.clear();
        bool suljettu = false;
        avaa([&](FrmAsetukset& w) {
            w.Ruutu(K::ChkValikonTilarivi)->click();
            // The key is sent to a box and not to the window, so it has to work from a focused
            // control.
            w.Ruutu(K::ChkValikonTilarivi)->setFocus();
            QTest::keyClick(w.Ruutu(K::ChkValikonTilarivi), t.näppäin);
            // Carries the result out of the steps. It starts as false, so steps that never ran
            // would fail the test too.
            suljettu = !w.isVisible();
        });
        EXPECT_TRUE(suljettu);
        EXPECT_EQ(p.tapahtumat.contains("tallennus"), t.tallennetaan);
    }
}

// Every caption of a box or an option is shown whole: as wide as it asks to
// be, and under no other control of its group.
TEST_F(Asetusdialogi, NoCaptionIsCutOrCovered) {
    avaa([&](FrmAsetukset& w) {
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            if (!qobject_cast<QRadioButton*>(b) && !qobject_cast<QCheckBox*>(b)) continue;
            SCOPED_TRACE(b->text().toStdString());
            EXPECT_GE(b->width(), b->sizeHint().width());
            // For a box at y 0 and 20 high the middle line is y 9: a neighbour starting at y 15
            // overlaps the box but passes, one starting at y 8 fails.
            const QRect oma = b->geometry();
            // The caption's middle line: rows stacked closer than their height still read.
            const QRect teksti(oma.left(), oma.center().y(), b->sizeHint().width(), 1);
            for (QWidget* muu :
                 b->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (muu == b || !muu->isVisibleTo(&w)) continue;
                EXPECT_FALSE(teksti.intersects(muu->geometry()))
                    << "covered by " << muu->metaObject()->className();
            }
        }
    });
}

// The drop-down lists of the menu page show every choice whole (the demo's
// background "antiikin_maailma" too), closed and open, and stay inside
// their frame over no other control.
TEST_F(Asetusdialogi, TheDropDownListsShowTheirChoicesWhole) {
    avaa([&](FrmAsetukset& w) {
        // The page has to be current first, since isVisibleTo is false for controls on a hidden
        // page and the overlap check would skip them.
        w.TabAsetukset->setCurrentIndex(1);
        for (QComboBox* c : {w.ComboValikkotyyli, w.ComboValikkoTausta}) {
            // QComboBox::initStyleOption is protected, so the fields that the style needs to place
            // the text area are filled in by hand.
            QStyleOptionComboBox o;
            o.initFrom(c);
            o.rect = c->rect();
            o.frame = c->hasFrame();
            const QRect kenttä = c->style()->subControlRect(QStyle::CC_ComboBox, &o,
                                                            QStyle::SC_ComboBoxEditField, c);
            for (int i = 0; i < c->count(); ++i) {
                SCOPED_TRACE(c->itemText(i).toStdString());
                const int leveys = c->fontMetrics().horizontalAdvance(c->itemText(i));
                EXPECT_LE(leveys, kenttä.width());
                // The open list may be wider than the closed box if its view has been given a
                // larger minimum width.
                EXPECT_LE(c->view()->sizeHintForColumn(0),
                          std::max(c->width(), c->view()->minimumWidth()));
            }
            QWidget* kehys = c->parentWidget();
            EXPECT_TRUE(kehys->rect().contains(c->geometry()));
            for (QWidget* muu :
                 kehys->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (muu == c || !muu->isVisibleTo(&w)) continue;
                EXPECT_FALSE(c->geometry().intersects(muu->geometry()))
                    << "over " << muu->metaObject()->className();
            }
        }
        // The loops above would also pass on an empty list, so the long name is checked to be
        // there.
        EXPECT_GE(w.ComboValikkoTausta->findText(QStringLiteral("antiikin_maailma")), 0);
    });
}

} // namespace

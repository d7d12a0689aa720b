#pragma once
// The crossword window on the offscreen platform: what it needs around it
// (info line, tooltip, textbook link, dictionary and help, the bar's progress
// strip, the final feedback) recorded by fakes, keys and clicks sent as the
// toolkit sends them.
#include "common/fake_contracts.h"
#include "common/fake_sound.h"
#include "common/testing.h"
#include "crossword/ui/frmisoristikko.h"
#include "dictionary/sanakirjan_avaus.h"
#include "exercise/infotekstit.h"
#include "exercise/lopeta_harjoitus.h"
#include "exercise/pisteytys.h"
#include "exercise/ui/modaalinen.h"
#include "exercise/ui/tyokaluvihjeet.h"
#include "help/ui/frmapu.h"
#include "menu/palkkilomake.h"
#include "platform/richtext_view.h"
#include "startup/kirjakomento.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace crossword_ui_tests {

struct Inforivi_kirjuri : exercise::Inforivi {
    void Aseta_infoteksti(const QString& t) override { rivit << t; }
    void Aseta_perusinfoteksti(const QString& t) override { rivit << t; }
    QStringList rivit;
};

struct Vihje_kirjuri : exercise::ui::Työkaluvihje {
    bool Create(QWidget*) override { return true; }
    void setMaxTipWidth(std::int16_t) override {}
    void setDelayTime(std::int32_t, std::int32_t) override {}
    bool AddTool(QWidget* k, const QString& t) override {
        if (työkalut.contains(k)) return false;
        työkalut.insert(k);
        tekstit[k] = t;
        return true;
    }
    QString ToolText(QWidget* k) const override { return tekstit.value(k); }
    void setToolText(QWidget* k, const QString& t) override { tekstit[k] = t; }
    QSet<QWidget*> työkalut;
    QHash<QWidget*, QString> tekstit;
};

struct Kirja_kirjuri : startup::Kirjakomennot {
    void Lähetä_kirjakomento(std::int32_t k, const QString& a) override {
        komennot << QStringLiteral("%1 %2").arg(k).arg(a);
    }
    QStringList komennot;
};

// The dictionary's openings and the help screens the window shows, recorded;
// the help screen's text is read while it is shown (Katso).
struct Apuikkunat : dictionary::Sanakirjaikkuna_t {
    void Avaa_sanakirja(const dictionary::Sanakirjan_avaus& avaus) override {
        haut.push_back(avaus);
    }
    void Katso(QWidget& w) {
        if (auto* apu = qobject_cast<help::ui::FrmApu*>(&w))
            apunäytöt << apu->TXapunäyttö->document().text();
    }
    std::vector<dictionary::Sanakirjan_avaus> haut;
    QStringList apunäytöt;
};

struct Edistyminen : exercise::Pisteytysliitännät {
    void Aseta_edistyminen(float j, float a) override {
        arvot.emplace_back(j, a);
        ikkunat.push_back(menu::Anna_palkkilomake());
    }
    std::vector<std::pair<float, float>> arvot;
    // The bar's window in front at each call.
    std::vector<menu::Palkkilomake*> ikkunat;
};

struct Loppupalaute : exercise::Loppupalautteen_näyttäjä_t {
    void Näytä_loppupalaute(int) override { ++näytetty; }
    int näytetty = 0;
};

// A key as the toolkit delivers it.
inline void näppäin(QWidget& w, int avain, Qt::KeyboardModifiers m = Qt::NoModifier,
                    const QString& teksti = QString()) {
    QKeyEvent alas(QEvent::KeyPress, avain, m, teksti);
    QApplication::sendEvent(&w, &alas);
    QKeyEvent ylös(QEvent::KeyRelease, avain, m, teksti);
    QApplication::sendEvent(&w, &ylös);
}

// A character typed without modifiers.
inline void merkki(QWidget& w, QChar c) {
    const QChar iso = c.toUpper();
    const int avain = iso >= u'A' && iso <= u'Z' ? int(iso.unicode()) : int(Qt::Key_unknown);
    näppäin(w, avain, Qt::NoModifier, QString(c));
}

inline void hiiri(QWidget& w, QEvent::Type tyyppi, QPoint p, Qt::MouseButton b) {
    QMouseEvent e(tyyppi, QPointF(p), w.mapToGlobal(QPointF(p)), b,
                  tyyppi == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b),
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

inline void klikkaa(QWidget& w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    hiiri(w, QEvent::MouseButtonPress, p, b);
    hiiri(w, QEvent::MouseButtonRelease, p, b);
}

} // namespace crossword_ui_tests

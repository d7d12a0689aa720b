/*
 * Gives tests a real widget to work the bar on. Each command override only appends its own name to
 * komennot, so a test can read there which commands ran and in what order, and nothing is carried
 * out. A resize lays the bar out again and redraws it through the shared menu state.
 */
#pragma once
// A real window that hosts the bar through the shared bar parts, recording
// the commands the bar runs on it.
#include "menu/palkkimalli.h"
#include "menu/palkkipiirto.h"
#include "menu/ui/palkkiruutu.h"
#include "menu/valikkotila.h"

#include <QStringList>
#include <QWidget>

class Testi_ikkuna : public QWidget, public menu::ui::Palkkilomakeikkuna {
  public:
    // QWidget is the first base, so it is already built when the second base receives a reference
    // to it.
    Testi_ikkuna() : QWidget(nullptr), Palkkilomakeikkuna(static_cast<QWidget&>(*this)) {
        resize(900, 500);
    }
    QStringList komennot;
    void ppPalaa() override { komennot << QStringLiteral("ppPalaa"); }
    void ppPoistu() override { komennot << QStringLiteral("ppPoistu"); }
    void ppTekstora() override { komennot << QStringLiteral("ppTekstora"); }
    void ppSanakirja() override { komennot << QStringLiteral("ppSanakirja"); }
    void ppApunäyttö() override { komennot << QStringLiteral("ppApunäyttö"); }
    void ppKuuntelu() override { komennot << QStringLiteral("ppKuuntelu"); }
    void ppTulosta() override { komennot << QStringLiteral("ppTulosta"); }
    void ppEdellinenharjoitus() override { komennot << QStringLiteral("ppEdellinenharjoitus"); }
    void ppSeuraavaharjoitus() override { komennot << QStringLiteral("ppSeuraavaharjoitus"); }
    void ppMinimize() override { komennot << QStringLiteral("ppMinimize"); }
    void ppExit() override { komennot << QStringLiteral("ppExit"); }

  protected:
    void resizeEvent(QResizeEvent*) override {
        // Placed before the redraw, so that the bar is drawn for the new size.
        menu::Sijoita_palkki(*this);
        menu::Valikon_tila().PalkkiTila.Redraw(this);
    }
};

#pragma once
// What the menu and the bar do for the services below them: the menu rows
// and main-topic codes the student record reads, the progress strip the
// scoring sets, the info line the exercise helpers write to, the start-up's
// loading of the menu data and the bar, and the record button the recording
// timer restores. The program's composition installs these.
#include "exercise/infotekstit.h"
#include "exercise/nykyinen_harjoitus.h"
#include "exercise/oppilastiedot.h"
#include "exercise/pisteytys.h"

#include <QString>

#include <memory>

namespace menu {

class Valikon_oppilastietolähteet final : public exercise::Oppilastietojen_lähteet {
  public:
    int Suurin_harjoitusnumero() const override;
    // The texts of the rows of the top menu column.
    QStringList Päävalikon_rivit() const override;
    // The main-topic code of the exercise table's row of the exercise number.
    QString Pääaihekoodi(int e) const override;
};

class Palkin_edistymisnäyttö final : public exercise::Pisteytysliitännät {
  public:
    // On the window in front.
    void Aseta_edistyminen(float arvo, float maksimi) override;
};

// The exercise run the menu keeps: made at each start and handed to the
// window, kept while the window is open and after it, so that the next start
// takes from it what it does not set. Before the first start a run with an
// empty descriptor stands in.
class Valikon_harjoitusajo final : public exercise::Harjoitusajon_haltija_t {
  public:
    exercise::Harjoitusajo& Ajo() override { return *Jaettu(); }
    std::shared_ptr<exercise::Harjoitusajo> Jaettu();
    // A fresh run with a fresh scorer, kept from now on.
    std::shared_ptr<exercise::Harjoitusajo> Aloita(const exercise::Harjoituskuvaus& kuvaus);

  private:
    std::shared_ptr<exercise::Harjoitusajo> ajo_;
};

// The info line of the window in front; nothing when no window hosts the bar.
class Palkin_inforivi final : public exercise::Inforivi {
  public:
    void Aseta_infoteksti(const QString& teksti) override;
    void Aseta_perusinfoteksti(const QString& teksti) override;
};

// The start-up's steps on the way to the main menu: the bar, then its
// presets Tyhjä and Päävalikko.
void Alusta_palkki_päävalikolle();
void Lataa_valikkoteema_polusta(const QString& polku);

// The recording has stopped by itself: the record button shows "record"
// again on the window in front.
void Palauta_äänityspainike();

} // namespace menu

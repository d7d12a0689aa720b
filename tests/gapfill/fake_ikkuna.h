#pragma once
// A window for the gap-fill exercise without widgets: a real window-less
// document, a fixed-pitch layout (100 twips a character, 300 a line), and a
// record of everything the exercise showed. Like the real window it owns
// the exercise it shows.
#include "exercise/nykyinen_harjoitus.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkoikkuna.h"
#include "platform/richtext_document.h"

#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

namespace gapfill_tests {

class FakeTeksti : public gapfill::Tekstikontrolli {
  public:
    platform::RichDocument doc;
    int zoomi = 100;
    int ylä = 0;
    int vasen = 0;
    int muokkaus = 0;
    bool piilota = false;
    bool lukittu = false;
    int päivityksiä = 0;
    int korkeus = 3000;
    int leveys = 6000;

    platform::RichDocument& asiakirja() override { return doc; }
    int zoom() const override { return zoomi; }
    void setZoom(int z) override { zoomi = z; }
    int scrollTop() const override { return ylä; }
    void setScrollTop(int t) override { ylä = t; }
    int scrollLeft() const override { return vasen; }
    void setScrollLeft(int t) override { vasen = t; }
    int editMode() const override { return muokkaus; }
    void setEditMode(int m) override { muokkaus = m; }
    bool hideSelection() const override { return piilota; }
    void setHideSelection(bool h) override { piilota = h; }
    bool redrawLocked() const override { return lukittu; }
    void setRedrawLocked(bool l) override { lukittu = l; }
    void refresh() override { ++päivityksiä; }
    QPoint caretPoint(int pos) const override;
    int lineTop(int pos) const override;
    int lineHeight(int) const override { return 300; }
    int documentHeight() const override;
    int height() const override { return korkeus; }
    int width() const override { return leveys; }
    // The position under a point of the fixed-pitch layout, -1 past the text.
    int hitTest(QPoint twips) const override;
    // Pictures: a fixed one stands at its page place, an inline one at its
    // character; sizes are the document's at the zoom.
    QRect objectRect(int object) const override;
    void setObjectPosition(int object, QPoint twips) override;
    // Moves of fixed pictures, and a hook that lets a move shift the lines
    // (as text flowing around a picture would): twips added to every line top.
    int siirtoja = 0;
    std::function<int(const FakeTeksti&)> rivien_siirto;
};

class FakeIkkuna : public gapfill::Aukkoikkuna {
  public:
    FakeIkkuna();
    ~FakeIkkuna() override;

    FakeTeksti teksti;
    platform::RichDocument temp;
    bool kansi = false;
    int kansikuvia = 0;
    bool palkki_näkyy = true;
    int palkin_arvo = 0;
    int palkin_max = 0;
    std::vector<gapfill::Vihjelappu> laput;
    int lappujen_näyttöjä = 0;
    QStringList perusinfot;
    QStringList infot;
    QString työkaluvihje;
    int osoitin = 0;
    std::vector<std::pair<float, float>> edistymiset;

    gapfill::Tekstikontrolli& TXa() override { return teksti; }
    platform::RichDocument& TempTX() override { return temp; }
    bool kansi_näkyvissä() const override { return kansi; }
    void näytä_kansi() override {
        kansi = true;
        ++kansikuvia;
    }
    void piilota_kansi() override { kansi = false; }
    bool vierityspalkki_näkyvissä() const override { return palkki_näkyy; }
    int vierityspalkin_arvo() const override { return palkin_arvo; }
    void aseta_vierityspalkin_arvo(int a) override { palkin_arvo = a; }
    int vierityspalkin_max() const override { return palkin_max; }
    void aseta_vierityspalkin_rajat(int max, int, int) override { palkin_max = max; }
    void näytä_vihjelaput(const std::vector<gapfill::Vihjelappu>& l) override {
        laput = l;
        ++lappujen_näyttöjä;
    }
    QSize mittaa(const QString& teksti, const gapfill::Fontti& kirjasin) override;
    void aseta_perusinfoteksti(const QString& t) override { perusinfot << t; }
    void aseta_infoteksti(const QString& t) override { infot << t; }
    void aseta_työkaluvihje(const QString& t) override { työkaluvihje = t; }
    void aseta_osoitin(int m) override { osoitin = m; }
    void aseta_edistyminen(float a, float b) override { edistymiset.emplace_back(a, b); }

    // The label column and what the choice part asked of the window.
    std::vector<gapfill::Valintalappu> vaihtoehdot;
    std::vector<gapfill::Valintalappu> vihjeet;
    QSize sarake{2400, 6000};
    int äänimerkit = 0;
    std::vector<std::int16_t> aukkoavut;
    QStringList palkki; // "Tyhjä" / "Harjoitus" as the bar was set
    void näytä_valintalaput(const std::vector<gapfill::Valintalappu>& v,
                            const std::vector<gapfill::Valintalappu>& h) override {
        vaihtoehdot = v;
        vihjeet = h;
    }
    QSize sarakkeen_koko() override { return sarake; }
    void äänimerkki() override { ++äänimerkit; }
    bool näytä_aukkoapu(std::int16_t aukko) override {
        aukkoavut.push_back(aukko);
        return true;
    }
    void aseta_palkki_tyhjäksi(bool tyhjä) override {
        palkki << (tyhjä ? QStringLiteral("Tyhjä") : QStringLiteral("Harjoitus"));
    }
    std::vector<gapfill::Sanalappu> sanat;
    void näytä_sanalaput(const std::vector<gapfill::Sanalappu>& l) override { sanat = l; }

    // Keys as the control delivers them: key-down, then for a character the key-press.
    void näppäin(int koodi, int vaihto = 0, int merkki = 0);
    void kirjoita(const QString& teksti);
    // A click at a character position: the caret moves, then the click.
    void napsauta(int paikka);

    // What the screen keeps for the run, and the exercise shown (made last).
    gapfill::Aukkonäytön_ajotila ajotila;
    gapfill::Aukkoharjoitus malli{*this, ajotila, exercise::Nykyinen_ajo(), nullptr};
};

} // namespace gapfill_tests

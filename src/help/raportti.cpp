/*
 * Turns the computed figures into a filled rich-text report. Rakenna_raportti empties the
 * document, loads the template into it and passes it to Täytä_raportti, which replaces
 * placeholders one at a time through the small helpers at the top. A row with nothing to show is
 * deleted straight after its placeholder is filled, because the deletion works at the caret the
 * replacement leaves behind. The page order for printing is worked out separately and does not
 * touch the document.
 */
#include "help/raportti.h"

#include "help/tekstipohjat.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

#include <QLocale>

namespace help {

using platform::RichDocument;
using platform::RichTextError;

namespace {

constexpr std::uint32_t Sininen = 0xFF0000;

// A placeholder of the report as text; a template without it is passed over.
void raportinTeksti(RichDocument& d, const QString& kenttä, const QString& uusi,
                    bool kaikki = false) {
    Jatka_tekstivirheestä([&] { Kenttä_tekstiksi(d, kenttä, uusi, kaikki); });
}

// A numbered placeholder: the literal's "X>" replaced by the slot and ">".
QString numeroitu(const QString& kirjaimet, int n) {
    // Drops the last two characters, so the literal has to end in "X>": "<PtulX>" with 3 becomes
    // "<Ptul" and then "<Ptul3>".
    return kirjaimet.left(kirjaimet.size() - 2) + QString::number(n) + u'>';
}

void sininen_teksti(RichDocument& d, const QString& kenttä, const QString& uusi) {
    Jatka_tekstivirheestä(
        [&] { Korvaa_kenttä(d, kenttä, uusi, 0, 0, 0, Sininen, Tosi, QString(), 0, 0); });
}

void aihelinkki(RichDocument& d, const QString& kenttä, const QString& uusi, const QString& koodi) {
    // Unlike sininen_teksti this passes Tosi in the fourth place and koodi as the link data; the
    // colour is the same.
    Jatka_tekstivirheestä(
        [&] { Korvaa_kenttä(d, kenttä, uusi, Tosi, 0, 0, Sininen, Tosi, koodi, 0, 0); });
}

// Fills a placeholder of a row and deletes the row. A placeholder the
// template lacks deletes nothing: the caret would lie in some other row.
void täytä_ja_poista(RichDocument& d, const QString& kenttä, const QString& uusi,
                     bool sininen = false) {
    // Looked up before the filling, since the replacement takes the placeholder out of the text
    // and a later search would miss it.
    const bool löytyy = d.text().contains(kenttä);
    if (sininen)
        sininen_teksti(d, kenttä, uusi);
    else
        raportinTeksti(d, kenttä, uusi);
    if (löytyy) Jatka_tekstivirheestä([&] { d.deleteRowAtCaret(); });
}

QString aiheen_koodi(const std::vector<exercise::Aihe>& aiheet, const QString& indeksi) {
    bool ok = false;
    const int i = indeksi.toInt(&ok);
    // An unfilled slot has an empty index, which toInt rejects, so such a slot gets an empty code
    // instead of an out-of-range read.
    if (!ok || i < 0 || size_t(i) >= aiheet.size()) return {};
    return aiheet[size_t(i)].koodi;
}

} // namespace

QString Raporttipohjan_polku() {
    // The folder and the name are joined as they are, so Data has to end in a path separator.
    return startup::Ohjelma_asetukset().Data + QStringLiteral("TxpohjaRAPORTTI.TX");
}

QString Kokonaisena(double arvo) {
    // 62.5 gives "62" and 63.5 gives "64".
    return QString::number(static_cast<qint64>(platform::roundHalfEven(arvo)));
}

QString Kahdella_desimaalilla(double arvo) {
    // QString::number writes a point whatever the locale, so the separator is swapped afterwards;
    // 3.14159 becomes "3,14" where the locale uses a comma.
    QString s = QString::number(arvo, 'f', 2);
    return s.replace(u'.', QLocale().decimalPoint());
}

void Täytä_raportti(RichDocument& d, const Raportin_luvut& luvut,
                    const std::vector<exercise::Aihe>& aiheet) {
    const Raporttitietue& r = luvut.Tiedot;
    const int vastatut = luvut.Vastattujen_aiheiden_määrä;
    raportinTeksti(d, QStringLiteral("<Aika2>"), r.Aika2);

    // Each round handles one slot of the strongest list and one of the weakest. With three
    // answered topics, slots 4 and 5 lose their rows in both lists.
    for (int n = 1; n <= 5; ++n) {
        const auto k = size_t(n);
        const QString ptul = numeroitu(QStringLiteral("<PtulX>"), n);
        const QString paihe = numeroitu(QStringLiteral("<PaiheX>"), n);
        if (n > vastatut) {
            täytä_ja_poista(d, ptul, Kokonaisena(r.Ptul[k]));
        } else if (r.Ptul[k] == 0) {
            // A slot within the answered count but with 0 percent is no strong topic. Its figure
            // is filled first and the row is then deleted at the topic's placeholder.
            raportinTeksti(d, ptul, Kokonaisena(r.Ptul[k]));
            täytä_ja_poista(d, paihe, r.Paihe[k], true);
        } else {
            raportinTeksti(d, ptul, Kokonaisena(r.Ptul[k]));
            aihelinkki(d, paihe, r.Paihe[k], aiheen_koodi(aiheet, r.Paiheindeksi[k]));
        }

        const QString htul = numeroitu(QStringLiteral("<HtulX>"), n);
        const QString haihe = numeroitu(QStringLiteral("<HaiheX>"), n);
        // A slot left unfilled keeps 100; a topic answered only wrongly (0)
        // is a weakest topic and keeps its row.
        if (n > vastatut) {
            täytä_ja_poista(d, htul, Kokonaisena(r.Htul[k]));
        } else if (r.Htul[k] == 100 || r.Haiheindeksi[k].isEmpty()) {
            // A real topic can also bring 100 here: with results 100 and 50 the weakest list takes
            // 50 first and then 100, and the second row is dropped.
            raportinTeksti(d, htul, Kokonaisena(r.Htul[k]));
            täytä_ja_poista(d, haihe, r.Haihe[k], true);
        } else {
            raportinTeksti(d, htul, Kokonaisena(r.Htul[k]));
            aihelinkki(d, haihe, r.Haihe[k], aiheen_koodi(aiheet, r.Haiheindeksi[k]));
        }
    }

    int rivejä = 0;
    for (int n = 1; n <= Pääaiheita_enintään; ++n) {
        const auto k = size_t(n);
        const QString atul = numeroitu(QStringLiteral("<AtulX>"), n);
        // Slots beyond the rows of the menu keep Y at 0, so this one test removes both them and
        // the main topics without answers.
        if (r.Y[k] == 0) {
            täytä_ja_poista(d, atul, Kokonaisena(r.Atul[k]));
            continue;
        }
        raportinTeksti(d, atul, Kokonaisena(r.Atul[k]));
        raportinTeksti(d, numeroitu(QStringLiteral("<VX>"), n), QString::number(r.V[k]));
        raportinTeksti(d, numeroitu(QStringLiteral("<YX>"), n), QString::number(r.Y[k]));
        raportinTeksti(d, numeroitu(QStringLiteral("<AiheX>"), n), r.Aihe[k]);
        ++rivejä;
    }
    // With no main-topic row the heading goes, with its line.
    if (rivejä == 0) {
        Jatka_tekstivirheestä([&] {
            // The heading has no placeholder and is found by its wording, so rewording it in the
            // template means changing this text too.
            if (d.find(QStringLiteral("pääaiheittain ovat:"), 0) >= 0) d.deleteRowAtCaret();
        });
    }

    raportinTeksti(d, QStringLiteral("<Pvm>"), r.Pvm, true);
    raportinTeksti(d, QStringLiteral("<TehdytHarjoitukset>"),
                   QString::number(r.TehdytHarjoitukset));
    raportinTeksti(d, QStringLiteral("<Aika2>"), r.Aika2);
    raportinTeksti(d, QStringLiteral("<Käyttömäärä>"), QString::number(r.Käyttömäärä));
    raportinTeksti(d, QStringLiteral("<Aika1>"), r.Aika1);
    // The brackets are part of the searched text, so "<P>" does not match inside "<Pvm>" or
    // "<Ptul1>".
    raportinTeksti(d, QStringLiteral("<P>"), QString::number(r.P));
    raportinTeksti(d, QStringLiteral("<H>"), QString::number(r.H));
    raportinTeksti(d, QStringLiteral("<M>"), QString::number(r.M));
    raportinTeksti(d, QStringLiteral("<Työpäivät>"), Kahdella_desimaalilla(r.Työpäivät));
    raportinTeksti(d, QStringLiteral("<Kokonaispisteet>"),
                   Kahdella_desimaalilla(r.Kokonaispisteet));
    raportinTeksti(d, QStringLiteral("<Keskiarvo>"), Kahdella_desimaalilla(r.Keskiarvo));
    raportinTeksti(d, QStringLiteral("<Harjoitusmäärä>"), QString::number(r.Harjoitusmäärä));
    raportinTeksti(d, QStringLiteral("<Apu1>"), QString::number(r.Apu1));
    raportinTeksti(d, QStringLiteral("<Sk1>"), QString::number(r.Sk1));
    raportinTeksti(d, QStringLiteral("<Sk2>"), Kahdella_desimaalilla(r.Sk2));
    raportinTeksti(d, QStringLiteral("<Apu2>"), Kahdella_desimaalilla(r.Apu2));
    // The name goes in last, so a name that reads like a placeholder is
    // left as the learner wrote it.
    raportinTeksti(d, QStringLiteral("<Oppilas>"), r.Oppilas);
}

void Rakenna_raportti(RichDocument& d, const Raportin_luvut& luvut,
                      const std::vector<exercise::Aihe>& aiheet) {
    // Emptied before the template is read, so an error during reading or loading cannot leave an
    // earlier report in the document.
    d.clear();
    d.load(Lue_tekstipohja(Raporttipohjan_polku()));
    Täytä_raportti(d, luvut, aiheet);
}

std::vector<int> Tulostusjärjestys(int mistä, int mihin, int kopiot) {
    std::vector<int> sivut;
    // Pages 2 to 4 in two copies give 2 3 4 2 3 4; a copy count of zero or less gives an empty
    // list.
    for (int k = 1; k <= kopiot; ++k)
        for (int s = mistä; s <= mihin; ++s)
            sivut.push_back(s);
    return sivut;
}

} // namespace help

#include "help/raportti.h"

#include "help/tekstipohjat.h"
#include "platform/vb.h"
#include "startup/asetukset.h"

#include <QLocale>

namespace help {

using platform::RichDocument;
using platform::RichTextError;

namespace {

constexpr int Tosi = -1;
constexpr std::uint32_t Sininen = 0xFF0000;

template <class F> void askel(F&& f) {
    try {
        f();
    } catch (const RichTextError&) {
    }
}

void tekstinä(RichDocument& d, const QString& kenttä, const QString& uusi, bool kaikki = false) {
    askel([&] { Korvaa_kenttä(d, kenttä, uusi, 0, kaikki ? Tosi : 0, 0, 0, 0, QString(), 0, 0); });
}

// A numbered placeholder: the literal's "X>" replaced by the slot and ">".
QString numeroitu(const QString& kirjaimet, int n) {
    return kirjaimet.left(kirjaimet.size() - 2) + QString::number(n) + u'>';
}

void sininen_teksti(RichDocument& d, const QString& kenttä, const QString& uusi) {
    askel([&] { Korvaa_kenttä(d, kenttä, uusi, 0, 0, 0, Sininen, Tosi, QString(), 0, 0); });
}

void aihelinkki(RichDocument& d, const QString& kenttä, const QString& uusi, const QString& koodi) {
    askel([&] { Korvaa_kenttä(d, kenttä, uusi, Tosi, 0, 0, Sininen, Tosi, koodi, 0, 0); });
}

// Fills a placeholder of a row and deletes the row. A placeholder the
// template lacks deletes nothing: the caret would lie in some other row.
void täytä_ja_poista(RichDocument& d, const QString& kenttä, const QString& uusi,
                     bool sininen = false) {
    const bool löytyy = d.text().contains(kenttä);
    if (sininen)
        sininen_teksti(d, kenttä, uusi);
    else
        tekstinä(d, kenttä, uusi);
    if (löytyy) askel([&] { d.deleteRowAtCaret(); });
}

QString aiheen_koodi(const std::vector<exercise::Aihe>& aiheet, const QString& indeksi) {
    bool ok = false;
    const int i = indeksi.toInt(&ok);
    if (!ok || i < 0 || size_t(i) >= aiheet.size()) return {};
    return aiheet[size_t(i)].koodi;
}

} // namespace

QString Raporttipohjan_polku() {
    return startup::Ohjelma_asetukset.Data + QStringLiteral("TxpohjaRAPORTTI.TX");
}

QString Kokonaisena(double arvo) {
    return QString::number(static_cast<qint64>(platform::roundHalfEven(arvo)));
}

QString Kahdella_desimaalilla(double arvo) {
    QString s = QString::number(arvo, 'f', 2);
    return s.replace(u'.', QLocale().decimalPoint());
}

void Täytä_raportti(RichDocument& d, const Raportin_luvut& luvut,
                    const std::vector<exercise::Aihe>& aiheet) {
    const Raporttitietue& r = luvut.Tiedot;
    const int vastatut = luvut.Vastattujen_aiheiden_määrä;
    tekstinä(d, QStringLiteral("<Aika2>"), r.Aika2);

    for (int n = 1; n <= 5; ++n) {
        const auto k = size_t(n);
        const QString ptul = numeroitu(QStringLiteral("<PtulX>"), n);
        const QString paihe = numeroitu(QStringLiteral("<PaiheX>"), n);
        if (n > vastatut) {
            täytä_ja_poista(d, ptul, Kokonaisena(r.Ptul[k]));
        } else if (r.Ptul[k] == 0) {
            tekstinä(d, ptul, Kokonaisena(r.Ptul[k]));
            täytä_ja_poista(d, paihe, r.Paihe[k], true);
        } else {
            tekstinä(d, ptul, Kokonaisena(r.Ptul[k]));
            aihelinkki(d, paihe, r.Paihe[k], aiheen_koodi(aiheet, r.Paiheindeksi[k]));
        }

        const QString htul = numeroitu(QStringLiteral("<HtulX>"), n);
        const QString haihe = numeroitu(QStringLiteral("<HaiheX>"), n);
        // A slot left unfilled keeps 100; a topic answered only wrongly (0)
        // is a weakest topic and keeps its row.
        if (n > vastatut) {
            täytä_ja_poista(d, htul, Kokonaisena(r.Htul[k]));
        } else if (r.Htul[k] == 100 || r.Haiheindeksi[k].isEmpty()) {
            tekstinä(d, htul, Kokonaisena(r.Htul[k]));
            täytä_ja_poista(d, haihe, r.Haihe[k], true);
        } else {
            tekstinä(d, htul, Kokonaisena(r.Htul[k]));
            aihelinkki(d, haihe, r.Haihe[k], aiheen_koodi(aiheet, r.Haiheindeksi[k]));
        }
    }

    int rivejä = 0;
    for (int n = 1; n <= Pääaiheita_enintään; ++n) {
        const auto k = size_t(n);
        const QString atul = numeroitu(QStringLiteral("<AtulX>"), n);
        if (r.Y[k] == 0) {
            täytä_ja_poista(d, atul, Kokonaisena(r.Atul[k]));
            continue;
        }
        tekstinä(d, atul, Kokonaisena(r.Atul[k]));
        tekstinä(d, numeroitu(QStringLiteral("<VX>"), n), QString::number(r.V[k]));
        tekstinä(d, numeroitu(QStringLiteral("<YX>"), n), QString::number(r.Y[k]));
        tekstinä(d, numeroitu(QStringLiteral("<AiheX>"), n), r.Aihe[k]);
        ++rivejä;
    }
    // With no main-topic row the heading goes, with its line.
    if (rivejä == 0) {
        askel([&] {
            if (d.find(QStringLiteral("pääaiheittain ovat:"), 0) >= 0) d.deleteRowAtCaret();
        });
    }

    tekstinä(d, QStringLiteral("<Pvm>"), r.Pvm, true);
    tekstinä(d, QStringLiteral("<TehdytHarjoitukset>"), QString::number(r.TehdytHarjoitukset));
    tekstinä(d, QStringLiteral("<Aika2>"), r.Aika2);
    tekstinä(d, QStringLiteral("<Käyttömäärä>"), QString::number(r.Käyttömäärä));
    tekstinä(d, QStringLiteral("<Aika1>"), r.Aika1);
    tekstinä(d, QStringLiteral("<P>"), QString::number(r.P));
    tekstinä(d, QStringLiteral("<H>"), QString::number(r.H));
    tekstinä(d, QStringLiteral("<M>"), QString::number(r.M));
    tekstinä(d, QStringLiteral("<Työpäivät>"), Kahdella_desimaalilla(r.Työpäivät));
    tekstinä(d, QStringLiteral("<Kokonaispisteet>"), Kahdella_desimaalilla(r.Kokonaispisteet));
    tekstinä(d, QStringLiteral("<Keskiarvo>"), Kahdella_desimaalilla(r.Keskiarvo));
    tekstinä(d, QStringLiteral("<Harjoitusmäärä>"), QString::number(r.Harjoitusmäärä));
    tekstinä(d, QStringLiteral("<Apu1>"), QString::number(r.Apu1));
    tekstinä(d, QStringLiteral("<Sk1>"), QString::number(r.Sk1));
    tekstinä(d, QStringLiteral("<Sk2>"), Kahdella_desimaalilla(r.Sk2));
    tekstinä(d, QStringLiteral("<Apu2>"), Kahdella_desimaalilla(r.Apu2));
    // The name goes in last, so a name that reads like a placeholder is
    // left as the learner wrote it.
    tekstinä(d, QStringLiteral("<Oppilas>"), r.Oppilas);
}

void Rakenna_raportti(RichDocument& d, const Raportin_luvut& luvut,
                      const std::vector<exercise::Aihe>& aiheet) {
    d.clear();
    d.load(Lue_tekstipohja(Raporttipohjan_polku()));
    Täytä_raportti(d, luvut, aiheet);
}

std::vector<int> Tulostusjärjestys(int mistä, int mihin, int kopiot) {
    std::vector<int> sivut;
    for (int k = 1; k <= kopiot; ++k)
        for (int s = mistä; s <= mihin; ++s)
            sivut.push_back(s);
    return sivut;
}

} // namespace help

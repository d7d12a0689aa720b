/*
 * Builds the entry text as a list of coloured runs, writes such a list into a rich text document
 * and chooses the size and place of the text. The runs joined in order are the plain text, and the
 * writer relies on this: it sets the whole text once and then formats it run by run, counting
 * positions from the run lengths.
 */
#include "dictionary/sanakirjan_sana.h"

#include "platform/colors.h"
#include "platform/vb.h"

namespace dictionary {

namespace {

const QString kPunta = QStringLiteral("£");

// A part's runs; with a "£" in the translation every "£" of the text is shown
// as a white " = " (bold like the part around it).
void lisää(std::vector<Sanatekstin_osa>& osat, const Sanatekstin_osa& osa, bool erottimet) {
    // The flag comes from the translation alone, so a "£" in another part stays as it is when the
    // translation has none.
    if (!erottimet || !osa.teksti.contains(kPunta)) {
        osat.push_back(osa);
        return;
    }
    const QStringList palat = osa.teksti.split(kPunta);
    for (qsizetype i = 0; i < palat.size(); ++i) {
        if (i > 0) {
            Sanatekstin_osa erotin;
            erotin.teksti = QStringLiteral(" = ");
            erotin.lihavoitu = true;
            osat.push_back(erotin);
        }
        // An empty piece adds no run but its separator stays: "a£b" gives "a", " = ", "b", and
        // "£b" gives " = ", "b".
        if (palat[i].isEmpty()) continue;
        // Each piece copies the part's colour and link data, so a divided base form becomes
        // several links to the same entry.
        Sanatekstin_osa pala = osa;
        pala.teksti = palat[i];
        osat.push_back(pala);
    }
}

} // namespace

QString Sanateksti::teksti() const {
    QString t;
    for (const auto& o : osat)
        t += o.teksti;
    return t;
}

Sanateksti Muodosta_sanakirjan_sana(const QString& sana, const QString& käännös,
                                    const QString& taivutus, const QString& perusmuoto,
                                    const QString& lisätieto, int sanan_kohta) {
    struct Osa {
        // A reference to the caller's string, valid because the table lives only during the call.
        const QString& teksti;
        QString nimi;
        std::uint32_t väri;
        bool linkki;
    };
    // The table's order is the display order and differs from the parameters': the extra
    // information comes before the inflection.
    const Osa osat[] = {
        {sana, QStringLiteral("Sana: "), kSanatekstiSana, false},
        {käännös, QStringLiteral(" = "), kSanatekstiSana, false},
        {lisätieto, QStringLiteral(" Lisätieto: "), kSanatekstiLisätieto, false},
        {taivutus, QStringLiteral(" Taivutus: "), kSanatekstiTaivutus, false},
        {perusmuoto, QStringLiteral(" Perusmuoto: "), kSanatekstiPerusmuoto, true},
    };
    const bool erottimet = käännös.contains(kPunta);
    Sanateksti tulos;
    for (const Osa& o : osat) {
        if (o.teksti.isEmpty()) continue;
        lisää(tulos.osat, Sanatekstin_osa{o.nimi, kSanatekstiValkoinen, false, false, false, {}},
              erottimet);
        Sanatekstin_osa osa{o.teksti, o.väri, true, o.linkki, o.linkki, {}};
        if (o.linkki) osa.linkkitieto = QString::number(sanan_kohta);
        lisää(tulos.osat, osa, erottimet);
    }
    return tulos;
}

void Kirjoita_sanakirjan_sana(platform::RichDocument& d, const Sanateksti& sana,
                              const QColor& paperi) {
    d.clear();
    // The text must be in place before the loop, which selects ranges of it.
    d.setText(sana.teksti());
    int kohta = 0;
    for (const Sanatekstin_osa& o : sana.osat) {
        const int pituus = static_cast<int>(o.teksti.size());
        d.select(kohta, pituus);
        // Without a valid paper colour the run keeps its own colour unchanged.
        d.setForeColor(paperi.isValid() ? platform::bgrFromColor(platform::Luettava_väri(
                                              platform::colorFromBgr(o.väri), {paperi}))
                                        : o.väri);
        d.setBold(o.lihavoitu);
        d.setUnderline(o.alleviivattu ? platform::Underline::Single : platform::Underline::None);
        if (o.linkki) {
            // The field is inserted over the selected run with the same text; the following
            // positions hold only if the length stays the same.
            const int id = d.fieldInsert(o.teksti);
            d.setFieldKind(id, 1);
            d.setFieldData(id, o.linkkitieto);
        }
        // "Sana: " takes positions 0 to 5, so the word after it starts at 6.
        kohta += pituus;
    }
    d.select(0, 0);
}

Sanatekstin_sijoitus Sovita_sanakirjan_sana(const QString& teksti, int leveys,
                                            const Tekstinleveys& mittaa) {
    const QString rivi = platform::Trim(teksti);
    // Text exactly as wide as the control still counts as fitting here, unlike in the 8-point test
    // below.
    if (leveys >= mittaa(rivi, 10)) return {2400, 350, 10, -1};
    const int leveys8 = mittaa(rivi, 8);
    // At a width of 6495, text measuring 12990 or more at 8 points gets line setting 2, and 8000
    // gets 0.
    Sanatekstin_sijoitus s{2310, 475, 8, 2 * leveys <= leveys8 ? 2 : 0};
    // Text that fits on one line at 8 points gets a lower, shorter box than wrapped text.
    if (leveys > leveys8) {
        s.ylä = 2420;
        s.korkeus = 330;
    }
    return s;
}

} // namespace dictionary

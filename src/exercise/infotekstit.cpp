/*
 * Builds the texts that the exercise windows show around an item and passes the info-line ones to
 * the bar. The three line routines assemble a marked-up text from their arguments or from a
 * numbered message chosen by exercise type, then hand it to one sender, which drops repeats with
 * the memory in Harjoitusten_tila(). The tooltip routine chooses in a similar way but returns its
 * text unsent. The two menu routines read the window's topic lists and turn an exception into an
 * empty text.
 */
#include "exercise/infotekstit.h"

#include "exercise/aiheluettelo.h"
#include "exercise/harjoitustila.h"

#include "exercise/nykyinen_harjoitus.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/viestit.h"

#include <stdexcept>

namespace exercise {

namespace {

// "#", the colour character and the three style digits (bold, italic, underline).
QString merkki(char16_t väri, int tyyli) {
    return startup::Muodosta_bittikoodi(väri, tyyli);
}
constexpr int tavallinen = 0;
constexpr int lihava = 4;

const Aihepari* aihe(int kohta, int i) {
    // The pointer leads into the window's own list, so it is for use at once and not for keeping.
    // A missing list and an index outside it both give nullptr.
    const std::vector<Aihepari>* lista = Anna_harjoitusikkunan_aiheet().Aiheet(
        Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi, kohta);
    if (!lista || i < 0 || static_cast<size_t>(i) >= lista->size()) return nullptr;
    return &(*lista)[static_cast<size_t>(i)];
}

// Passes a line on only when it differs from the last one of its slot or
// was not sent; sending through one slot makes the others send again.
void lähetä(Inforivin_lähde lähde, const QString& rivi, bool perus) {
    // The slot is updated only after the call to the bar. Example: a result line is sent, then a
    // hint, then the same result line again; the hint has cleared the result slot's flag, so the
    // unchanged text still goes out and replaces the hint.
    Inforivin_paikka& p = Harjoitusten_tila().Inforivin_muisti[lähde];
    if (rivi == p.Teksti && p.Lähetetty != 0) return;
    if (perus)
        Anna_inforivi().Aseta_perusinfoteksti(rivi);
    else
        Anna_inforivi().Aseta_infoteksti(rivi);
    p.Teksti = rivi;
    p.Lähetetty = -1;
    for (int k = 0; k < 3; ++k)
        if (k != lähde) Harjoitusten_tila().Inforivin_muisti[static_cast<size_t>(k)].Lähetetty = 0;
}

} // namespace

const Harjoitusikkunan_aiheet& Anna_harjoitusikkunan_aiheet() {
    return *Harjoitusten_tila().Harjoitusikkunan_aiheiden_liitäntä;
}

Inforivi& Anna_inforivi() {
    return *Harjoitusten_tila().Inforivin_liitäntä;
}

void Tyhjennä_inforivin_muisti() {
    // The stored texts may stay, as a cleared flag alone is enough to let the next text through.
    for (Inforivin_paikka& p : Harjoitusten_tila().Inforivin_muisti)
        p.Lähetetty = 0;
}

QString Anna_aiheen_otsikko(int kohta, int i) {
    try {
        // The whole key is used for the name, but only the part before "#" for the number. With
        // the name "Verbi", the number 12 and the text "#a" the caption is " Verbi §12 --> a". A
        // topic without a usable name gives no caption.
        const Aihepari* p = aihe(kohta, i);
        if (!p) return QString();
        const AiheTulos tulos = Hae_aihe(p->Avain, false);
        const QString* nimi = std::get_if<QString>(&tulos);
        if (!nimi || platform::Trim(*nimi).isEmpty()) return QString();
        QString avain = p->Avain;
        const qsizetype risu = avain.indexOf(u'#');
        if (risu >= 0) avain = avain.left(risu);
        QString teksti = p->Teksti;
        teksti.replace(u'#', QStringLiteral(" --> "));
        return u' ' + *nimi + u' ' + u'§' +
               QString::number(Hae_aiheen_numero(platform::Trim(avain))) + teksti;
    } catch (const std::exception&) {
        return QString();
    }
}

QString Anna_aiheen_avain(int kohta, int i) {
    try {
        // No look-up is made here, so an entry whose caption is empty can still have a key.
        const Aihepari* p = aihe(kohta, i);
        return p ? platform::Trim(p->Avain) + p->Teksti : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

void Näytä_tulosrivi(const QString& tulos, const QString& paras, const QString& oikein,
                     const QString& väärin, const QString& aihe) {
    // Each value has its own mark, and n switches back to the plain style before the next label;
    // without it the label would take over the value's style.
    const QString n = merkki(u'n', tavallinen);
    const QString rivi = n + QStringLiteral("Tulos: ") + merkki(u'v', lihava) + tulos + n +
                         QStringLiteral("   Paras tulos: ") + merkki(u'V', lihava) + paras + n +
                         QStringLiteral("   Yritykset: ") + merkki(u'v', lihava) + oikein +
                         QStringLiteral("   ") + merkki(u'P', lihava) + väärin + n +
                         QStringLiteral("   ¤Aihe: ") + merkki(u'K', lihava) + aihe + u'¤';
    lähetä(Tulosrivi, rivi, true);
}

void Näytä_sanavihje(QString& sana, QString& perusmuoto, QString& vihje, std::int16_t lippu) {
    QString rivi;
    // Only type 5 has a message for the case without a hint; the other types send an empty line.
    if (vihje.isEmpty() || lippu != 0) {
        if (Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi == 5)
            rivi = startup::Anna_viesti(lippu != 0 ? 119 : 113);
    } else {
        const QString n = merkki(u'n', tavallinen);
        // The caller's strings are changed in place, so the same three must not be passed again
        // without being set anew, or labels and marks would pile up.
        sana = n + QStringLiteral("Sana: ") + merkki(u'o', lihava) + sana;
        perusmuoto = n + QStringLiteral("  Perusmuoto: ") + merkki(u'O', lihava) + perusmuoto;
        vihje = n + QStringLiteral("  Vihje: ") + merkki(u'v', lihava) + vihje;
        rivi = merkki(u'@', tavallinen) + sana + perusmuoto + vihje;
    }
    lähetä(Sanavihje, rivi, false);
}

void Näytä_vihjerivi(const QString& vihje, std::int16_t lippu, std::int16_t lisä1,
                     std::int16_t lisä2) {
    QString rivi;
    if (!vihje.isEmpty() && lippu == 0) {
        rivi = merkki(u'@', tavallinen) + merkki(u'n', tavallinen) + QStringLiteral("¤Vihje: ") +
               merkki(u's', lihava) + vihje + u'¤';
    } else {
        // A hint is held back by any non-zero flag, but only -1 chooses the solved message. A flag
        // of 1 therefore gives the unsolved message even when there is a hint.
        const bool ratkaistu = lippu == -1;
        int viesti = 0;
        switch (Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi) {
        case 1:
            // The listening mode (4) has a line of its own.
            viesti = ratkaistu                                           ? 107
                     : Anna_harjoitusikkunan_aiheet().Tehtävälaji() == 4 ? 105
                                                                         : 103;
            break;
        case 2:
            viesti = ratkaistu ? 127 : 123;
            break;
        case 3:
            viesti = ratkaistu                                            ? 139
                     : Anna_harjoitusikkunan_aiheet().Sanelutyyppi() == 1 ? 135
                                                                          : 137;
            break;
        case 4:
            // The order of the tests matters: lisä1 counts only when lisä2 is not 0. Unsolved with
            // lisä2 = 1 and lisä1 = -1 gives 147, with lisä2 = 0 always 143.
            viesti = ratkaistu ? 149 : lisä2 == 0 ? 143 : lisä1 == -1 ? 147 : 145;
            break;
        case 5:
            viesti = ratkaistu ? 117 : 115;
            break;
        default:
            break;
        }
        // An unknown type leaves the number at 0, and then no message is looked up.
        rivi = viesti ? u'¤' + merkki(u'c', tavallinen) + startup::Anna_viesti(viesti) + u'¤'
                      : QStringLiteral("¤¤");
    }
    lähetä(Vihjerivi, rivi, false);
}

QString Vihjetekstin_sisältö(const QString& vihje, std::int16_t lippu, std::int16_t lisä1,
                             std::int16_t lisä2, std::int16_t lisä3) {
    if (!vihje.isEmpty() && lippu == 0) return QStringLiteral("Vihje: ") + vihje;
    const bool ratkaistu = lippu == -1;
    int viesti = 0;
    switch (Nykyinen_ajo().Nykyinen_harjoitus.Harjoituksen_tyyppi) {
    case 1:
        viesti = ratkaistu ? 106 : Anna_harjoitusikkunan_aiheet().Tehtävälaji() == 3 ? 104 : 106;
        break;
    case 2:
        viesti = ratkaistu ? 126 : 122;
        break;
    case 3:
        viesti = ratkaistu ? 138 : Anna_harjoitusikkunan_aiheet().Sanelutyyppi() == 1 ? 134 : 136;
        break;
    case 4:
        // Here lisä2 decides first and lisä3 only when lisä2 is 0; lisä1 plays no part in this
        // type.
        viesti = ratkaistu ? 150 : lisä2 != 0 ? 146 : lisä3 == -1 ? 144 : 142;
        break;
    case 5:
        // The solved case asks whether lisä1 is non-zero, the unsolved one whether it is exactly
        // -1: a value of 1 gives 118 when solved but 114 when not.
        viesti = ratkaistu ? (lisä1 != 0 ? 118 : 116) : (lisä1 == -1 ? 112 : 114);
        break;
    default:
        return QString();
    }
    return startup::Anna_viesti(viesti);
}

} // namespace exercise

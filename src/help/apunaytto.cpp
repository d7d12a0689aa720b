/*
 * Builds the help document for exercise types 1 to 5 by replacing placeholder texts in a loaded
 * template with the fields of one record. Rakenna_apunäyttö drives the work: it picks the
 * template, runs the fillers in the order its type needs and ends with the topic links. The
 * fillers share nothing but the document, so the template must be loaded before any of them runs.
 * For a list they first call Etsi_ja_sisennä with the number of entries and then make one field
 * call per entry.
 */
#include "help/apunaytto.h"

#include "exercise/aiheluettelo.h"
#include "help/tekstipohjat.h"
#include "platform/vb.h"

namespace help {

using platform::RichDocument;

namespace {

// The sound lists may be shorter than the text lists beside them. An index past the end gives a
// zero value instead of reading outside the vector, so such a link gets "0" as its target.
template <class T> T alkio(const std::vector<T>& v, size_t i) {
    return i < v.size() ? v[i] : T{};
}

const QString OIKEA = QStringLiteral("<OIKEA RATKAISU>");
const QString SUOMENNOS = QStringLiteral("<SUOMENNOS>");

// Fills from the single fields without testing them, so an empty answer still goes through the
// link call.
void yksi_ratkaisu_ja_suomennos(RichDocument& d, const Apunäytön_tiedot_t& t) {
    Kenttä_linkiksi(d, OIKEA, t.Oikea_ratkaisu, true, QString::number(t.Ääninumero));
    Kenttä_tekstiksi(d, SUOMENNOS, t.Suomennos);
}

} // namespace

// A code "A" with the reference "B" becomes "A#B", the form that Erota_risuaidalla takes apart
// again.
std::vector<QString> Aiheiden_linkit(const std::vector<exercise::Aihepari>& aiheet) {
    std::vector<QString> l;
    for (const exercise::Aihepari& a : aiheet)
        l.push_back(a.Teksti.isEmpty() ? a.Avain : a.Avain + u'#' + a.Teksti);
    return l;
}

QString Apunäytön_pohja(std::int16_t tyyppi) {
    switch (tyyppi) {
    case 1:
        return QStringLiteral("OSUMA");
    case 2:
        return QStringLiteral("RISTIKKO");
    case 3:
        return QStringLiteral("SANELU");
    case 4:
        return QStringLiteral("SIJOITTELU");
    case 5:
        return QStringLiteral("YHDISTELY");
    default:
        return {};
    }
}

// "A # B" gives "A" for part 0 and "# B" for part -1. The second keeps its "#", which the caller
// has to remove. Text without "#" comes back untrimmed for part 0, and any other part number gives
// an empty string.
QString Erota_risuaidalla(const QString& teksti, int osa) {
    const qsizetype risu = teksti.indexOf(u'#');
    if (osa == 0) return risu < 0 ? teksti : platform::Trim(teksti.left(risu));
    if (osa == -1) return risu < 0 ? QString() : platform::Trim(teksti.mid(risu));
    return {};
}

// The name is looked up with the whole entry but the number with the code alone. When the lookup
// result holds no string the name stays empty and the text starts at " §". With name N and number
// 4, "A#B" gives "N §4 --> B".
QString Aiheen_linkkiteksti(const QString& aihe) {
    QString nimi;
    const exercise::AiheTulos löytö = exercise::Hae_aihe(aihe, false);
    if (const auto* n = std::get_if<QString>(&löytö)) nimi = *n;
    QString teksti = nimi + QStringLiteral(" §") +
                     QString::number(exercise::Hae_aiheen_numero(Erota_risuaidalla(aihe, 0)));
    if (aihe.contains(u'#'))
        teksti += QStringLiteral(" --> ") + Erota_risuaidalla(aihe, -1).remove(u'#');
    return teksti;
}

void Lisää_suomennos_ja_ratkaisu(RichDocument& d, const Apunäytön_tiedot_t& t) {
    // Called even for an empty list, with a count of 0; the loop then adds nothing.
    Etsi_ja_sisennä(d, SUOMENNOS, int(t.Suomennokset.size()));
    for (const QString& s : t.Suomennokset) {
        if (s.isEmpty())
            Kenttä_rivinvaihdoksi(d, SUOMENNOS);
        else
            Kenttä_tekstiksi(d, SUOMENNOS, s);
    }
    Etsi_ja_sisennä(d, OIKEA, int(t.Oikeat_ratkaisut.size()));
    for (size_t i = 0; i < t.Oikeat_ratkaisut.size(); ++i)
        Kenttä_linkiksi(d, OIKEA, t.Oikeat_ratkaisut[i], true,
                        QString::number(alkio(t.Ratkaisujen_äänet, i)));
}

void Lisää_vaihtoehtoiset_ratkaisut(RichDocument& d, const Apunäytön_tiedot_t& t) {
    const QString SYN = QStringLiteral("<SYNONYYMIT>");
    // Element 0 is not shown, so three entries give n = 2 and show elements 1 and 2. An empty list
    // and a list of one both give 0.
    const int n = t.Vaihtoehdot.empty() ? 0 : int(t.Vaihtoehdot.size()) - 1;
    if (n > 0) {
        Etsi_ja_sisennä(d, SYN, n);
        // The same index reads the texts and the sounds, so the sound list must also carry an
        // element 0 that goes unused.
        for (size_t i = 1; i <= size_t(n); ++i) {
            if (t.Vaihtoehdot[i].isEmpty())
                Kenttä_rivinvaihdoksi(d, SYN);
            else
                Kenttä_linkiksi(d, SYN, t.Vaihtoehdot[i], true,
                                QString::number(alkio(t.Vaihtoehtojen_äänet, i)));
        }
    } else {
        // With nothing to list, the heading is replaced along with its placeholder, so that it
        // does not stand over an empty section.
        Kenttä_rivinvaihdoksi(d, QStringLiteral("Vaihtoehtoiset ratkaisut"));
        Kenttä_rivinvaihdoksi(d, SYN);
    }
}

// The link shows the readable text from Aiheen_linkkiteksti, while its target is the entry as
// stored, code and reference together.
void Lisää_pykälälinkit(RichDocument& d, const Apunäytön_tiedot_t& t) {
    const QString KOHTA = QStringLiteral("<TEKSTORAPYKÄLÄ>");
    const QString TEHTÄVÄ = QStringLiteral("<TEKSTORAPYKÄLÄTEHTÄVÄ>");
    Etsi_ja_sisennä(d, KOHTA, int(t.Kohdan_aiheet.size()));
    // An empty entry has nothing to open.
    for (const QString& a : t.Kohdan_aiheet) {
        if (platform::Trim(a).isEmpty())
            Kenttä_rivinvaihdoksi(d, KOHTA);
        else
            Kenttä_linkiksi(d, KOHTA, Aiheen_linkkiteksti(a), false, a);
    }
    Etsi_ja_sisennä(d, TEHTÄVÄ, int(t.Harjoituksen_aiheet.size()));
    for (const QString& a : t.Harjoituksen_aiheet) {
        if (platform::Trim(a).isEmpty())
            Kenttä_rivinvaihdoksi(d, TEHTÄVÄ);
        else
            Kenttä_linkiksi(d, TEHTÄVÄ, Aiheen_linkkiteksti(a), false, a);
    }
}

void Lisää_lisävihje(RichDocument& d, const Apunäytön_tiedot_t& t, int p) {
    const QString VIHJE = QStringLiteral("<LISÄVIHJE>");
    const QString OTSIKKO = QStringLiteral("Lisävihje");
    // p is the preferred hint: 1 for Lisävihjeteksti, 2 for Vihjeteksti. It switches only when the
    // preferred text is empty and the other is not; when both are filled, the other one is not
    // shown.
    if (p == 1 && t.Lisävihjeteksti.isEmpty() && !t.Vihjeteksti.isEmpty())
        p = 2;
    else if (p == 2 && t.Vihjeteksti.isEmpty() && !t.Lisävihjeteksti.isEmpty())
        p = 1;
    if (p == 1) {
        if (!t.Lisävihjeteksti.isEmpty()) {
            Kenttä_tekstiksi(d, VIHJE, t.Lisävihjeteksti);
        } else {
            // Reached only when both hints are empty, because the switch above has already taken
            // the other one if it had text.
            Kenttä_rivinvaihdoksi(d, VIHJE);
            Kenttä_rivinvaihdoksi(d, OTSIKKO);
        }
    } else if (p == 2) {
        if (!t.Vihjeteksti.isEmpty()) {
            Kenttä_tekstiksi(d, VIHJE, t.Vihjeteksti);
        } else {
            Kenttä_rivinvaihdoksi(d, OTSIKKO);
            Kenttä_rivinvaihdoksi(d, VIHJE);
        }
    }
}

void Rakenna_apunäyttö(RichDocument& d, std::int16_t tyyppi, const Apunäytön_tiedot_t& t) {
    d.clear();
    const QString pohja = Apunäytön_pohja(tyyppi);
    // An unknown type stops here, after the clearing, so neither the old content nor topic links
    // remain.
    if (pohja.isEmpty()) return;
    Lataa_tekstipohja(d, pohja);
    // A non-empty single answer wins, and the lists of answers and translations are then not read.
    auto yksi_tai_listat = [&] {
        if (!t.Oikea_ratkaisu.isEmpty())
            yksi_ratkaisu_ja_suomennos(d, t);
        else
            Lisää_suomennos_ja_ratkaisu(d, t);
    };
    switch (tyyppi) {
    case 1:
        Lisää_lisävihje(d, t, 1);
        yksi_tai_listat();
        Lisää_vaihtoehtoiset_ratkaisut(d, t);
        break;
    case 2:
        Lisää_lisävihje(d, t, 1);
        yksi_tai_listat();
        Lisää_vaihtoehtoiset_ratkaisut(d, t);
        break;
    case 3:
    case 4:
        // These types prefer Vihjeteksti and use only the single answer and translation; the lists
        // are ignored.
        Lisää_lisävihje(d, t, 2);
        yksi_ratkaisu_ja_suomennos(d, t);
        Lisää_vaihtoehtoiset_ratkaisut(d, t);
        break;
    case 5:
        Lisää_lisävihje(d, t, 2);
        // Type 5 shows the single answer and the list of answers together, the single one first.
        // Its translation comes from the single field only.
        Kenttä_linkiksi(d, OIKEA, t.Oikea_ratkaisu, true, QString::number(t.Ääninumero));
        Etsi_ja_sisennä(d, OIKEA, int(t.Oikeat_ratkaisut.size()));
        for (size_t i = 0; i < t.Oikeat_ratkaisut.size(); ++i)
            Kenttä_linkiksi(d, OIKEA, t.Oikeat_ratkaisut[i], true,
                            QString::number(alkio(t.Ratkaisujen_äänet, i)));
        Kenttä_tekstiksi(d, SUOMENNOS, t.Suomennos);
        Lisää_vaihtoehtoiset_ratkaisut(d, t);
        break;
    default:
        break;
    }
    Lisää_pykälälinkit(d, t);
}

} // namespace help

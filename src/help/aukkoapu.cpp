/*
 * Builds the help document of one gap from the AUKKO template. Rakenna_aukkoapu loads the template
 * and replaces its placeholders step by step, using the small routines above it for the hint, the
 * count of alternatives and the text before each alternative. The order matters, because the right
 * answer's sentence and the alternatives use the same BGALKU and BGLOPPU placeholders: the groups
 * are prepared first, then the right answer is filled, then the alternatives, and what is left
 * over is emptied last.
 */
#include "help/aukkoapu.h"

#include "exercise/aiheluettelo.h"
#include "help/apunaytto.h"
#include "help/tekstipohjat.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"

namespace help {

using platform::RichDocument;

namespace {

// The topic's name, " §" and its number for a code.
QString aiheen_nimi_ja_numero(const QString& koodi) {
    QString nimi;
    const exercise::AiheTulos löytö = exercise::Hae_aihe(koodi, false);
    if (const auto* n = std::get_if<QString>(&löytö)) nimi = *n;
    return nimi + QStringLiteral(" §") + QString::number(exercise::Hae_aiheen_numero(koodi));
}

// Tells whether a text attaches to the word before it without a blank. The test runs on the result
// of Korjaa_heittomerkit, not on the text as given.
bool alkaa_liitteellä(const QString& teksti) {
    const QString t = startup::Korjaa_heittomerkit(teksti);
    return t.startsWith(u'\'') || t.startsWith(QStringLiteral("n't")) || t.startsWith(u',');
}

QString ilman_loppuvälejä(QString s) {
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// The caller may leave the sound function unset; calling an empty std::function would throw, so
// the sound is then an empty string.
QString ääni(const Aukkoavun_tiedot& t, int laji, int vastaus) {
    return t.Ääninumero ? t.Ääninumero(laji, vastaus) : QString();
}

} // namespace

// Element 0 equals itself and so is not counted. Repeated alternatives count each time: "a", "",
// "b", "a", "b" gives 2. The filling loop in Rakenna_aukkoapu must skip by the same test, or
// groups and answers no longer match.
int Vaihtoehtojen_määrä(const std::vector<Aukon_vastaus>& v) {
    if (v.empty()) return 0;
    int n = 0;
    for (const Aukon_vastaus& a : v)
        if (!a.Teksti.isEmpty() && a.Teksti != v[0].Teksti) ++n;
    return n;
}

QString Aukon_vihje(const Aukkoavun_tiedot& t, std::int16_t tyyppi, std::int16_t alalaji) {
    if (tyyppi == 6) return t.Aukkovihje;
    // The range test must come before the indexing: variants 1 to 3 map to elements 0 to 2, and
    // any other variant falls through to an empty hint.
    if (tyyppi == 7 && alalaji >= 1 && alalaji <= 3) return t.Cloze_vihjeet[size_t(alalaji - 1)];
    return {};
}

// The alternative is tested first, so no blank is added when both attach. With "She is" before the
// gap and "n't" as the right answer, the alternative "not" gets "She is " in front, while "n't"
// gets "She is".
QString Vaihtoehdon_alku(const QString& ennen, const QString& vaihtoehto, const QString& oikea) {
    if (alkaa_liitteellä(vaihtoehto)) return ilman_loppuvälejä(ennen);
    if (alkaa_liitteellä(oikea)) return ilman_loppuvälejä(ennen) + u' ';
    return ennen;
}

QByteArray Rakenna_aukkoapu(RichDocument& d, const Aukkoavun_tiedot& t, std::int16_t tyyppi,
                            std::int16_t alalaji) {
    const QString KOHTA = QStringLiteral("<TEKSTORAPYKÄLÄ>");
    const QString TEHTÄVÄ = QStringLiteral("<TEKSTORAPYKÄLÄTEHTÄVÄ>");
    const QString OIKEA = QStringLiteral("<OIKEA RATKAISU>");
    const QString BGALKU = QStringLiteral("<BGALKU>");
    const QString BGLOPPU = QStringLiteral("<BGLOPPU>");
    const QString VRATKAISU = QStringLiteral("<VRATKAISU>");

    const QByteArray pohja = Lue_tekstipohja(Tekstipohjan_polku(QStringLiteral("AUKKO")));
    d.load(pohja);
    // A gap without answers shows what the template and the other fields give.
    const QString R = t.Vastaukset.empty() ? QString() : t.Vastaukset[0].Teksti;
    const int N = Vaihtoehtojen_määrä(t.Vastaukset);

    // Element 0 is not shown, so three entries give U = 2. An empty list gives -1, which the test
    // below treats like a list with only element 0.
    const int U = int(t.Aukon_aiheet.size()) - 1;
    if (U < 1) {
        Kenttä_rivinvaihdoksi(d, KOHTA);
        Kenttä_tekstiksi(d, QStringLiteral("Harjoituskohdan kielioppiaiheet"), QString());
    } else {
        Etsi_ja_sisennä(d, KOHTA, U);
        for (int i = 1; i <= U; ++i) {
            const exercise::Aihepari& p = t.Aukon_aiheet[size_t(i)];
            // An empty entry has nothing to open.
            if (platform::Trim(p.Avain).isEmpty()) {
                Kenttä_rivinvaihdoksi(d, KOHTA);
                continue;
            }
            QString teksti = aiheen_nimi_ja_numero(p.Avain);
            // The shown reference loses every "#", while the link target below joins the stored
            // code and reference unchanged, with nothing put between them.
            if (!p.Teksti.isEmpty())
                teksti += QStringLiteral(" --> ") + QString(p.Teksti).remove(u'#');
            Kenttä_linkiksi(d, KOHTA, teksti, false, p.Avain + p.Teksti);
        }
    }

    // One alternative is a run of three placeholders: text before, answer, text after. The run is
    // searched for as one string, so this has to happen while all three are still unfilled.
    const QString G = BGALKU + VRATKAISU + BGLOPPU;
    if (N > 0) {
        Etsi_ja_sisennä(d, G, N);
    } else {
        Kenttä_rivinvaihdoksi(d, G);
        Kenttä_rivinvaihdoksi(d, QStringLiteral("Vaihtoehtoiset ratkaisut"));
    }

    Kenttä_tekstiksi(d, QStringLiteral("<SUOMENNOS>"), t.Suomennos);

    const QString vihje = Aukon_vihje(t, tyyppi, alalaji);
    if (!vihje.isEmpty()) {
        Kenttä_tekstiksi(d, QStringLiteral("<VIHJE>"), vihje);
    } else {
        Kenttä_rivinvaihdoksi(d, QStringLiteral("Vihje"));
        Kenttä_rivinvaihdoksi(d, QStringLiteral("<VIHJE>"));
    }

    if (!t.Lisävihje.isEmpty()) {
        Kenttä_tekstiksi(d, QStringLiteral("<LISÄVIHJE>"), t.Lisävihje);
    } else {
        Kenttä_rivinvaihdoksi(d, QStringLiteral("<LISÄVIHJE>"));
        Kenttä_rivinvaihdoksi(d, QStringLiteral("Lisävihje"));
    }

    Kenttä_tekstiksi(d, BGLOPPU, t.Jälkeen);

    // With text around the gap the right answer appears twice: alone with its own sound (kind 3)
    // and in the sentence with the kind 2 sound, marked "BG". Without such text it appears once,
    // with the kind 3 sound.
    const bool konteksti = !t.Ennen.isEmpty() || !t.Jälkeen.isEmpty();
    const QString S1 = ääni(t, 3, 1);
    if (konteksti) {
        Kenttä_linkiksi(d, OIKEA, R, true, S1);
        Kenttä_tekstiksi(d, BGALKU, t.Ennen);
        Kenttä_linkiksi(d, OIKEA, R, true, QStringLiteral("BG") + ääni(t, 2, 1), true);
    } else {
        Kenttä_linkiksi(d, OIKEA, R, true, S1, true);
        Kenttä_tekstiksi(d, BGALKU, t.Ennen);
    }

    // Exactly the answers counted in N fill the N groups: an empty answer or
    // one equal to the right answer takes no group from a later alternative.
    for (size_t i = 0; i < t.Vastaukset.size(); ++i) {
        const Aukon_vastaus& a = t.Vastaukset[i];
        if (a.Teksti.isEmpty() || a.Teksti == R) continue;
        QString b = t.Ennen;
        QString e = t.Jälkeen;
        // The parentheses enclose the whole sentence, not just the answer. The opening one goes to
        // the front of b, so the trimming of trailing blanks in Vaihtoehdon_alku does not touch
        // it.
        if (a.Lippu == -1) {
            b = u'(' + b;
            e += u')';
        }
        // Sound numbers follow the position in the answer list, not the group: the answer at i = 2
        // asks for number 3 even if the one before it was skipped.
        const QString s =
            konteksti ? QStringLiteral("BG") + ääni(t, 2, int(i) + 1) : ääni(t, 3, int(i) + 1);
        Kenttä_tekstiksi(d, BGALKU, Vaihtoehdon_alku(b, a.Teksti, R));
        Kenttä_linkiksi(d, VRATKAISU, a.Teksti, true, s);
        Kenttä_tekstiksi(d, BGLOPPU, e);
    }

    // Clears the placeholders that are left. Done before the loop, this would use up the ones the
    // alternatives need.
    Kenttä_tekstiksi(d, BGALKU, QString());
    Kenttä_tekstiksi(d, BGLOPPU, QString());
    Kenttä_tekstiksi(d, VRATKAISU, QString());

    const int V = std::max(0, int(t.Harjoituksen_aiheet.size()) - 1);
    Etsi_ja_sisennä(d, TEHTÄVÄ, V);
    // Without grammar paragraphs the section offers a single link to the table of contents instead
    // of being removed.
    if (V == 0)
        Kenttä_linkiksi(d, TEHTÄVÄ, QStringLiteral("Sisällysluettelo"), false,
                        QStringLiteral("SIS"));
    for (int i = 1; i <= V; ++i) {
        const exercise::Aihepari& p = t.Harjoituksen_aiheet[size_t(i)];
        if (platform::Trim(p.Avain).isEmpty()) {
            Kenttä_rivinvaihdoksi(d, TEHTÄVÄ);
            continue;
        }
        QString teksti = aiheen_nimi_ja_numero(p.Avain);
        if (!p.Teksti.isEmpty()) teksti += QStringLiteral(" --> ") + Erota_risuaidalla(p.Teksti, 0);
        Kenttä_linkiksi(d, TEHTÄVÄ, teksti, false, p.Avain + p.Teksti);
    }
    return pohja;
}

} // namespace help

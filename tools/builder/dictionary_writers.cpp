// Writers of the dictionary files: the vocabulary with its Finnish-order
// index, and the collation table.
#include "builder/dictionary_writers.h"
#include "exercise/harjoitustila.h"

#include "builder/builder.h"
#include "dictionary/sanastohaku.h"
#include "exercise/aiheluettelo.h"
#include "platform/cp1252.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

namespace builder {

namespace {

// The order keys are made with the program's own exclusion list in force;
// the list the builder had before is put back afterwards.
class Poikkeussanat_käytössä {
  public:
    // The member vanha_ takes the old list before the body replaces it. The new text is encoded
    // with exclusionFileBytes and decoded again with Pura_poikkeussanat, so the shared state holds
    // the list in the form that comes out of a stored file.
    explicit Poikkeussanat_käytössä(const QString& rivit)
        : vanha_(exercise::Harjoitusten_tila().Poikkeussanat) {
        QString t = rivit;
        // Line ends become LF and trailing ones are dropped before exactly one is put back, as the
        // "exclusion-words" writer does: "der\r\ndie\r\n\r\n" is encoded as "der\ndie\n".
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        while (t.endsWith(u'\n'))
            t.chop(1);
        // The assignment comes last, so an exception from the encoding or decoding leaves the
        // shared list as it was. An empty text skips the codec.
        exercise::Harjoitusten_tila().Poikkeussanat =
            t.isEmpty() ? QString() : exercise::Pura_poikkeussanat(exclusionFileBytes(t + u'\n'));
    }
    // Runs also when making a key throws, so the shared list does not stay replaced after a failed
    // build step.
    ~Poikkeussanat_käytössä() { exercise::Harjoitusten_tila().Poikkeussanat = vanha_; }
    // A copy would put the saved list back a second time, at the end of its own life, over
    // whatever is in force by then.
    Poikkeussanat_käytössä(const Poikkeussanat_käytössä&) = delete;
    Poikkeussanat_käytössä& operator=(const Poikkeussanat_käytössä&) = delete;

  private:
    QString vanha_;
};

// An empty text counts as a number because picture and sound are optional. A sign, a point or a
// space fails: "12" passes, "-1" does not.
bool onNumero(const QString& s) {
    if (s.isEmpty()) return true;
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// Every line of a collation source is a remark (no "=") or one character,
// "=" and its text.
void tarkistaAakkostus(const QString& lähde, const QString& nimi) {
    const QStringList rivit = lähde.split(u'\n');
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        // Without the CR, sources with CR LF and with LF ends are judged alike.
        const QString rivi = QString(rivit[i]).remove(u'\r');
        const auto yhtäsuuret = rivi.count(u'=');
        if (yhtäsuuret == 0) continue;
        const qsizetype kohta = rivi.indexOf(u'=');
        // The order of the tests matters: rivi[0] is read only once "=" is known to stand at index
        // 1, so the character exists. "ä=ae" passes; "=x" (index 0), "ab=c" (index 2) and "a=b=c"
        // (two signs) are refused.
        if (yhtäsuuret > 1 || kohta != 1 || platform::cp1252Code(rivi[0]) < 0)
            throw BuildError(QStringLiteral("%1 line %2: expected one character, \"=\" and a text")
                                 .arg(nimi)
                                 .arg(i + 1)
                                 .toStdString());
    }
}

// The key is decoded as UTF-8 because names such as "lisätieto" and "ääni" are not ASCII. A
// missing key or a value that is not a string gives an empty text.
QString kenttä(const QJsonObject& o, const char* nimi) {
    return o.value(QString::fromUtf8(nimi)).toString();
}

std::string kuvaus(const dictionary::Sanastotietue& t) {
    return (t.Vieras_sana + QStringLiteral(" = ") + t.Suomi_sana).toStdString();
}

} // namespace

// Throws at the first entry that fails. Words are compared exactly, case and spaces included, so
// the caller trims them first; otherwise "Haus" and "Haus " would count as two words.
void Tarkista_sanasto(const std::vector<dictionary::Sanastotietue>& sanat, const QString& lähde) {
    const QString merkit = QStringLiteral("&$%¤#£");
    const std::string nimi = lähde.toStdString();
    // The headwords are collected in a pass of their own, so that a form may stand before its base
    // form in the source.
    std::set<QString> hakusanat;
    for (const auto& t : sanat)
        if (t.Hakusana == -1) hakusanat.insert(t.Vieras_sana);
    // Homonyms share a word, not a meaning: a second entry of both is a
    // copy the search would list twice.
    std::set<std::pair<QString, QString>> nähdyt;
    for (const auto& t : sanat) {
        if (!nähdyt.insert({t.Vieras_sana, t.Suomi_sana}).second)
            throw BuildError(nimi + ": an entry repeats an earlier one: " + kuvaus(t));
        if (t.Vieras_sana.isEmpty() || t.Suomi_sana.isEmpty())
            throw BuildError(nimi + ": entry without a word: " + kuvaus(t));
        for (const QString* s : {&t.Vieras_sana, &t.Perusmuoto, &t.Taivutus, &t.Suomi_sana,
                                 &t.Lisätieto, &t.Kuvanumero, &t.Ääninumero})
            for (const QChar c : *s)
                if (merkit.contains(c))
                    throw BuildError(nimi + ": \"" + QString(c).toStdString() +
                                     "\" marks a part of the entry text and cannot stand in an "
                                     "entry: " +
                                     kuvaus(t));
        if (!onNumero(t.Kuvanumero) || !onNumero(t.Ääninumero))
            throw BuildError(nimi +
                             ": picture and sound are numbers: " + t.Vieras_sana.toStdString());
        if (t.Hakusana == 0 && t.Perusmuoto.isEmpty())
            throw BuildError(nimi +
                             ": a form that is not a headword needs its base form: " + kuvaus(t));
        // This applies to headwords too: a base form may be left out there, but one that is given
        // must exist.
        if (!t.Perusmuoto.isEmpty() && !hakusanat.count(t.Perusmuoto))
            throw BuildError(nimi + ": the base form \"" + t.Perusmuoto.toStdString() +
                             "\" is not a headword of the vocabulary: " + kuvaus(t));
    }
}

Järjestetty_sanasto Järjestä_sanasto(std::vector<dictionary::Sanastotietue> sanat,
                                     const dictionary::Aakkostustaulukko& taulu,
                                     const QString& poikkeussanat) {
    // Each key is made once and kept beside its entry, so the sort compares finished keys instead
    // of making them anew for each comparison.
    std::vector<std::pair<QString, dictionary::Sanastotietue>> avaimin;
    avaimin.reserve(sanat.size());
    {
        // The block ends the guard's life as soon as the keys are made; the sorting needs only the
        // keys, not the exclusion list.
        const Poikkeussanat_käytössä lista(poikkeussanat);
        for (auto& t : sanat)
            avaimin.emplace_back(dictionary::Järjestysavain(t.Vieras_sana, &taulu), std::move(t));
    }
    // Homonyms stay in the order of the source.
    std::stable_sort(avaimin.begin(), avaimin.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Järjestetty_sanasto tulos;
    tulos.sanasto.reserve(avaimin.size() + 1);
    // Position 0 is an empty record that every reader may touch.
    tulos.sanasto.emplace_back();
    for (auto& [avain, t] : avaimin)
        tulos.sanasto.push_back(std::move(t));
    // The size includes the empty record, so one is taken off to get the number of entries. The
    // limit is also what lets the positions below fit: with 32767 entries the last position is
    // 32767, the largest 16-bit value.
    if (tulos.sanasto.size() - 1 > 32767) return tulos;

    // Slots match the positions in the vocabulary, the empty record included, so a position can be
    // used as a subscript directly. Lower-casing here does the work once per word.
    std::vector<QString> suomeksi(tulos.sanasto.size());
    for (size_t i = 0; i < tulos.sanasto.size(); ++i)
        suomeksi[i] = platform::lower1252(tulos.sanasto[i].Suomi_sana.trimmed());
    // Position 0 is left out of the sort and put in front afterwards. With the Finnish words
    // "talo", "auto", "Kissa" at positions 1, 2, 3 the sorted positions are 2, 3, 1 and the
    // finished index is 0, 2, 3, 1.
    std::vector<std::int16_t> järjestys(tulos.sanasto.size() - 1);
    std::iota(järjestys.begin(), järjestys.end(), std::int16_t{1});
    // QString compares by character code, not by locale, so "ä" and "ö" come after "z". Equal
    // Finnish words keep the order of their positions, that is, the foreign-side order.
    std::stable_sort(järjestys.begin(), järjestys.end(), [&](std::int16_t a, std::int16_t b) {
        return suomeksi[static_cast<size_t>(a)] < suomeksi[static_cast<size_t>(b)];
    });
    järjestys.insert(järjestys.begin(), std::int16_t{0});
    tulos.indeksi = std::move(järjestys);
    return tulos;
}

std::vector<dictionary::Sanastotietue> Tuota_sanasto(int määrä, std::uint32_t siemen) {
    // The size of this table is the modulus of the draws, so adding or removing a syllable changes
    // the vocabulary a seed gives.
    static const char* const kTavut[] = {
        "ba", "be", "bi", "bo",   "bu",   "bä",  "da", "de", "di",  "dö",  "fa",   "fe",
        "fi", "fü", "ga", "ge",   "gi",   "go",  "ha", "he", "hi",  "hü",  "ka",   "ke",
        "ki", "ko", "kü", "la",   "le",   "li",  "lo", "lu", "ma",  "me",  "mi",   "mo",
        "mu", "na", "ne", "ni",   "no",   "nö",  "pa", "pe", "pi",  "ra",  "re",   "ri",
        "ro", "ru", "sa", "sche", "schi", "se",  "si", "so", "sta", "ste", "stra", "ta",
        "te", "ti", "to", "tu",   "ver",  "wa",  "we", "wi", "zei", "zu",  "ße",   "ßa",
        "ei", "au", "eu", "ach",  "ich",  "ung", "en", "er"};
    static const char* const kSuomi[] = {"ka", "ta", "la", "ki", "sa", "mä", "vö", "pu", "ko",
                                         "tu", "li", "ne", "hy", "ja", "ra", "si", "ve", "nä",
                                         "pö", "ää", "uu", "ii", "lo", "mu", "to"};
    static const char* const kTaivutukset[] = {
        "der, -s, -e", "die, -, -en", "das, -es, -er", "die, -, -n", "der, -en, -en", "", ""};
    // The standard fixes the sequence of std::mt19937, and the plain remainder below keeps the
    // result the same across standard libraries, which std::uniform_int_distribution does not
    // promise. Adding, dropping or reordering a draw changes the vocabulary of a seed.
    std::mt19937 arpa(siemen);
    // Gives 0 to n - 1; n must be above 0.
    auto luku = [&](int n) { return static_cast<int>(arpa() % static_cast<unsigned>(n)); };
    auto sana = [&](const char* const* tavut, int tavuja, int vähintään, int enintään) {
        QString s;
        // Both limits are included: with 1 and 4 this is 1 + luku(4), so one to four syllables.
        const int n = vähintään + luku(enintään - vähintään + 1);
        for (int i = 0; i < n; ++i)
            s += QString::fromUtf8(tavut[luku(tavuja)]);
        return s;
    };
    const int tavuja = static_cast<int>(std::size(kTavut));
    const int suomitavuja = static_cast<int>(std::size(kSuomi));
    std::vector<dictionary::Sanastotietue> sanat;
    // A negative count would turn into a huge size_t here. With zero or less the loop below does
    // not run and the result is empty.
    sanat.reserve(static_cast<size_t>(std::max(määrä, 0)));
    // Positions in sanat, not pointers, so they hold however the vector grows.
    std::vector<size_t> hakusanat;
    std::set<std::pair<QString, QString>> annetut;
    // Counts accepted entries only; a repeated draw uses up random numbers but adds nothing.
    while (static_cast<int>(sanat.size()) < määrä) {
        dictionary::Sanastotietue t;
        // Of ten values, 0 makes an inflected form, 1 a homonym and the rest a new headword. While
        // there is no headword yet, 0 and 1 fall through to the last branch, so the first entry is
        // a headword.
        const int laji = luku(10);
        if (laji == 0 && !hakusanat.empty()) {
            // An inflected form of an earlier headword.
            const auto& perus =
                sanat[hakusanat[static_cast<size_t>(luku(static_cast<int>(hakusanat.size())))]];
            t.Vieras_sana =
                perus.Vieras_sana + (luku(2) ? QStringLiteral("en") : QStringLiteral("te"));
            // The base form is copied from an entry already marked as a headword, which is what
            // Tarkista_sanasto demands.
            t.Perusmuoto = perus.Vieras_sana;
            t.Taivutus = QStringLiteral("monikko");
            t.Suomi_sana = perus.Suomi_sana + QStringLiteral("t");
            t.Hakusana = 0;
        } else if (laji == 1 && !hakusanat.empty()) {
            // A homonym: the same word with another meaning.
            const auto& toinen = sanat[hakusanat.back()];
            t.Vieras_sana = toinen.Vieras_sana;
            t.Taivutus = toinen.Taivutus;
            t.Suomi_sana = sana(kSuomi, suomitavuja, 2, 3);
            // The homonym is a headword itself and becomes the last in hakusanat, so a further
            // homonym may follow it with the same word.
            t.Hakusana = -1;
        } else {
            t.Vieras_sana = sana(kTavut, tavuja, 1, 4);
            // About half of the words get a capital. The first character exists because at least
            // one syllable was drawn.
            if (luku(2)) t.Vieras_sana[0] = platform::upper1252(t.Vieras_sana[0]);
            t.Taivutus =
                QString::fromUtf8(kTaivutukset[luku(static_cast<int>(std::size(kTaivutukset)))]);
            t.Suomi_sana = sana(kSuomi, suomitavuja, 2, 4);
            t.Hakusana = -1;
        }
        // A word drawn twice with the same meaning would be a repeated entry.
        if (!annetut.insert({t.Vieras_sana, t.Suomi_sana}).second) continue;
        // Numbers run from 1 to 30000 and start again: the entry at position 29999 gets 30000, the
        // next one 1.
        t.Ääninumero = QString::number(sanat.size() % 30000 + 1);
        // Must come before push_back: the size is still the position this entry is about to take.
        if (t.Hakusana == -1) hakusanat.push_back(sanat.size());
        sanat.push_back(std::move(t));
    }
    return sanat;
}

void addDictionaryWriters(WriterTable& table) {
    // The collation table, enciphered.
    table[QStringLiteral("dictionary-collation")] = [](const Context& c) {
        const QString lähde = readSourceText(c.source());
        // Checked before anything is written, so a malformed table stops the build step without a
        // new target.
        tarkistaAakkostus(lähde, c.source());
        writeTarget(c.target(), encipheredDataText(lähde));
    };

    // The vocabulary ("target") and its index ("index") from a JSON list of
    // entries, ordered by the collation table named by "collation" with the
    // leading words of the exclusion list named by "exclusions" dropped.
    table[QStringLiteral("dictionary")] = [](const Context& c) {
        // Without a "collation" name the table stays as constructed, and the keys are made with
        // that.
        dictionary::Aakkostustaulukko taulu;
        const QString aakkostus = c.entry.value(QStringLiteral("collation")).toString();
        if (!aakkostus.isEmpty()) {
            QString teksti = readSourceText(c.sourceDir + aakkostus);
            // First all to LF, then all to CR LF; replacing LF directly would turn an existing CR
            // LF into CR CR LF.
            teksti.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            teksti.replace(u'\n', QStringLiteral("\r\n"));
            dictionary::Tulkitse_aakkostusrivit(teksti, taulu);
        }
        const QString poikkeukset = c.entry.value(QStringLiteral("exclusions")).toString();
        const QString poikkeussanat =
            poikkeukset.isEmpty() ? QString() : readSourceText(c.sourceDir + poikkeukset);
        const QString indeksi = c.entry.value(QStringLiteral("index")).toString();
        if (indeksi.isEmpty()) throw BuildError("dictionary entry without \"index\"");

        QJsonParseError virhe{};
        const QJsonDocument doc = QJsonDocument::fromJson(readSource(c.source()), &virhe);
        // True both for text that does not parse and for valid JSON that is not a list; in the
        // second case the parser has no error to report.
        if (!doc.isArray())
            throw BuildError(c.source().toStdString() + ": not a JSON list of entries (" +
                             virhe.errorString().toStdString() + ")");
        std::vector<dictionary::Sanastotietue> sanat;
        // An element that is not an object becomes an empty one, and Tarkista_sanasto then refuses
        // it as an entry without a word.
        for (const QJsonValue v : doc.array()) {
            const QJsonObject o = v.toObject();
            dictionary::Sanastotietue t;
            // The searches compare the words trimmed; store them so.
            t.Vieras_sana = kenttä(o, "vieras").trimmed();
            t.Perusmuoto = kenttä(o, "perusmuoto").trimmed();
            t.Taivutus = kenttä(o, "taivutus");
            t.Suomi_sana = kenttä(o, "suomi").trimmed();
            t.Lisätieto = kenttä(o, "lisätieto");
            t.Kuvanumero = kenttä(o, "kuva");
            t.Ääninumero = kenttä(o, "ääni");
            // An entry is a headword unless it says otherwise.
            t.Hakusana = o.value(QStringLiteral("hakusana")).toBool(true) ? -1 : 0;
            sanat.push_back(std::move(t));
        }
        // Needs the complete list, since a base form may refer to any entry in it.
        Tarkista_sanasto(sanat, c.source());
        // The upper limit matters for the index: above it Järjestä_sanasto returns an empty one.
        if (sanat.size() < 2 || sanat.size() > 32767)
            throw BuildError(c.source().toStdString() + ": a vocabulary holds 2 to 32767 entries");

        const Järjestetty_sanasto tulos = Järjestä_sanasto(std::move(sanat), taulu, poikkeussanat);
        // Both files must come from the same result, because the index holds positions in exactly
        // this order of the vocabulary.
        writeTarget(c.target(), dictionary::Muodosta_sanastotiedosto(tulos.sanasto));
        writeTarget(c.targetDir + indeksi, dictionary::Muodosta_indeksitiedosto(tulos.indeksi));
    };
}

} // namespace builder

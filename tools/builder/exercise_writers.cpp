// Writers of the exercise data: the exercise table ".KT", the non-gap
// exercise files ".eat", the penalty table, the topic index and the
// exclusion words. Each goes through the program's own codec.
#include "builder/builder.h"

#include "crossword/tallennettu_asettelu.h"
#include "dictation/sanelu.h"
#include "exercise/aiheluettelo.h"
#include "exercise/harjoitukset.h"
#include "exercise/pisteytys.h"
#include "matching/osumadata.h"
#include "matching/yhdistelykohdat.h"
#include "media/merkkisiirto.h"
#include "placement/sijoittelu.h"
#include "platform/cp1252.h"
#include "startup/apurutiinit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <limits>
#include <string>

namespace builder {

namespace {

QString text(const QJsonObject& o, const char* key) {
    return o.value(QLatin1String(key)).toString();
}

std::int16_t i16(const QJsonValue& arvo, const char* key) {
    return jsonInt16(arvo, key);
}

std::int16_t i16(const QJsonObject& o, const char* key) {
    return jsonInt16(o.value(QLatin1String(key)), key);
}

// Topic pairs are written as [key, text] pairs.
std::vector<exercise::Aihepari> topics(const QJsonValue& v) {
    std::vector<exercise::Aihepari> out;
    for (const QJsonValue p : v.toArray()) {
        const QJsonArray a = p.toArray();
        out.push_back({a.at(0).toString(), a.at(1).toString()});
    }
    return out;
}

exercise::HarjoitusKohta item(const QJsonObject& o) {
    exercise::HarjoitusKohta k;
    for (const QJsonValue v : o.value(QStringLiteral("sanaosat")).toArray()) {
        const QJsonObject s = v.toObject();
        k.Sanaosat.push_back({text(s, "sana"), text(s, "vihje"), text(s, "lisavihje"),
                              text(s, "aani"), text(s, "perusmuoto"), i16(s, "kiintea")});
    }
    k.Lauseteksti = text(o, "lause");
    k.Näyttömalli = text(o, "malli");
    k.Lauseen_vihje = text(o, "vihje");
    k.Lauseen_äänenumero = text(o, "aani");
    k.Suomennos = text(o, "suomennos");
    for (const QJsonValue v : o.value(QStringLiteral("vaihtoehdot")).toArray()) {
        const QJsonArray a = v.toArray();
        k.Vaihtoehdot.push_back({a.at(0).toString(), i16(a.at(1), "vaihtoehdot")});
    }
    k.Kuvanumero = i16(o, "kuva");
    k.Isot_kirjaimet = i16(o, "isot");
    k.Testikohta = i16(o, "testi");
    k.Ei_vastattava = i16(o, "ei_vastattava");
    k.Aiheet = topics(o.value(QStringLiteral("aiheet")));
    return k;
}

// Every line must become a 1252 character: the program has no other.
void checkCp1252(const QString& t, const QString& source) {
    for (QChar c : t)
        if (platform::cp1252Code(c) < 0)
            throw BuildError(source.toStdString() +
                             ": character outside code page 1252: " + QString(c).toStdString());
}

// A placement exercise the program would refuse to show is refused here.
void checkPlacement(const exercise::Harjoitusaineisto& a, const QString& source) {
    using V = placement::Sijoitteluvirhe;
    QStringList viat;
    for (const V& v : placement::Tarkista_sijoitteluaineisto(a)) {
        const QString kohta = QStringLiteral("item %1: ").arg(v.kohta);
        switch (v.laji) {
        case V::Ei_tehtäviä:
            viat << QStringLiteral("no practice item to show");
            break;
        case V::Ei_sanoja:
            viat << kohta + QStringLiteral("no words to place");
            break;
        case V::Liian_monta_sanaa:
            viat << kohta + QStringLiteral("%1 words, at most %2 fit a row")
                                .arg(v.arvo)
                                .arg(placement::kSanojaEnintään);
            break;
        case V::Viittaus_ohi:
            viat << kohta + QStringLiteral("the template's reference (%1) names no word part "
                                           "(a template must not end in a reference)")
                                .arg(v.arvo);
            break;
        case V::Lyhyt_vaihtoehto:
            viat << kohta + QStringLiteral("alternative %1 has no word for fixed word part %2")
                                .arg(v.vaihtoehto)
                                .arg(v.arvo + 1);
            break;
        }
    }
    if (!viat.isEmpty())
        throw BuildError(source.toStdString() + ": " +
                         viat.join(QStringLiteral("; ")).toStdString());
}

} // namespace

exercise::Harjoitusaineisto exerciseFromJson(const QJsonObject& o) {
    exercise::Harjoitusaineisto a;
    a.Aiheteksti = text(o, "aiheteksti");
    a.Teksti2 = text(o, "teksti2");
    a.Luku1 = i16(o, "luku1");
    a.Luku2 = i16(o, "luku2");
    a.Tyyppi = text(o, "tyyppi");
    a.Alatyyppi = text(o, "alatyyppi");
    a.Aiheet = topics(o.value(QStringLiteral("aiheet")));
    a.Asetteluteksti = text(o, "asettelu");
    a.Ohjeteksti = text(o, "ohje");
    // Items are numbered from 1, as the program counts them.
    a.Kohtien_alaraja = 1;
    a.Kohdat.emplace_back();
    for (const QJsonValue v : o.value(QStringLiteral("kohdat")).toArray())
        a.Kohdat.push_back(item(v.toObject()));
    return a;
}

std::vector<exercise::Harjoitusrivi> exerciseTableFromJson(const QJsonObject& o) {
    // Row 0 is no exercise: the learner's positions, shown in captions and
    // typed into the menu's number field, are the rows from 1 on.
    std::vector<exercise::Harjoitusrivi> rows(1);
    for (const QJsonValue v : o.value(QStringLiteral("rivit")).toArray()) {
        const QJsonObject r = v.toObject();
        rows.push_back({text(r, "paaaihe"), text(r, "vara1"), text(r, "otsikko"), i16(r, "numero"),
                        text(r, "taso"), text(r, "tyyppi"), i16(r, "alalaji"), i16(r, "aukko"),
                        i16(r, "cloze"), i16(r, "valinta"), text(r, "vara2")});
        // Number 0 belongs to the empty row and names no exercise file.
        if (rows.back().Numero < 1)
            throw BuildError("exercise number below 1 in the exercise table: " +
                             std::to_string(rows.back().Numero));
    }
    if (rows.size() == 1) throw BuildError("the exercise table has no rows");
    return rows;
}

QByteArray exerciseFileBytes(exercise::Harjoitusaineisto a) {
    exercise::Salaa_harjoitustekstit(a);
    return exercise::Kirjoita_harjoitusaineisto(a);
}

QByteArray exclusionFileBytes(const QString& text) {
    return media::Tee_merkkisiirto(dataText(text), exercise::Poikkeussanojen_siirto);
}

void addExerciseWriters(WriterTable& table) {
    // The exercise table of the edition, stored plain.
    table[QStringLiteral("exercise-table")] = [](const Context& c) {
        const auto rows = exerciseTableFromJson(readJsonObject(c.source()));
        for (const auto& r : rows)
            checkCp1252(r.Otsikko + r.Pääaihe + r.Tyyppinimi, c.source());
        writeTarget(c.target(), exercise::Kirjoita_harjoitusluettelo(rows));
    };
    // One non-gap exercise, every text enciphered on its own.
    table[QStringLiteral("exercise")] = [](const Context& c) {
        const QJsonObject o = readJsonObject(c.source());
        checkCp1252(QString::fromUtf8(QJsonDocument(o).toJson()), c.source());
        const exercise::Harjoitusaineisto a = exerciseFromJson(o);
        checkPlacement(a, c.source());
        // A dictation row without a right text could never be solved.
        if (platform::lower1252(a.Tyyppi) == QLatin1String("sanelu")) {
            const std::vector<int> tyhjät = dictation::Vastauksettomat_sanelukohdat(a);
            if (!tyhjät.empty())
                throw BuildError(c.source().toStdString() + ": " +
                                 dictation::Vastauksettomien_ilmoitus(tyhjät).toStdString());
        }
        // A crossword is refused here when the program could not lay it out.
        if (platform::lower1252(a.Tyyppi) == QLatin1String("ristikko")) {
            const QStringList ongelmat = crossword::Tarkista_ristikkoaineisto(a);
            if (!ongelmat.isEmpty())
                throw BuildError(c.source().toStdString() + ": " +
                                 ongelmat.join(QStringLiteral("; ")).toStdString());
        }
        // A hit exercise the program would refuse to play.
        if (platform::lower1252(a.Tyyppi) == QLatin1String("osuma")) {
            QStringList viat;
            for (const matching::Osumavirhe& v : matching::Tarkista_osuma_aineisto(a))
                viat << matching::Osumavirheen_viesti(v);
            if (!viat.isEmpty())
                throw BuildError(c.source().toStdString() + ": " +
                                 viat.join(QStringLiteral("; ")).toStdString());
        }
        // A matching exercise is refused here when the window could not play it.
        if (platform::lower1252(a.Tyyppi) == QLatin1String("yhdistely")) {
            const QStringList ongelmat = matching::Tarkista_yhdistelyaineisto(a);
            if (!ongelmat.isEmpty())
                throw BuildError(c.source().toStdString() + ": " +
                                 ongelmat.join(QStringLiteral("; ")).toStdString());
        }
        writeTarget(c.target(), exerciseFileBytes(a));
    };
    // The penalty table: checked line by line as the program reads it.
    table[QStringLiteral("penalty-table")] = [](const Context& c) {
        QString t = readSourceText(c.source());
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        while (t.endsWith(u'\n'))
            t.chop(1);
        try {
            exercise::Lue_pistetaulukko_riveistä(t.split(u'\n'));
        } catch (const std::exception& e) {
            throw BuildError(c.source().toStdString() + ": " + e.what());
        }
        writeTarget(c.target(), encipheredDataText(t));
    };
    // The topic index: comment lines start with ";".
    table[QStringLiteral("topic-index")] = [](const Context& c) {
        const QString t = readSourceText(c.source());
        checkCp1252(t, c.source());
        if (exercise::Lue_aiheluettelo_tekstistä(t).size() < 2)
            throw BuildError("the topic index has no topics");
        writeTarget(c.target(), encipheredDataText(t));
    };
    // The exclusion words, one word group a line, shifted.
    table[QStringLiteral("exclusion-words")] = [](const Context& c) {
        QString t = readSourceText(c.source());
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        while (t.endsWith(u'\n'))
            t.chop(1);
        checkCp1252(t, c.source());
        // The last line ends in CR LF too, so that it can be found like the others.
        writeTarget(c.target(), exclusionFileBytes(t + u'\n'));
    };
}

} // namespace builder

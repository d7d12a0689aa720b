/*
 * Keeps the learner's preferences and the two choice lists, grade scales and menu styles, in the
 * shared context. Preferences are replaced as a whole, by defaults or by a learner's record, and
 * are stored through the kentät templates. The lists are built from files in the data folder; each
 * starts with an empty entry, so index 0 can mean "no choice".
 */
#include "startup/kayttajaasetukset.h"

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/record.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"
#include "startup/tekstitiedostot.h"

#include <QDir>

namespace startup {

void Aseta_oletusasetukset() {
    startup::Konteksti().Käyttäjäasetukset = Käyttäjäasetukset_t{};
}

void Ota_oppilaan_asetukset(const Käyttäjäasetukset_t& a) {
    auto& k = startup::Konteksti();
    k.Käyttäjäasetukset = a;
    // Only the copy in use is changed, and only this main switch; the other sound fields keep the
    // learner's values. Program sound being on does not switch a learner's sounds on.
    if (k.Ohjelma_asetukset.Ääni == 0) k.Käyttäjäasetukset.Äänet_käytössä = 0;
}

void Nollaa_käyttäjäasetukset() {
    Aseta_oletusasetukset();
    Konteksti().Arvosteluasteikot.assign(1, Valintapari{});
    Konteksti().Valikkotyylit.assign(1, Valintapari{});
    Konteksti().Arvosteluasteikot_luettava = false;
    Konteksti().Valikkotyylit_luettava = false;
}

namespace {

// Rebuilds a list in two passes: first the paths, then each file is opened for its name. Files
// come in the folder's own unsorted order. Dropping the star turns "*.asr" into ".asr", which also
// accepts "Oma.ASR".
void haeLista(std::vector<Valintapari>& lista, const QString& kuvio,
              QString (*nimi)(const QString&)) {
    lista.assign(1, Valintapari{});
    const QString kansio =
        platform::withTrailingSeparator(platform::normalizePath(startup::Ohjelma_asetukset().Data));
    const QDir dir(platform::resolveCase(kansio));
    QStringList valitut;
    // The listing matches the extension in any case, as the data was made.
    for (const QString& t : dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort))
        if (t.endsWith(kuvio.mid(1), Qt::CaseInsensitive)) valitut << t;
    for (const QString& t : valitut)
        lista.push_back({QString(), kansio + t});
    for (size_t i = 1; i < lista.size(); ++i)
        lista[i].nimi = nimi(lista[i].polku);
}

} // namespace

void Hae_arvosteluasteikot() {
    startup::Konteksti().Arvosteluasteikot_luettava = false;
    haeLista(startup::Konteksti().Arvosteluasteikot, QStringLiteral("*.asr"), Lue_asteikon_nimi);
}
void Hae_valikkotyylit() {
    startup::Konteksti().Valikkotyylit_luettava = false;
    haeLista(startup::Konteksti().Valikkotyylit, QStringLiteral("*.mtk"), Lue_valikkotyylin_nimi);
}
// Only marks the lists as due; their old contents stay until they are read again.
void Hae_valintalistat_tarvittaessa() {
    startup::Konteksti().Arvosteluasteikot_luettava = true;
    startup::Konteksti().Valikkotyylit_luettava = true;
}

QString Lue_asteikon_nimi(const QString& polku) {
    const QStringList rivit = Lue_ohjelmatiedosto(true, polku, QString());
    return rivit.isEmpty() ? QString() : rivit.first();
}

QString Lue_valikkotyylin_nimi(const QString& polku) {
    const QStringList rivit = Lue_ohjelmatiedosto(true, polku, QString());
    // The first matching line decides, and "NIMI" may stand on either side of the sign. "Nimi =
    // Sininen" gives "Sininen".
    for (const QString& rivi : rivit) {
        if (!rivi.contains(u'=') || !platform::upper1252(rivi).contains(QStringLiteral("NIMI")))
            continue;
        const QStringList osat = Pilko_teksti(rivi, QStringLiteral("="));
        return osat.size() > 1 ? platform::Trim(osat[1]) : QString();
    }
    return {};
}

int Hae_valinta(const std::vector<Valintapari>& lista, const QString& nimi) {
    // Starts past the empty entry; among equal names the first wins, and case matters.
    for (size_t i = 1; i < lista.size(); ++i)
        if (lista[i].nimi == nimi) return static_cast<int>(i);
    return 0;
}

std::optional<std::int32_t> Tuloksen_näyttökoodi(std::int16_t tulosesitys) {
    // Indexed by the choice: the default 4 gives 0, a real code, so "none" needs the optional.
    static constexpr std::int32_t koodit[] = {1, 5, 6, 8, 0, 10};
    if (tulosesitys < 0 || tulosesitys > 5) return std::nullopt;
    return koodit[tulosesitys];
}

// Writer and reader share kentät, so reordering its fields would make stored records unreadable.
void Kirjoita_käyttäjäasetukset(platform::RecordWriter& w, const Käyttäjäasetukset_t& a) {
    platform::FieldWriter f(w);
    f(a);
}

Käyttäjäasetukset_t Lue_käyttäjäasetukset(platform::RecordReader& r) {
    platform::FieldReader f(r);
    Käyttäjäasetukset_t a;
    f(a);
    return a;
}

} // namespace startup

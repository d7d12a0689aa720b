// Listening on the gap-fill screen: the listen entries of the pop-up menu
// and "Pysäytä", the routines that prepare them for the place clicked (each
// entry keeps in its Tag the sound number it will play), their commands with
// the listening charges, and the bar's listen command.
#include "exercise/kuuntelu.h"
#include "dictionary/sanastohaku.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/sanahaku.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/vb.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

namespace gapfill {

namespace {

// One listen entry: the name it is looked up by, its starting caption and the command it runs.
struct Kuuntelukohta {
    const char* nimi;
    const char* otsikko;
    void (Aukkoharjoitus::*komento)();
};

// Both the building and the resetting of the menu go through this table, and its order is the
// order in the menu. The names are also written out in the routines below, so a renamed entry must
// be changed there as well.
constexpr Kuuntelukohta kuuntelukohdat[] = {
    {"Menu_SoitaAukko", "Ratkaisu", &Aukkoharjoitus::Menu_SoitaAukko_Click},
    {"Menu_SoitaBG", "Konteksti", &Aukkoharjoitus::Menu_SoitaBG_Click},
    {"Menu_SoitaSana", "Sana", &Aukkoharjoitus::Menu_SoitaSana_Click},
    {"Menu_PlayFrom", "Virke", &Aukkoharjoitus::Menu_PlayFrom_Click},
    {"Menu_SoitaKappaleenloppuun", "Kappaleen loppuun",
     &Aukkoharjoitus::Menu_SoitaKappaleenloppuun_Click},
    {"Menu_SoitaKokoKappale", "Koko kappale", &Aukkoharjoitus::Menu_SoitaKokoKappale_Click},
    {"Menu_Play", "Tekstin loppuun", &Aukkoharjoitus::Menu_Play_Click},
    {"Menu_SoitaKokoTeksti", "Koko teksti", &Aukkoharjoitus::Menu_SoitaKokoTeksti_Click},
};

// Reads a number from text, rounds halves to even and limits it before the cast, since casting a
// double outside the range is undefined. "2.5" gives 2, "9999999999" gives 2147483647 and empty
// text 0.
std::int32_t val32(const QString& t) {
    constexpr double ala = std::numeric_limits<std::int32_t>::min();
    constexpr double ylä = std::numeric_limits<std::int32_t>::max();
    return std::int32_t(std::clamp(platform::roundHalfEven(platform::Val(t)), ala, ylä));
}

// In the calls below tila is -2 for a single sound or sentence, -1 for playing to the end of the
// text, or the number of the last segment to play. laji is 1 for text, 2 for answers and options,
// 3 for contexts, 4 for instructions and 6 for dictionary words.
void soita(const QString& numero, std::int32_t tila, std::int32_t laji) {
    media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin, numero, tila, laji, 1);
}

} // namespace

platform::PopupEntry& Aukkoharjoitus::kuuntelukohta(const char* nimi) {
    return Kuuntelun_valikko().entry(QString::fromUtf8(nimi));
}

// Entries that another part of the menu owns; absent while it is not built.
void Aukkoharjoitus::piilota_jos_on(const char* nimi, bool näkyvä) {
    if (platform::PopupEntry* e = Kuuntelun_valikko().find(QString::fromUtf8(nimi)))
        e->visible = näkyvä;
}

// The sound number of a text segment. The second argument of Muodosta_ääninumero picks the kind of
// sound: 1 a text segment, 2 a gap's context, 3 an answer or option.
QString Aukkoharjoitus::tekstijakson_numero(std::int64_t jakso) {
    QString tyhjä;
    std::int16_t yksi = 1;
    return Muodosta_ääninumero(std::int16_t(std::clamp<std::int64_t>(jakso, -32768, 32767)), 1,
                               yksi, tyhjä);
}

const Virke* Aukkoharjoitus::virke(std::int64_t s) const {
    return Ladattu_aukkoharjoitus.Äänitiedot.Virkkeet.hae(s);
}

// A missing segment counts as not joined, here and in jatkuu, which ends the walks over segments
// at the edges of the table.
bool Aukkoharjoitus::liittyy_edelliseen(std::int64_t s) const {
    const Virke* v = virke(s);
    return v && v->Kappale1 != 0;
}

bool Aukkoharjoitus::jatkuu(std::int64_t s) const {
    const Virke* v = virke(s);
    return v && v->Kappale2 == -1;
}

// The gap number of a field: Valinta1 fields name their gap in the marker.
std::int16_t Aukkoharjoitus::kuunneltava_aukko(std::int64_t kenttä) const {
    // Returns 0 for a number outside the table, which the callers take as no gap.
    if (kenttä < 1 || kenttä >= std::int64_t(Aukkokentät.size())) return 0;
    if (AukkoTyyppi == Valinta1) return Hae_aukon_numero(Aukkokentät[std::size_t(kenttä)].Merkki);
    return std::int16_t(kenttä);
}

bool Aukkoharjoitus::ratkaistu(std::int64_t aukko) const {
    return aukko >= 1 && aukko < std::int64_t(Aukkokentät.size()) &&
           Aukkokentät[std::size_t(aukko)].Ratkaistu == -1;
}

// One listening event for an unsolved gap; a number that names no gap charges nothing.
void Aukkoharjoitus::veloita(std::int64_t aukko, float paino) {
    if (aukko < 1 || !Aukkotieto(aukko) || ratkaistu(aukko)) return;
    ajo_.Pisteet.Kirjaa_vastaus(pisteytyskohta(aukko), exercise::Vastaus_kuuntelu, -1, paino);
    AsetaINFO();
}

// The segment number inside a text segment's sound number: what follows the
// exercise's sound-text number, whatever its number of digits.
std::int64_t Aukkoharjoitus::tekstijakso_numerosta(const QString& numero) {
    // The last four characters of segment 0's number are its segment part, and what stands before
    // them is the common beginning. If segment 0 gave "120000", "120017" would give 17; a number
    // that begins otherwise gives 0.
    const QString alku = tekstijakson_numero(0).chopped(4);
    if (!numero.startsWith(alku)) return 0;
    return val32(numero.mid(alku.size()));
}

// Prepares the text entries and the context entry for text position p. Their click handlers later
// rely on the tags, Kappaleen_loppunumero and kontekstin_aukko_ left here, so this has to run
// before the menu opens.
void Aukkoharjoitus::tekstitila(std::int32_t p) {
    auto& Play = kuuntelukohta("Menu_Play");
    auto& PlayFrom = kuuntelukohta("Menu_PlayFrom");
    auto& Kokokappale = kuuntelukohta("Menu_SoitaKokoKappale");
    auto& Loppuun = kuuntelukohta("Menu_SoitaKappaleenloppuun");
    const QString teksti = Ikkuna().TXa().asiakirja().text();

    std::int64_t s = Hae_äänikohta(3, p);
    if (s < 1) {
        Play.visible = false;
        PlayFrom.visible = false;
        Kokokappale.visible = false;
        Loppuun.visible = false;
    } else {
        // Back to the stretch that begins the sentence.
        while (liittyy_edelliseen(s) && s > 1) {
            // With segment 5 joined to 4, and 4 to 3, this ends at 3, provided 4 and 3 are marked
            // as going on.
            --s;
            if (!jatkuu(s)) break;
        }
        // This tag is also read by the sentence and paragraph-end commands, so it must be right
        // even when the entry itself gets hidden below.
        Play.tag = tekstijakson_numero(s);
        Play.visible = true;
        PlayFrom.visible = true;

        // The paragraph ends at the next line feed or at the end of the text. The start is kept
        // from going negative, because indexOf counts a negative one from the end.
        qsizetype e = teksti.indexOf(u'\n', std::max(0, Äänikohdan_raja(3, s, 2)));
        if (e < 0) e = teksti.size();
        std::int64_t L = 0;
        // The last segment may stop a little before the line feed, so nearby places are tried
        // backwards: with the line feed at 100, from 98 down to 90.
        for (int f = 2; f <= 10; ++f) {
            const std::int16_t g = Hae_äänikohta(3, e - f);
            if (g == 0) continue;
            L = g;
            // From the paragraph's last segment back to the one that begins its sentence, but not
            // past s.
            while (liittyy_edelliseen(L) && L - 1 >= s)
                --L;
            break;
        }
        Loppuun.tag = tekstijakson_numero(L);
        // Hidden when the clicked sentence is itself the last, as nothing would follow it.
        Loppuun.visible = platform::Val(Loppuun.tag) != platform::Val(Play.tag);

        // The sentence that opens the text has no line feed before it.
        const std::int32_t alku = Äänikohdan_raja(3, s, 1);
        std::int64_t b = -1;
        if (alku >= 1) b = std::max<qsizetype>(0, teksti.lastIndexOf(u'\n', alku));
        std::int64_t P = 0;
        // Looks for the paragraph's first segment in the ten places after b: a line feed at 57
        // gives 58..67, and b = -1 at the start of the text gives 0..9.
        for (int i = 1; i <= 10; ++i)
            if (const std::int16_t g = Hae_äänikohta(3, b + i); g != 0) {
                P = g;
                break;
            }
        Play.visible = P != 1;
        // From the paragraph's first sentence this would play the same as the whole paragraph.
        if (P == s) Loppuun.visible = false;
        Kappaleen_loppunumero = val32(tekstijakson_numero(L));
        Kokokappale.tag = tekstijakson_numero(P);
        // A paragraph of one sentence has the same first and last number and needs no entry of its
        // own.
        Kokokappale.visible = val32(Kokokappale.tag) != Kappaleen_loppunumero;
    }
    kuuntelukohta("Menu_SoitaKokoTeksti").tag = tekstijakson_numero(1);

    auto& BG = kuuntelukohta("Menu_SoitaBG");
    BG.tag.clear();
    // Cleared before the tests, so that an early return leaves no older context to be played or
    // charged.
    kontekstin_aukko_ = 0;
    // Kind 6 gives a place in the gap order, not a gap number; AukkoJärjestys turns it into the
    // field.
    const std::int16_t c = Hae_äänikohta(6, p);
    const std::int16_t k = c >= 1 && c < std::int64_t(AukkoJärjestys.size())
                               ? kuunneltava_aukko(AukkoJärjestys[c])
                               : 0;
    const Aukkotietue* t = Aukkotieto(k);
    if (c == 0 || !t || (t->Konteksti_ennen == 0 && t->Konteksti_jälkeen == 0) ||
        k >= std::int64_t(Aukkokentät.size())) {
        BG.visible = false;
        return;
    }
    BG.visible = true;
    QString nykyinen = Aukkokentät[std::size_t(k)].Nykyinen_teksti;
    std::int16_t valitsin = 1;
    BG.tag = Muodosta_ääninumero(k, 2, valitsin, nykyinen);
    // Kept for Menu_SoitaBG_Click, which charges this gap even if another one is active by then.
    kontekstin_aukko_ = k;
}

// Prepares the solution entry. Numbers from 1001 up mean a text field of the document, so 1005 is
// field 5; smaller ones are gap fields.
void Aukkoharjoitus::aukkotila(std::int32_t n) {
    auto& Aukko = kuuntelukohta("Menu_SoitaAukko");
    bool kenttä = false;
    if (n >= 1001) {
        n -= 1000;
        kenttä = true;
    }
    std::int16_t g = std::int16_t(std::clamp<std::int32_t>(n, -32768, 32767));
    // From here g is the gap, while n stays the field whose marker is read below.
    if (AukkoTyyppi == Valinta1 && !kenttä && n != 0) g = kuunneltava_aukko(n);
    Aukko.visible = true;
    if (g == 0) {
        Aukko.visible = false;
        return;
    }
    if (!kenttä && Onko_aukko_käytössä(g) && n < std::int64_t(Aukkokentät.size())) {
        Aukko.caption = QStringLiteral("Ratkaisu");
        const QStringList osat = Aukkokentät[std::size_t(n)].Merkki.split(u'#');
        std::int16_t aukko = g;
        std::int16_t valitsin = 1;
        QString teksti;
        // The marker's second part is the gap number: "o#5" and "#5" ask for the answer of gap 5
        // with selector 1, and another first part, as in "x#5", for an option with selector 201.
        if (osat.size() == 2) {
            aukko = std::int16_t(std::clamp(val32(osat[1]), -32768, 32767));
            // A typed gap's own marker has nothing before "#": its answer, not an option.
            const QString eka = osat[0].toLower();
            valitsin = eka == QLatin1String("o") || eka.isEmpty() ? 1 : 201;
        } else if (osat.size() >= 3) {
            aukko = std::int16_t(std::clamp(val32(osat[1]), -32768, 32767));
        } else {
            // Without a usable marker the gap's current text is handed over along with its number.
            teksti = g < std::int64_t(Aukkokentät.size())
                         ? Aukkokentät[std::size_t(g)].Nykyinen_teksti
                         : QString();
        }
        Aukko.tag = Muodosta_ääninumero(aukko, 3, valitsin, teksti);
    } else if (kenttä) {
        // A field that is gone offers nothing.
        const platform::RichDocument& d = Ikkuna().TXa().asiakirja();
        const QString data = d.hasField(n) ? d.fieldData(n) : QString();
        if (data.toLower().contains(QStringLiteral("ääninumero"))) {
            Aukko.caption = QStringLiteral("Ohje");
            // The field's data is kept whole as the tag; Menu_SoitaAukko_Click recognises it by
            // its key word and strips that before playing.
            Aukko.tag = data;
        } else {
            Aukko.visible = false;
        }
    } else {
        Aukko.visible = false;
    }
}

// Adds the listen submenu and the stop entry to a menu. The commands capture this, so the menu
// must not be used after the exercise object is gone.
void Aukkoharjoitus::Lisää_kuuntelukohdat(platform::PopupEntry& valikko) {
    platform::PopupEntry& kuuntele =
        valikko.add(QStringLiteral("Menu_kuuntele"), QStringLiteral("Kuuntele"));
    for (const Kuuntelukohta& k : kuuntelukohdat) {
        auto komento = k.komento;
        kuuntele.add(QString::fromUtf8(k.nimi), QString::fromUtf8(k.otsikko),
                     [this, komento](platform::PopupEntry&) { (this->*komento)(); });
    }
    valikko.add(QStringLiteral("Menu_Stop"), QStringLiteral("Pysäytä"),
                [this](platform::PopupEntry&) { Menu_Stop_Click(); });
}

// The menu is not owned. It must stay alive until another one or null is set.
void Aukkoharjoitus::Aseta_kuuntelun_valikko(platform::PopupMenu* valikko) {
    kuuntelun_valikko_ = valikko;
}

// Prefers the menu set from outside; without one, it builds its own on first use and keeps it.
platform::PopupMenu& Aukkoharjoitus::Kuuntelun_valikko() {
    if (kuuntelun_valikko_) return *kuuntelun_valikko_;
    if (!oma_kuuntelun_valikko_) {
        oma_kuuntelun_valikko_ =
            std::make_unique<platform::PopupMenu>(QStringLiteral("Menu_AukkoPopup"));
        Lisää_kuuntelukohdat(*oma_kuuntelun_valikko_);
    }
    return *oma_kuuntelun_valikko_;
}

// The built-in menu is simply dropped, and the next use builds it afresh. An outside menu belongs
// to someone else, so its entries are put back to their starting state in place.
void Aukkoharjoitus::Alusta_kuuntelu() {
    Kappaleen_loppunumero = 0;
    kontekstin_aukko_ = 0;
    if (!kuuntelun_valikko_) {
        oma_kuuntelun_valikko_.reset();
        return;
    }
    for (const Kuuntelukohta& k : kuuntelukohdat) {
        auto& e = kuuntelukohta(k.nimi);
        e.caption = QString::fromUtf8(k.otsikko);
        e.tag.clear();
        e.visible = true;
    }
    kuuntelukohta("Menu_kuuntele").visible = true;
    kuuntelukohta("Menu_Stop").visible = true;
}

// With aukkotila_ 0 paikka is a text position, otherwise a gap or field number in the form
// aukkotila expects.
void Aukkoharjoitus::TutkiKuunteluMenu(std::int32_t& paikka, std::int16_t aukkotila_) {
    if (aukkotila_ == 0)
        tekstitila(paikka);
    else
        aukkotila(paikka);
}

// Prepares the word entry for the clicked place. For an ordinary word paikka is moved to the
// word's start, so callers must pass a variable they can spare.
void Aukkoharjoitus::TutkiKlikattuSanaMenu(std::int32_t& paikka) {
    auto& Sana = kuuntelukohta("Menu_SoitaSana");
    // Hidden at first, so the early return for a place without a word leaves nothing to click.
    Sana.visible = false;
    platform::RichDocument& d = Ikkuna().TXa().asiakirja();
    std::int32_t numero = 0;
    bool valittu = false;
    if (AukkoTyyppi == Valinta1) {
        {
            Lippuvahti oma_muutos(Ohjelmallinen_muutos);
            d.setSelStart(std::clamp(paikka, 0, d.length()));
        }
        const std::int16_t f = Hae_aukko_kohdasta(paikka);
        // An unsolved option is offered as a whole; a solved one falls through to the ordinary
        // word search.
        if (f >= 1 && f < std::int64_t(Aukkokentät.size()) &&
            Aukkokentät[std::size_t(f)].Ratkaistu != -1 &&
            Hae_aukon_numero(Aukkokentät[std::size_t(f)].Merkki) != 0) {
            const QStringList osat = Aukkokentät[std::size_t(f)].Merkki.split(u'#');
            // Options use selectors above 200: the marker "x#4#3" gives gap 4 and selector 203. A
            // marker with fewer than three parts gives 1.
            const std::int32_t valitsin = osat.size() < 3 ? 1 : val32(osat[2]) + 200;
            std::int16_t v = std::int16_t(std::clamp(valitsin, -32768, 32767));
            QString tyhjä;
            const std::int16_t aukko =
                std::int16_t(std::clamp(val32(osat.value(1)), -32768, 32767));
            numero = val32(Muodosta_ääninumero(aukko, 3, v, tyhjä));
            Sana.caption = QStringLiteral("Vaihtoehto");
            Sana.visible = true;
            valittu = true;
        }
    }
    if (!valittu) {
        const QString teksti = d.text();
        // The word finder counts characters from 1: the character right of the place.
        const QString sana = Hae_sana_merkkikohdasta(teksti, std::int64_t(paikka) + 1);
        if (sana.isEmpty()) return;
        // The position moves to the start of the word.
        if (const qsizetype alku = teksti.lastIndexOf(sana, std::max(0, paikka)); alku >= 0)
            paikka = std::int32_t(alku);
        Sana.caption = QStringLiteral("Sana: ") + sana;
        numero = dictionary::Etsi_vieras_sana(sana);
        // A second try from the word's start, as paikka may have moved since the first search.
        if (numero == 0)
            numero = dictionary::Etsi_vieras_sana(
                Hae_sana_merkkikohdasta(teksti, std::int64_t(paikka) + 1));
        Sana.visible = numero != 0;
    }
    Sana.tag = QString::number(numero);
}

void Aukkoharjoitus::Menu_SoitaAukko_Click() {
    const QString tag = kuuntelukohta("Menu_SoitaAukko").tag;
    // An instruction sound is played and left here, before the charge, so it costs nothing.
    if (tag.toLower().contains(QStringLiteral("ääninumero:"))) {
        QString numero = tag;
        numero.remove(QStringLiteral("ääninumero:"), Qt::CaseInsensitive);
        soita(numero, -2, 4);
        return;
    }
    veloita(kuunneltava_aukko(AktiivinenAukko), 100.0f);
    soita(tag, -2, 2);
}

void Aukkoharjoitus::Menu_SoitaBG_Click() {
    soita(kuuntelukohta("Menu_SoitaBG").tag, -2, 3);
    // The gap whose context was heard pays for it.
    veloita(kontekstin_aukko_, float(Kuuntelukertoimet[1]));
}

void Aukkoharjoitus::Menu_SoitaSana_Click() {
    const auto& Sana = kuuntelukohta("Menu_SoitaSana");
    // The caption decides the kind of sound: "Sana: " marks a dictionary word, "Vaihtoehto" an
    // option. Changing the captions set in TutkiKlikattuSanaMenu would change what is played.
    const std::int32_t laji = Sana.caption.toLower().contains(QStringLiteral("sana:")) ? 6 : 2;
    soita(Sana.tag, -2, laji);
}

void Aukkoharjoitus::Menu_PlayFrom_Click() {
    // The sentence entry has no tag of its own; it starts from the segment that tekstitila stored
    // for Menu_Play.
    const QString tag = kuuntelukohta("Menu_Play").tag;
    const std::int64_t a = tekstijakso_numerosta(tag);
    const auto& virkkeet = Ladattu_aukkoharjoitus.Äänitiedot.Virkkeet;
    std::int64_t i = a;
    // Follows the joined segments to the end of the sentence and stops if the table runs out.
    while (virkkeet.on(i) && jatkuu(i))
        ++i;
    std::int64_t alku = 0;
    // With 0 and -1 the loop below does not run, so an unknown starting segment charges nothing.
    std::int64_t loppu = -1;
    if (virkkeet.on(a)) {
        alku = Äänikohdan_raja(3, a, 1);
        loppu = virkkeet.on(i) ? Äänikohdan_raja(3, i, 2) : 0;
    }
    {
        Lippuvahti oma_muutos(Ohjelmallinen_muutos);
        Ikkuna().TXa().setEditMode(2);
        // Each scoring item of the sentence pays once per click.
        std::set<std::int16_t> veloitetut;
        // Goes through the sentence character by character, so a gap of ten characters is met ten
        // times; the set lets its scoring item through on the first.
        for (std::int64_t j = alku; j <= loppu; ++j) {
            const std::int16_t f = Hae_aukko_kohdasta(j);
            if (f == 0 || !Onko_aukko_käytössä(f)) continue;
            const std::int16_t g = kuunneltava_aukko(f);
            const std::int16_t kohta_ = pisteytyskohta(g);
            if (!veloitetut.insert(kohta_).second) continue;
            veloita(g, float(Kuuntelukertoimet[2]));
        }
    }
    const std::int16_t aktiivinen = kuunneltava_aukko(AktiivinenAukko);
    const std::int16_t k = pisteytyskohta(aktiivinen);
    const auto& tulokset = ajo_.Pisteet.Kohtatulokset;
    // Entry 0 is the total passed as the second argument, so an item's own result begins at 1.
    if (k >= 1 && std::size_t(k) < tulokset.size())
        Ikkuna().aseta_edistyminen(tulokset[std::size_t(k)].Jäljellä_olevat_pisteet,
                                   tulokset[0].Jäljellä_olevat_pisteet);
    soita(tag, -2, 1);
}

void Aukkoharjoitus::Menu_SoitaKappaleenloppuun_Click() {
    // Starts at the clicked sentence, whose number is in Menu_Play's tag; this entry's own tag
    // gives the last segment.
    soita(kuuntelukohta("Menu_Play").tag, val32(kuuntelukohta("Menu_SoitaKappaleenloppuun").tag),
          1);
}

void Aukkoharjoitus::Menu_SoitaKokoKappale_Click() {
    // The end comes from Kappaleen_loppunumero, which tekstitila sets for the same click as the
    // tag.
    soita(kuuntelukohta("Menu_SoitaKokoKappale").tag, Kappaleen_loppunumero, 1);
}

void Aukkoharjoitus::Menu_Play_Click() {
    soita(kuuntelukohta("Menu_Play").tag, -1, 1);
}

void Aukkoharjoitus::Menu_SoitaKokoTeksti_Click() {
    soita(kuuntelukohta("Menu_SoitaKokoTeksti").tag, -1, 1);
}

// Stops the playback timer, the pending context and the player in turn, so that neither timer
// starts a new sound after the player has been silenced.
void Aukkoharjoitus::Menu_Stop_Click() {
    auto& n = media::Median_tila().Nappikuvat_äänet;
    if (n.Timer_Äänisoitto.Enabled()) {
        n.Timer_Äänisoitto.setEnabled(false);
        media::Lopeta_äänet();
    }
    // A context still waiting to follow its answer is stopped too.
    auto& tauko = Aukkoajastimet.TimerAukkoBgTauko;
    tauko.setEnabled(false);
    tauko.Tag.clear();
    media::Soittolista_alkuun();
    // With no file open there is no playing state to ask about.
    if (n.MCISoitin.FileName().isEmpty()) return;
    media::Lopeta_äänet();
    const QString tila = n.MCISoitin.Mode();
    if (tila == media::Median_tila().MCIkomennot.paused ||
        tila == media::Median_tila().MCIkomennot.playing)
        n.MCISoitin.setCommand(QStringLiteral("stop"));
}

// Opens the listen menu for the active gap as if it had been clicked, by running the three
// preparations for the word, the text and the gap.
void Aukkoharjoitus::Kuuntele_aktiivista_aukkoa() {
    const std::int16_t A = AktiivinenAukko;
    if (A == 0 || A >= std::int64_t(Aukkokentät.size()) || !exercise::Kuuntelu_käytettävissä())
        return;
    const Aukkokenttä& k = Aukkokentät[std::size_t(A)];
    // The middle of the gap's text: start 40 and 7 characters give 43.5, rounded to 44. It is a
    // separate variable because the word search overwrites it.
    std::int32_t keski = std::int32_t(
        platform::roundHalfEven(double(k.Aukon_alku) + double(k.Nykyinen_teksti.size()) / 2.0));
    TutkiKlikattuSanaMenu(keski);
    std::int32_t alku = k.Aukon_alku;
    TutkiKuunteluMenu(alku, 0);
    std::int32_t aukko = A;
    TutkiKuunteluMenu(aukko, -1);
    kuuntelukohta("Menu_kuuntele").visible = true;
    kuuntelukohta("Menu_SoitaAukko").caption = QStringLiteral("Ratkaisu");
    kuuntelukohta("Menu_Stop").visible = true;
    // Entries that have nothing to do with listening are hidden while this menu is open.
    piilota_jos_on("Menu_Syntaro", false);
    piilota_jos_on("Menu_Sanakirja", false);
    piilota_jos_on("Menu_Apua", false);
    Kuuntelun_valikko().popup();
    piilota_jos_on("Menu_Syntaro", true);
}

} // namespace gapfill

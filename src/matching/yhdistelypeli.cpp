/*
 * Runs a round of the matching game as label states and two selections. Presses and drags choose a
 * word label and a sentence label; double clicks, drops and Enter lead to Tarkista, which compares
 * the texts, colours both labels and reports the answer through liitäntä_. Sentence label i shows
 * item i, while a word label reaches its item through järjestys_, so the two numberings must be
 * kept apart. Aloita has to follow a change of the items, because it sizes the state lists that
 * the range checks rely on.
 */
#include "matching/yhdistelypeli.h"

#include "exercise/aiheluettelo.h"
#include "exercise/pisteytys.h"
#include "platform/cp1252.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"

namespace matching {

namespace {

using T = Nimikkeen_tila;

// Blanks at the ends and letter case do not count when a word is matched to a sentence: " Talo"
// and "talo" are the same.
QString vertailtava(const QString& t) {
    return platform::lower1252(t.trimmed());
}

} // namespace

Yhdistelypeli::Yhdistelypeli(Yhdistelyliitäntä& liitäntä) : liitäntä_(liitäntä) {}

void Yhdistelypeli::Aloita(std::vector<int> sanajärjestys) {
    // Element 0 is a filler, so five entries make four labels. An empty order leaves the filler
    // alone, and the range checks then refuse every label number.
    const size_t n = sanajärjestys.empty() ? 0 : sanajärjestys.size() - 1;
    järjestys_ = std::move(sanajärjestys);
    if (järjestys_.empty()) järjestys_.push_back(0);
    // oikeat_ is left as it was, yet Tarkista compares it with the number of labels to find the
    // end. It has to be cleared separately: with 2 left over, a round of 5 would end after 3
    // pairs.
    sanat_.assign(n + 1, T::Normaali);
    lauseet_.assign(n + 1, T::Normaali);
    valittu_sana_ = -1;
    valittu_lause_ = -1;
    sana_aktiivinen_ = false;
    palautus_ = false;
}

void Yhdistelypeli::Nollaa_parit() {
    oikeat_ = 0;
    väärät_ = 0;
}

QString Yhdistelypeli::Sanan_teksti(int i) const {
    if (i < 1 || i > Määrä()) return {};
    return Tiedot.kohta(Sanan_kohta(i)).Aukkosanat.trimmed();
}

QString Yhdistelypeli::Lauseen_teksti(int i) const {
    if (i < 1 || i > Määrä()) return {};
    return Lause_oikein(i) ? Tiedot.kohta(i).Lause.trimmed() : Tiedot.kohta(i).Aukkolause.trimmed();
}

void Yhdistelypeli::Palauta_sanojen_värit() {
    for (T& t : sanat_)
        if (t != T::Oikea) t = T::Normaali;
    valittu_sana_ = -1;
}

void Yhdistelypeli::Palauta_lauseiden_värit() {
    for (T& t : lauseet_)
        if (t != T::Oikea) t = T::Normaali;
    valittu_lause_ = -1;
}

void Yhdistelypeli::Aloita_painallus() {
    hakuvihje_teksti_.clear();
    hakuvihje_sana_.clear();
}

void Yhdistelypeli::Yhden_osan_vihje(int i) {
    const Yhdistelykohta& k = Tiedot.kohta(Sanan_kohta(i));
    if (k.Sanaosat.size() != 1) return;
    hakuvihje_teksti_.clear();
    hakuvihje_sana_ = k.Sanaosat[0].Perusmuoto;
}

bool Yhdistelypeli::Lause_alas(int i, int painike) {
    if (i < 1 || i > Määrä()) return false;
    Aloita_painallus();
    if (painike != Vasen && painike != Oikea) return false;
    // Kuuntele chooses between word and sentence by this flag, so it is cleared, and the sentence
    // stored, before the call below.
    sana_aktiivinen_ = false;
    Palauta_lauseiden_värit();
    valittu_lause_ = i;
    if (Lause_oikein(i)) {
        // A right click selects without speaking.
        if (painike == Vasen) Kuuntele();
    } else {
        lauseet_[static_cast<size_t>(i)] = T::Valittu;
    }
    return painike == Oikea;
}

void Yhdistelypeli::Valitse_sana(int i) {
    sana_aktiivinen_ = true;
    Palauta_sanojen_värit();
    // Palauta_lauseiden_värit also forgets the selected sentence, so its number is held here and
    // put back afterwards. A selected sentence left in the wrong-pair state thereby returns to
    // Valittu, ready for a check against the new word.
    const int lause = valittu_lause_;
    Palauta_lauseiden_värit();
    if (lause >= 0 && !Lause_oikein(lause)) {
        lauseet_[static_cast<size_t>(lause)] = T::Valittu;
        valittu_lause_ = lause;
    }
    sanat_[static_cast<size_t>(i)] = T::Valittu;
    Yhden_osan_vihje(i);
    valittu_sana_ = i;
}

bool Yhdistelypeli::Sana_alas(int i, int painike) {
    if (i < 1 || i > Määrä()) return false;
    Aloita_painallus();
    if (painike == Vasen) {
        sana_aktiivinen_ = true;
        if (Sana_oikein(i)) {
            valittu_sana_ = i;
            Kuuntele();
        } else {
            Valitse_sana(i);
        }
        return false;
    }
    valittu_sana_ = i;
    // The word's pop-up and the commands after it act on the word.
    sana_aktiivinen_ = true;
    if (Sana_oikein(i)) return true;
    Valitse_sana(i);
    return painike == Oikea;
}

void Yhdistelypeli::Sana_ylös(int i, bool tekstora_käytössä) {
    if (i < 1 || i > Määrä() || Sana_oikein(i)) return;
    if (!tekstora_käytössä || liitäntä_.Testi() == -1) return;
    liitäntä_.Lopeta_äänet();
    liitäntä_.Soita_sanan_äänet(Sanan_kohta(i));
}

bool Yhdistelypeli::Raahaus_alkaa(int i) {
    if (i < 1 || i > Määrä() || Sana_oikein(i)) return false;
    // Both old selections go, so that the drop checks the dragged word; Pudotus reads it from
    // valittu_sana_.
    Palauta_sanojen_värit();
    Palauta_lauseiden_värit();
    sanat_[static_cast<size_t>(i)] = T::Valittu;
    valittu_sana_ = i;
    return true;
}

void Yhdistelypeli::Pudotus(int i) {
    if (i < 1 || i > Määrä() || Lause_oikein(i)) return;
    // The word stays selected after a wrong drop and can be tried with another sentence.
    Tarkista(valittu_sana_, i, true, false);
}

void Yhdistelypeli::Lause_kaksoisklikkaus(int i) {
    Tarkista(valittu_sana_, i, true, false);
}

void Yhdistelypeli::Sana_kaksoisklikkaus(int i) {
    if (i < 1 || i > Määrä() || Sana_oikein(i)) return;
    Tarkista(i, valittu_lause_, false, true);
}

void Yhdistelypeli::Tausta_klikkaus() {
    Palauta_lauseiden_värit();
    Palauta_sanojen_värit();
}

void Yhdistelypeli::Tarkista(int w, int s, bool sana_valinta, bool lause_valinta) {
    const int n = Määrä();
    if (w < 1 || s < 1 || w > n || s > n) return;
    // A matched label cannot be checked again, so each pair counts once in oikeat_ and the count
    // can reach n exactly.
    if (Sana_oikein(w) || Lause_oikein(s)) return;
    const auto sw = static_cast<size_t>(w);
    const auto ss = static_cast<size_t>(s);
    // Texts are compared, not indexes: equal words fit each other's sentences.
    if (vertailtava(Sanan_teksti(w)) == vertailtava(Tiedot.kohta(s).Aukkosanat)) {
        ++oikeat_;
        lauseet_[ss] = T::Oikea;
        sanat_[sw] = T::Oikea;
        // The answer belongs to the sentence's item. If word label 2 shows item 3 and its text
        // equals the words of item 5, dropping it on sentence 5 records item 5.
        liitäntä_.Kirjaa_vastaus(static_cast<std::int16_t>(s), exercise::Vastaus_oikein);
        if (liitäntä_.Palauteäänet()) {
            liitäntä_.Lopeta_äänet();
            liitäntä_.Soita_lauseen_ääni(s);
        }
        Palauta_lauseiden_värit();
        Palauta_sanojen_värit();
        if (oikeat_ == n) liitäntä_.Kaikki_parit_oikein();
        return;
    }
    ++väärät_;
    Palauta_lauseiden_värit();
    Palauta_sanojen_värit();
    // The resets above set both selections to -1, so the one the caller wants kept is stored again
    // here. The wrong-pair states must also come after them, or they would be wiped to Normaali.
    if (sana_valinta) valittu_sana_ = w;
    if (lause_valinta) valittu_lause_ = s;
    lauseet_[ss] = T::Virhepari;
    sanat_[sw] = T::Virhepari;
    liitäntä_.Kirjaa_vastaus(static_cast<std::int16_t>(s), exercise::Vastaus_väärin);
    palautus_ = true;
}

// sana_aktiivinen_ decides which side is heard. In test mode unmatched labels stay silent; in
// practice, hearing an unmatched sentence is recorded as Vastaus_kuuntelu, while hearing a word
// leaves no record.
void Yhdistelypeli::Kuuntele() {
    const bool testi = liitäntä_.Testi() == -1;
    if (sana_aktiivinen_) {
        if (valittu_sana_ < 1 || valittu_sana_ > Määrä()) return;
        if (!Sana_oikein(valittu_sana_) && testi) return;
        liitäntä_.Lopeta_äänet();
        liitäntä_.Soita_sanan_äänet(Sanan_kohta(valittu_sana_));
        return;
    }
    if (valittu_lause_ < 1 || valittu_lause_ > Määrä()) return;
    if (Lause_oikein(valittu_lause_)) {
        liitäntä_.Lopeta_äänet();
        liitäntä_.Soita_lauseen_ääni(valittu_lause_);
    } else if (!testi) {
        liitäntä_.Lopeta_äänet();
        liitäntä_.Soita_lauseen_ääni(valittu_lause_);
        liitäntä_.Kirjaa_vastaus(static_cast<std::int16_t>(valittu_lause_),
                                 exercise::Vastaus_kuuntelu);
    }
}

std::optional<int> Yhdistelypeli::Kohta_käsillä() const {
    if (sana_aktiivinen_) {
        if (valittu_sana_ < 1 || valittu_sana_ > Määrä()) return std::nullopt;
        return Sanan_kohta(valittu_sana_);
    }
    if (valittu_lause_ < 1 || valittu_lause_ > Määrä()) return std::nullopt;
    return valittu_lause_;
}

int Yhdistelypeli::Sanakirjan_kohta() const {
    return Kohta_käsillä().value_or(-1);
}

std::optional<int> Yhdistelypeli::Apunäytön_kohta() {
    if (valittu_sana_ < 0 && valittu_lause_ < 0) sana_aktiivinen_ = true;
    if (sana_aktiivinen_ && valittu_sana_ < 0) {
        for (int j = 1; j <= Määrä(); ++j) {
            const int nimike = Sanan_kohta(j);
            if (!Sana_oikein(nimike)) {
                valittu_sana_ = nimike;
                break;
            }
        }
    }
    return Kohta_käsillä();
}

help::Apunäytön_tiedot_t Valmistele_apunäyttö(const Yhdistelytiedot& tiedot, int k) {
    const Yhdistelykohta& y = tiedot.kohta(k);
    help::Apunäytön_tiedot_t a;
    a.Vihjeteksti = y.Vihje;
    if (!y.Sanaosat.empty()) a.Lisävihjeteksti = y.Sanaosat[0].Vihje;
    a.Kohdan_aiheet = help::Aiheiden_linkit(y.Aiheet);
    a.Harjoituksen_aiheet = help::Aiheiden_linkit(tiedot.Yhdistelyn_aiheet);
    a.Suomennos = y.Suomennos;
    a.Oikea_ratkaisu = y.Lause;
    a.Ääninumero = y.Lauseen_ääni;
    a.Kuvanumero = y.Kuvanumero;
    for (const Yhdistelyn_sanaosa& o : y.Sanaosat) {
        a.Oikeat_ratkaisut.push_back(o.Sana);
        a.Ratkaisujen_äänet.push_back(o.Äänenumero);
    }
    a.Vaihtoehdot.assign(1, QString());
    return a;
}

// sananro counts the skipped pieces too. In "Hän _____ talossa." the entries are Hän and talossa,
// but talossa has position 2, the same count that Lauseen_sana_kohdasta gives.
std::vector<Sanakohta> Sanakirjan_sanat(const QString& teksti, const QString& sana, int sananro) {
    std::vector<Sanakohta> r;
    const QStringList osat = startup::Pilko_teksti(teksti, QStringLiteral(" "));
    for (int d = 0; d < osat.size(); ++d) {
        QString pala = osat[d];
        Poista_loppumerkki(pala);
        if (pala.isEmpty() || pala == QLatin1String("_____") || pala == QLatin1String("-"))
            continue;
        QString otsikko = pala;
        otsikko.remove(u'_');
        r.push_back({otsikko, pala == sana && d == sananro});
    }
    return r;
}

QString Sanan_sana_kohdasta(const QString& teksti, int x, const Leveysmittari& leveys,
                            int& sananro) {
    const QStringList osat = startup::Pilko_teksti(teksti, QStringLiteral(" "));
    QString tulos = teksti;
    if (osat.size() == 2 &&
        exercise::Ohita_alkusanat(teksti, static_cast<int>(teksti.size())) != teksti) {
        // An article goes to the dictionary with its noun.
    } else if (osat.size() > 1) {
        QString rivi;
        // The running width includes the blank after the word. With words ending at 300 and 700, a
        // click at 450 picks the second and sets sananro to 1. A click past the last word keeps
        // the whole caption and leaves sananro untouched.
        for (int j = 0; j < osat.size(); ++j) {
            rivi += osat[j] + u' ';
            if (leveys(rivi) >= x) {
                tulos = osat[j];
                sananro = j;
                break;
            }
        }
    }
    return Poista_loppumerkki(tulos);
}

QString Lauseen_sana_kohdasta(const QString& teksti, int x, int y, int leveys, int korkeus,
                              const Leveysmittari& mitta, int& sananro) {
    const QStringList osat = startup::Pilko_teksti(teksti, QStringLiteral(" "));
    QString tulos;
    if (osat.size() > 1) {
        QString rivi;
        int b = 0;
        // This pass finds out whether the caption fills more than one line; only then does the
        // height matter. A height of 495 gives 247.5, rounded half to even to 248, so a click at
        // 300 is on the second line.
        for (const QString& o : osat) {
            rivi += o + u' ';
            if (mitta(rivi) >= leveys) {
                b = static_cast<int>(platform::roundHalfEven(korkeus / 2.0));
                break;
            }
        }
        bool toinen = b >= 1 && y > b;
        rivi.clear();
        for (int j = 0; j < osat.size(); ++j) {
            if (!rivi.isEmpty()) rivi += u' ';
            rivi += osat[j];
            if (toinen && mitta(rivi) >= leveys) {
                // The second line starts with this word.
                rivi = osat[j];
                toinen = false;
            }
            // While the second line is still being looked for, words on the first are passed over.
            // If no word reaches the click, or the caption is a single piece, the result is empty.
            if (mitta(rivi) >= x && !toinen) {
                tulos = osat[j];
                sananro = j;
                break;
            }
        }
    }
    return Poista_loppumerkki(tulos);
}

} // namespace matching

/*
 * Keeps one pop-up menu for the exercise text and fits it to the place that was pressed. A press
 * or a link click is resolved to a gap, a link or plain text; the preparing routines then fill the
 * grammar entries and store in Näytön_tila what the dictionary should look up, and the menu is
 * shown. Entries loaded for that place are unloaded afterwards, because the menu object is reused.
 * The click handlers later read the stored place and the active gap, so preparation must come
 * before the pop-up. The same press handling also opens and closes the hint text behind its link.
 */
#include "gapfill/ponnahdusvalikko.h"

#include "dictionary/sanakirjan_avaus.h"
#include "dictionary/sanastotila.h"
#include "exercise/aiheluettelo.h"
#include "exercise/kuuntelu.h"
#include "exercise/pisteytys.h"
#include "gapfill/aukkoharjoitus.h"
#include "gapfill/aukkotaulukko.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkovirheet.h"
#include "gapfill/muotoilu.h"
#include "gapfill/sanahaku.h"
#include "media/aani.h"
#include "media/ajastimet.h"
#include "media/mediatila.h"
#include "platform/cp1252.h"
#include "platform/vb.h"
#include "startup/asetukset.h"
#include "startup/kirjakomento.h"
#include "startup/konteksti.h"

#include <QStringList>

#include <limits>
#include <memory>
#include <variant>

namespace gapfill {

namespace {

using platform::PopupEntry;
using platform::PopupMenu;
using platform::RichDocument;

// The names of three entry arrays. Element 0 of the first two stays in the menu and is hidden when
// unused, while the higher elements are loaded as needed and unloaded after a pop-up.
const QString kAukkoPykälä = QStringLiteral("Menu_AukkoPykälä");
const QString kTekstiPykälä = QStringLiteral("Menu_TekstiPykälä");
const QString kTehtäväPykälä = QStringLiteral("Menu_TehtäväPykälä");

bool äänet_päällä() {
    return exercise::Kuuntelu_käytettävissä();
}

// The lookup returns a variant; whatever is not a name gives an empty string, so an unknown key
// leads to an empty caption and not to a failure.
QString aiheen_nimi(const QString& avain) {
    const exercise::AiheTulos t = exercise::Hae_aihe(avain, false);
    if (const QString* s = std::get_if<QString>(&t)) return *s;
    return QString();
}

void lähetä_kirjaan(std::int32_t komento, const QString& teksti) {
    startup::Anna_kirjakomennot().Lähetä_kirjakomento(komento, teksti);
}

// The link field at the caret, 0 when none: a gap's own field, which the
// caret just in front of the gap already touches, is no link.
int linkki_kohdistimessa(const RichDocument& d) {
    const int k = d.fieldAtCaret();
    return k != 0 && d.hasField(k) && d.fieldKind(k) == kAukkokentänLaji ? 0 : k;
}

} // namespace

PopupEntry& Aukkoharjoitus::valikon_kohta(const QString& nimi, int indeksi) {
    return Menu_AukkoPopup().entry(nimi, indeksi);
}

void Aukkoharjoitus::näytä_kohta(const QString& nimi, bool näkyy, int indeksi) {
    valikon_kohta(nimi, indeksi).visible = näkyy;
}

// Element k of an entry array, loaded when missing.
PopupEntry& Aukkoharjoitus::valikon_alkio(const QString& nimi, int k) {
    PopupMenu& m = Menu_AukkoPopup();
    // An element may be left from an earlier fill or have been unloaded since, so it is looked for
    // before it is loaded.
    if (PopupEntry* e = m.find(nimi, k)) return *e;
    return m.load(nimi, k);
}

// The gap a field stands for, and whether it is solved.
bool Aukkoharjoitus::aukko_ratkaistu(std::int16_t kenttä_nro) const {
    // The argument is a field number, which Kentän_aukko turns into a gap number. A gap that
    // cannot be found counts as unsolved.
    const Aukkokenttä* a = kenttä(Kentän_aukko(kenttä_nro));
    return a && a->Ratkaistu != 0;
}

void Aukkoharjoitus::kirjaa(std::int16_t aukko, std::int16_t tapahtuma) {
    // A gap without a record is still recorded, under scoring item 0.
    const Aukkotietue* t = Aukkotieto(aukko);
    ajo_.Pisteet.Kirjaa_vastaus(t ? t->Pisteytyskohta : 0, tapahtuma, -1, 100);
    AsetaINFO();
}

// The picture of the hint link shows which way the hint goes next.
void Aukkoharjoitus::vaihda_linkkikuva(const QString& tiedosto) {
    const std::int32_t kuva = Näytön_tila.Lisävihjekuva;
    if (kuva == 0) return;
    RichDocument& d = TXa_doc();
    const QString polku = startup::Ohjelma_asetukset().Polku + tiedosto;
    // Setting the picture can fail, so it is tried up to ten times. After that the old picture
    // stays and the caller goes on: the picture is only a sign, and the hint itself has already
    // changed.
    for (int yritys = 0; yritys < 10; ++yritys) {
        try {
            d.setCurrentObject(kuva);
            d.setObjectPicture(kuva, QString(), polku);
            return;
        } catch (const platform::RichTextError&) {
        }
    }
}

// Making a gap active puts the caret at its start; a press inside the gap
// wants the caret where the learner pressed.
void Aukkoharjoitus::palaa_painettuun_kohtaan(std::int16_t g, std::int64_t p) {
    const Aukkokenttä* a = kenttä(g);
    // Activation may have ended on another gap, or the gap may be solved or absent; the caret is
    // then left where it is.
    if (!a || a->Ratkaistu != 0 || a->Poissa != 0 || AktiivinenAukko != g) return;
    RichDocument& d = TXa_doc();
    // In Valinta1 the caret may stand on the gap's first character, elsewhere only after it. For a
    // typing gap from 10 to 20, a press at 10 goes to 11 and one at 19 stays. The maximum below
    // keeps the clamp's limits in order for a very short gap.
    const int alku = AukkoTyyppi == Valinta1 ? a->Aukon_alku : a->Aukon_alku + 1;
    const int loppu = std::max(alku, a->Aukon_loppu - 1);
    const int kohta = std::min(int(std::clamp<std::int64_t>(p, alku, loppu)), d.length());
    if (d.selStart() == kohta) return;
    Lippuvahti oma(Ohjelmallinen_muutos);
    d.setSelStart(kohta);
}

// Builds the menu at first use. The reference is good until Rakenna_aukkovalikko runs again, which
// replaces the object.
PopupMenu& Aukkoharjoitus::Menu_AukkoPopup() {
    if (!valikko_) Rakenna_aukkovalikko();
    return *valikko_;
}

void Aukkoharjoitus::Rakenna_aukkovalikko() {
    // The listening menu points into the old menu until the new one takes its place.
    Aseta_kuuntelun_valikko(nullptr);
    // The member is set before the entries are added, because valikon_alkio below reaches the menu
    // through Menu_AukkoPopup, which would otherwise start building again.
    valikko_ = std::make_unique<PopupMenu>(QStringLiteral("Menu_AukkoPopup"));
    PopupMenu& m = *valikko_;
    // The listen entries and "Pysäytä" come first; listening prepares and
    // plays them in this menu.
    Lisää_kuuntelukohdat(m);
    Aseta_kuuntelun_valikko(&m);
    PopupEntry& syntaro = m.add(QStringLiteral("Menu_Syntaro"), QStringLiteral("Syntaro"));
    syntaro.addArray(kAukkoPykälä, QStringLiteral("AukkoPykälä"),
                     [](PopupEntry& e) { Menu_Pykälä_Click(e.tag); });
    syntaro.addSeparator(QStringLiteral("Menu_TekstiPykäläViiva"));
    syntaro.addArray(kTekstiPykälä, QStringLiteral("TekstiPykälä"),
                     [](PopupEntry& e) { Menu_Pykälä_Click(e.tag); });
    syntaro.addSeparator(QStringLiteral("Menu_TehtäväPykäläViiva"));
    syntaro.addArray(kTehtäväPykälä, QStringLiteral("TehtäväPykälä"),
                     [](PopupEntry& e) { Menu_TehtäväPykälä_Click(e.tag); });
    m.add(QStringLiteral("Menu_Sanakirja"), QStringLiteral("Sanakirja"),
          [this](PopupEntry&) { Menu_Sanakirja_Click(); });
    m.add(QStringLiteral("Menu_Apua"), QStringLiteral("Apunäyttö"),
          [this](PopupEntry&) { Menu_Apua_Click(); });
    // The exercise's own grammar paragraphs.
    const auto pykälät = Tehtävän_pykälät();
    // These entries belong to the whole exercise, so they are filled once here and are not
    // unloaded after a pop-up as the other two arrays are.
    for (std::size_t i = 0; i < pykälät.size(); ++i) {
        PopupEntry& e = valikon_alkio(kTehtäväPykälä, int(i));
        e.caption = pykälät[i].first;
        e.tag = pykälät[i].second;
        e.visible = true;
    }
}

void Aukkoharjoitus::TXa_MouseDown(int nappi, std::int64_t p0) {
    Tekstikontrolli& tx = TXa();
    RichDocument& d = tx.asiakirja();
    PopupMenu& m = Menu_AukkoPopup();
    // Toggles the hint if the press hit its link, both ends included. The flag tells
    // TXa_FieldClick that a mouse press is behind the call; without it a click on the hint link is
    // ignored.
    const auto loppu = [&] {
        const std::int32_t linkki = Näytön_tila.Lisävihjekenttä;
        if (linkki == 0 || !d.hasField(linkki)) return;
        const int alku = d.fieldStart(linkki);
        if (alku >= 0 && alku <= p0 && p0 <= d.fieldEnd(linkki)) {
            Lippuvahti hiirellä(Lisävihje_hiirellä_);
            TXa_FieldClick(linkki);
        }
    };
    const std::int64_t p = p0;
    if (nappi == 1) {
        if (p < 0) {
            loppu();
            return;
        }
        const std::int16_t g = Hae_aukko_kohdasta(p);
        {
            // The press's own caret move is the program's, except into an
            // open gap, where the caret handler makes the gap editable.
            std::optional<Lippuvahti> oma(std::in_place, Ohjelmallinen_muutos);
            // The earlier lock state is put back instead of simply unlocking, so a lock held by a
            // caller survives.
            const bool lukittu = tx.redrawLocked();
            tx.setRedrawLocked(true);
            d.setSelLength(0);
            tx.setRedrawLocked(lukittu);
            if (g != 0) {
                const Aukkokenttä& a = Aukkokentät[std::size_t(g)];
                // The flag has to go down before setSelStart below, or the caret handler would
                // take the move for the program's own and leave the gap closed to typing.
                if (a.Ratkaistu == 0 && a.Poissa == 0) oma.reset();
            } else {
                tx.setEditMode(2);
            }
            d.setSelStart(int(std::min<std::int64_t>(p, d.length())));
        }
        if (g != 0) palaa_painettuun_kohtaan(g, p);
        // A left press on plain text inside a topic range opens a menu with the range's topics
        // alone. Gaps and links are left out because they have their own handling.
        if (linkki_kohdistimessa(d) == 0 && g == 0 && Hae_äänikohta(5, p) != 0) {
            TutkiSyntoMenu(p);
            if (valikon_kohta(kTekstiPykälä, 0).visible) {
                näytä_kohta(kAukkoPykälä, false, 0);
                näytä_kohta(QStringLiteral("Menu_TekstiPykäläViiva"), false);
                näytä_kohta(QStringLiteral("Menu_kuuntele"), false);
                näytä_kohta(QStringLiteral("Menu_Stop"), false);
                näytä_kohta(QStringLiteral("Menu_Sanakirja"), false);
                näytä_kohta(QStringLiteral("Menu_Apua"), false);
                m.popup();
                // The range's topics must not stay for the next pop-up.
                m.unloadAbove0(kTekstiPykälä);
                return;
            }
        }
        // Remembers the pressed position as the place for the dictionary, in the text form that
        // Menu_Sanakirja_Click reads back.
        Näytön_tila.Sanakirjan_kohta = QString::number(p);
        loppu();
        return;
    }
    // From here on only the right button counts, and it opens no menu when Testi is set.
    if (nappi != 2 || startup::Ohjelma_asetukset().Testi != 0) {
        loppu();
        return;
    }
    näytä_kohta(QStringLiteral("Menu_Stop"), true);
    if (p < 0) return;
    {
        // The caret must be at the pressed place before the menu is prepared: the link lookup and
        // Valmistele_aukon_avut go by the caret, not by p.
        Lippuvahti oma(Ohjelmallinen_muutos);
        d.setSelStart(int(std::min<std::int64_t>(p, d.length())));
    }
    Kuuntelu_valikkoon(p, 0);
    std::int64_t g = Hae_aukko_kohdasta(p);
    if (g != 0) {
        Vaihda_AktiivinenAukkokohta(std::int16_t(g));
        if (Onko_aukko_käytössä(g) && AukkoTyyppi == Valinta1) {
            const Aukkokenttä* n = kenttä(Kentän_aukko(std::int16_t(g)));
            if (n && n->Ratkaistu == 0) {
                Lippuvahti oma(Ohjelmallinen_muutos);
                Vieritä_aukkoon(std::int16_t(g));
            }
        }
    } else {
        g = linkki_kohdistimessa(d);
        // Gaps and links share one number from here on: link 7 becomes 1007, and the receiver
        // takes anything above 1000 as a link.
        if (g != 0) g += 1000;
    }
    Kuuntelu_valikkoon(g, -1);
    Valmistele_aukon_avut(g);
    TutkiSyntoMenu(p);
    Klikattu_sana_valikkoon(p);
    näytä_kohta(QStringLiteral("Menu_Stop"), äänet_päällä());
    näytä_kohta(QStringLiteral("Menu_kuuntele"), äänet_päällä());
    m.popup();
    m.unloadAbove0(kTekstiPykälä);
    m.unloadAbove0(kAukkoPykälä);
    loppu();
}

void Aukkoharjoitus::TXa_FieldClick(int k) {
    RichDocument& d = TXa_doc();
    if (k == Näytön_tila.Lisävihjekenttä && k != 0) {
        if (Lisävihje_hiirellä_.päällä()) Vaihda_lisävihje();
        return;
    }
    // The gaps are the text's own fields, not links.
    if (!d.hasField(k) || d.fieldKind(k) == kAukkokentänLaji) return;
    const QString tieto = d.fieldData(k);
    // The lower-case copy serves the tests and the sound number; the references are sent from the
    // original text, whose case is kept.
    QString pieni = tieto.toLower();
    if (pieni.contains(QStringLiteral("ääninumero"))) {
        // Data such as "Ääninumero:12" leaves "12", the form in which Vaihda_lisävihje writes it.
        const QString numero = platform::Trim(pieni.remove(QStringLiteral("ääninumero:")));
        media::Soita_ääni(media::Median_tila().Nappikuvat_äänet.MCISoitin, numero, -2, 4, 1);
        return;
    }
    if (!pieni.contains(QStringLiteral("id="))) return;
    // A leading semicolon would give an empty first part and upset the count below.
    QString s = tieto;
    if (s.startsWith(u';')) s.remove(0, 1);
    const QStringList osat = s.split(u';');
    // Two parts mean one reference and its id, so there is nothing to choose: ";A;id=5" opens A
    // directly. Any other count goes on to the menu.
    if (osat.size() == 2) {
        lähetä_kirjaan(startup::Kirjakomento_avaa_aihe, osat[0]);
        return;
    }
    // The link's own references fill the grammar entries, as on a right click.
    Kuuntelu_valikkoon(1000 + std::int64_t(k), -1);
    Valmistele_aukon_avut(1000 + std::int64_t(k));
    TutkiSyntoMenu(d.selStart());
    if (äänet_päällä()) {
        näytä_kohta(QStringLiteral("Menu_Stop"), false);
        näytä_kohta(QStringLiteral("Menu_kuuntele"), false);
        näytä_kohta(QStringLiteral("Menu_Sanakirja"), false);
    }
    PopupMenu& m = Menu_AukkoPopup();
    m.popup();
    // The link's references must not stay for the next gap's pop-up.
    m.unloadAbove0(kTekstiPykälä);
    m.unloadAbove0(kAukkoPykälä);
}

// A non-zero Lisävihjeen_pituus means that the hint is open, and together with Lisävihjeen_alku it
// marks the characters that closing removes. The cover is up while the text changes, and the
// positions of labels and choices are settled at the end because the hint moves what follows it.
void Aukkoharjoitus::Vaihda_lisävihje() {
    Aukkoikkuna& w = Ikkuna();
    RichDocument& d = TXa_doc();
    auto& tila = Näytön_tila;
    w.aseta_palkki_tyhjäksi(true);
    if (!w.kansi_näkyvissä()) w.näytä_kansi();
    const std::int32_t linkki = tila.Lisävihjekenttä;
    if (tila.Lisävihjekuva != 0 && d.hasObject(tila.Lisävihjekuva))
        d.setCurrentObject(tila.Lisävihjekuva);
    // Without its link the hint has no place in the text: it neither opens nor closes.
    const bool linkki_on = d.hasField(linkki);
    if (linkki_on)
        d.setFieldCurrent(linkki);
    else
        Kirjaa_aukkovirhe("Vaihda_lisävihje", QStringLiteral("ei linkkiä %1").arg(linkki));
    if (linkki_on) {
        Lippuvahti oma(Ohjelmallinen_muutos);
        if (tila.Lisävihjeen_pituus != 0) {
            // Closing takes away exactly what opening put in.
            const int pituus =
                std::min(tila.Lisävihjeen_pituus, d.length() - tila.Lisävihjeen_alku);
            if (Alue_tekstissä(d, tila.Lisävihjeen_alku, pituus, "Vaihda_lisävihje")) {
                d.select(tila.Lisävihjeen_alku, pituus);
                Kohdistimen_paikka = tila.Lisävihjeen_alku;
                Lippuvahti päivitys(Kenttiä_päivitetään);
                d.setSelText(QString());
            }
            vaihda_linkkikuva(QStringLiteral("alas.jpg"));
            // Cleared even if the range was refused, so the hint counts as closed and the next
            // call opens it again.
            tila.Lisävihjeen_alku = 0;
            tila.Lisävihjeen_pituus = 0;
        } else {
            // A damaged hint text shows nothing, and the link stays closed.
            const bool avattu = Kirjaten("Vaihda_lisävihje", [&] {
                // The hint goes in right after the link, or at the end of the text when the link
                // is the last thing in it.
                const int paikka = std::min(d.fieldEnd(linkki) + 1, d.length());
                d.select(paikka, 0);
                Kohdistimen_paikka = paikka;
                tila.Lisävihjeen_alku = paikka;
                // The hint is put together in a separate document, so its sound fields can be
                // renumbered before any of it reaches the exercise text.
                RichDocument& temp = w.TempTX();
                temp.clear();
                const QString vihje = platform::Trim(Ladattu_aukkoharjoitus.Otsikko.Toinen_teksti);
                if (!vihje.isEmpty()) temp.setSelFormatted(platform::toCp1252(vihje));
                for (int k = temp.nextField(0); k != 0; k = temp.nextField(k)) {
                    if (!temp.fieldData(k).toLower().contains(QStringLiteral("ääninumero")))
                        continue;
                    // Declared inside the loop so that each field starts from the same values.
                    std::int16_t osa = 2;
                    QString tyhjä;
                    temp.setFieldData(k, QStringLiteral("Ääninumero:") +
                                             Muodosta_ääninumero(std::int16_t(k), 5, osa, tyhjä));
                }
                temp.select(temp.length(), 0);
                // The added line break is part of the inserted piece, so it is counted in the
                // length and disappears again on closing.
                temp.setSelText(QStringLiteral("\n"));
                temp.select(0, temp.length());
                const QByteArray pala = temp.selFormatted();
                // The length is measured as the growth of the text, because the formatted piece's
                // size in bytes says nothing about its characters: 500 before and 540 after gives
                // 40.
                const int ennen = d.length();
                {
                    Lippuvahti päivitys(Kenttiä_päivitetään);
                    d.setSelFormatted(pala);
                }
                tila.Lisävihjeen_pituus = d.length() - ennen;
                temp.clear();
            });
            if (avattu) vaihda_linkkikuva(QStringLiteral("ylös.jpg"));
        }
    }
    Tekstin_pituus = d.length();
    Päivitä_tekstinäkymä();
    w.piilota_kansi();
    if (AukkoTyyppi == Aukko1 || AukkoTyyppi == Cloze1 || AukkoTyyppi == Cloze2 ||
        AukkoTyyppi == Cloze3)
        Päivitä_aukkonäyttö(-1);
    else if (AukkoTyyppi == Valinta2)
        Sijoita_vaihtoehdot();
    else if (AukkoTyyppi == Aukko2)
        // The word labels stand level with their gaps, which the hint moved.
        Sijoita_sanalaput();
    Aseta_vierityspalkki(0);
    w.aseta_palkki_tyhjäksi(false);
}

void Aukkoharjoitus::TutkiSyntoMenu(std::int64_t p) {
    Kirjaten("TutkiSyntoMenu", [&] {
        const std::int16_t i = Hae_äänikohta(5, p);
        const Aiheväli* väli = Ladattu_aukkoharjoitus.Äänitiedot.Aihevälit.hae(i);
        // With no range at p, or one without topics, hiding element 0 is enough, since higher
        // elements are unloaded after a pop-up.
        if (i == 0 || !väli || platform::Trim(väli->Teksti).isEmpty()) {
            näytä_kohta(kTekstiPykälä, false, 0);
            näytä_kohta(QStringLiteral("Menu_TekstiPykäläViiva"), false);
            return;
        }
        näytä_kohta(QStringLiteral("Menu_TehtäväPykäläViiva"), true);
        // "A;B" fills elements 0 and 1. The key goes into the tag, which the click sends on, and
        // the topic's name is only the caption.
        const QStringList avaimet = väli->Teksti.split(u';');
        for (int k = 0; k < avaimet.size(); ++k) {
            PopupEntry& e = valikon_alkio(kTekstiPykälä, k);
            e.caption = aiheen_nimi(avaimet[k]);
            e.tag = avaimet[k];
            e.visible = true;
        }
    });
}

// Sets up the grammar, help and dictionary entries for g: 0 is plain text, a number above 1000 a
// link, and others are gaps if in use. The caret must already be in place, since its position is
// stored for the dictionary.
void Aukkoharjoitus::Valmistele_aukon_avut(std::int64_t g) {
    RichDocument& d = TXa_doc();
    auto& kohta = Näytön_tila.Sanakirjan_kohta;
    if (g == 0) {
        kohta = QString::number(d.selStart());
        näytä_kohta(QStringLiteral("Menu_Sanakirja"), true);
        näytä_kohta(kAukkoPykälä, false, 0);
        return;
    }
    const bool kenttätapaus = g > 1000;
    const bool aukko = !kenttätapaus && Onko_aukko_käytössä(g);
    if (aukko) {
        näytä_kohta(QStringLiteral("Menu_Apua"), true);
        // For an open gap the word "Ratkaisu" is stored instead of a position, so that the
        // dictionary looks up the gap's own word and the help is recorded. A solved gap is treated
        // like ordinary text.
        kohta = aukko_ratkaistu(std::int16_t(g)) ? QString::number(d.selStart())
                                                 : QStringLiteral("Ratkaisu");
    } else {
        kohta = QString::number(d.selStart());
        näytä_kohta(QStringLiteral("Menu_Apua"), false);
    }
    // Shown first as the normal case; the branches that find no references hide it again.
    näytä_kohta(kAukkoPykälä, true, 0);
    const auto piilota_viitteet = [&] {
        näytä_kohta(kAukkoPykälä, false, 0);
        näytä_kohta(QStringLiteral("Menu_TehtäväPykäläViiva"), false);
    };
    if (aukko) {
        // The gap's topics are the elements from 1 on, wherever the stored
        // array starts; they fill the entries from the first.
        const Aukkotietue* t = Aukkotieto(Kentän_aukko(std::int16_t(g)));
        int indeksi = 0;
        if (t) {
            const auto& aiheet = t->Aiheet;
            for (std::int64_t j = std::max<std::int64_t>(1, aiheet.alaraja); j <= aiheet.ylä();
                 ++j) {
                const Tekstipari& pari = aiheet(j);
                PopupEntry& e = valikon_alkio(kAukkoPykälä, indeksi++);
                e.caption = Muotoile_pykälävalikko(pari.Ensimmäinen, pari.Toinen);
                // The tag joins both parts without a separator; this is the reference sent when
                // the entry is chosen.
                e.tag = pari.Ensimmäinen + pari.Toinen;
                e.visible = true;
            }
        }
        if (indeksi == 0) {
            piilota_viitteet();
            return;
        }
        näytä_kohta(QStringLiteral("Menu_TehtäväPykäläViiva"), true);
        return;
    }
    if (kenttätapaus) {
        // Limited before the cast so that a large number cannot wrap round to another field. A
        // number without a field gives empty data.
        const int k = int(std::min<std::int64_t>(g - 1000, std::numeric_limits<int>::max()));
        QString t = d.hasField(k) ? d.fieldData(k) : QString();
        const QString pieni = t.toLower();
        if (pieni.contains(QStringLiteral("lisävihje")) ||
            pieni.contains(QStringLiteral("ääninumero"))) {
            piilota_viitteet();
            return;
        }
        if (t.startsWith(u';')) t.remove(0, 1);
        const QStringList viitteet = t.split(u';');
        int indeksi = 0;
        for (int j = 0; j < viitteet.size(); ++j) {
            // The first part is kept whatever it holds; later parts with an id are skipped without
            // using up an entry. ";A;id=3;B" gives the entries A and B.
            if (j > 0 && viitteet[j].toLower().contains(QStringLiteral("id="))) continue;
            PopupEntry& e = valikon_alkio(kAukkoPykälä, indeksi++);
            e.caption = Muotoile_pykälävalikko(viitteet[j], QString());
            e.tag = viitteet[j];
            e.visible = true;
        }
        näytä_kohta(QStringLiteral("Menu_TehtäväPykäläViiva"), true);
        return;
    }
    piilota_viitteet();
}

void Menu_Pykälä_Click(const QString& viite) {
    lähetä_kirjaan(startup::Kirjakomento_avaa_aihe, viite);
}

void Menu_TehtäväPykälä_Click(const QString& viite) {
    // An entry without a reference sends command 16 with empty text instead of opening a topic.
    if (viite.isEmpty())
        lähetä_kirjaan(16, QString());
    else
        lähetä_kirjaan(startup::Kirjakomento_avaa_aihe, viite);
}

void Aukkoharjoitus::ppTekstora() {
    Kirjaten("ppTekstora", [this] {
        PopupMenu& m = Menu_AukkoPopup();
        for (const char* nimi : {"Menu_kuuntele", "Menu_Stop", "Menu_Sanakirja", "Menu_Apua",
                                 "Menu_TehtäväPykäläViiva", "Menu_TekstiPykäläViiva"})
            näytä_kohta(QString::fromUtf8(nimi), false);
        // Elements are hidden and not unloaded, so the two arrays keep what they hold. The
        // exercise's own paragraphs are untouched and remain to choose from.
        for (const QString& taulu : {kAukkoPykälä, kTekstiPykälä})
            for (const int k : m.elements(taulu))
                näytä_kohta(taulu, false, k);
        m.popup();
    });
}

void Aukkoharjoitus::Menu_Apua_Click() {
    if (AktiivinenAukko == 0) return;
    const std::int16_t g = Kentän_aukko(AktiivinenAukko);
    const Aukkokenttä* a = kenttä(g);
    // Help is recorded only while the gap is open; the help window is shown for a solved gap as
    // well, without an entry in the scoring.
    if (a && a->Ratkaistu == 0) kirjaa(g, exercise::Vastaus_apu);
    Ikkuna().näytä_aukkoapu(g);
}

void Aukkoharjoitus::Menu_Sanakirja_Click() {
    using dictionary::Sanakirjan_avaaja;
    RichDocument& d = TXa_doc();
    dictionary::Sanakirjan_avaustieto tieto;
    Sanakirjan_avaaja avaaja = Sanakirjan_avaaja::Aukko_ponnahdus;
    if (Näytön_tila.Sanakirjan_kohta.compare(QStringLiteral("Ratkaisu"), Qt::CaseInsensitive) ==
        0) {
        // The word of the gap the pop-up was prepared on, not a text position.
        const std::int16_t f = AktiivinenAukko;
        const std::int16_t g = Kentän_aukko(f);
        if (AukkoTyyppi == Valinta1) {
            const Aukkokenttä* a = kenttä(f);
            // In Valinta1 the word looked up is the one the gap shows now. The other subtypes use
            // the first stored answer, and either is empty if its record is missing.
            tieto.kohdan_sana = a ? a->Nykyinen_teksti : QString();
            avaaja = Sanakirjan_avaaja::Aukko_valinta1;
        } else {
            const Aukkotietue* t = Aukkotieto(g);
            const Vastausrivi* r = t ? t->Vastaukset.hae(0) : nullptr;
            tieto.kohdan_sana = r ? platform::Trim(r->Vastausteksti) : QString();
            avaaja = Sanakirjan_avaaja::Aukko_muu_aukko;
        }
        // Only a lookup of an open gap's word is recorded; one at a text position is not.
        kirjaa(g, exercise::Vastaus_sanakirja);
    } else {
        constexpr double suurin = std::numeric_limits<std::int32_t>::max();
        // The stored text is read as a floating-point number and limited to the 32-bit range
        // before CLng, which could not hold a larger value.
        const std::int32_t paikka = platform::CLng(
            std::clamp(platform::Val(Näytön_tila.Sanakirjan_kohta), -suurin, suurin));
        tieto.kohdan_sana = Hae_sana_merkkikohdasta(d.text(), paikka);
    }
    const auto pyyntö = dictionary::Sanakirjan_avauspyyntö_kutsujalle(avaaja, tieto);
    dictionary::Sanaston_tila().Sanakirjaikkuna->Avaa_sanakirja(pyyntö.sana, pyyntö.puoli,
                                                                pyyntö.sananumero);
}

} // namespace gapfill

#pragma once
// The running gap-fill exercise: one object that holds the loaded record,
// the gap-field table, the labels, the pop-up menu, the re-entry flags and
// the timers, and runs every rule of the engine on them. The gap-fill window
// owns it and it dies with the window: the window shows what it lays out
// and forwards its controls' events to its handlers. The members keep the
// names the gap-fill rules give them; the routines are defined in the files
// of this folder by the part of the engine they belong to.
#include "gapfill/aukkoikkuna.h"
#include "gapfill/aukkotietue.h"
#include "gapfill/aukkotila.h"
#include "gapfill/aukkotyyppi.h"
#include "gapfill/lippuvahti.h"
#include "gapfill/tarkistus.h"
#include "gapfill/tekstikuvat.h"
#include "gapfill/tulostus.h"
#include "gapfill/valinnat.h"
#include "platform/popup_menu.h"
#include "platform/richtext_document.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QObject;

namespace gapfill {

class Aukkoharjoitus {
  public:
    // The window shows the exercise; `omistaja` is the window whose controls
    // a modal screen locks, and the exercise's timers stop with them
    // (nullptr: no window). The run state outlives the exercise.
    // The run is the one the menu made for the window: its descriptor, its
    // scorer and its load.
    Aukkoharjoitus(Aukkoikkuna& ikkuna, Aukkonäytön_ajotila& ajotila, exercise::Harjoitusajo& ajo,
                   QObject* omistaja);
    ~Aukkoharjoitus();
    Aukkoharjoitus(const Aukkoharjoitus&) = delete;
    Aukkoharjoitus& operator=(const Aukkoharjoitus&) = delete;

    Aukkoikkuna& Ikkuna() { return ikkuna_; }
    exercise::Harjoitusajo& Ajo() const { return ajo_; }

    // ---- The exercise and its gaps ----

    // The gap-fill exercise loaded last.
    Harjoitustietue Ladattu_aukkoharjoitus;
    // The subtype of the running exercise.
    std::int16_t AukkoTyyppi = Ei_harjoitusta;
    // The three switches of "Aukkocfg.ini" for the subtype.
    Aukkoasetukset_t Aukkoasetukset;
    // Listening weights in percent: solution, context, sentence.
    std::array<std::int16_t, 3> Kuuntelukertoimet{};
    // Element k belongs to gap k; element 0 is never a gap.
    std::vector<Aukkokenttä> Aukkokentät;
    // Elements 1..n: the gaps in use in text order; element 0 is a swap slot.
    std::vector<std::int16_t> AukkoJärjestys{0};

    // The re-entry flags: the text's change and caret notifications know by
    // them that the program itself changes the text or the caret
    // (Ohjelmallinen_muutos), that an insertion at a gap's start moves the
    // gap instead of widening it (Kenttiä_päivitetään), that a gap's text is
    // being replaced (Muutoksen_esto), that pictures or cue labels are being
    // placed (Kuvaa_lisätään) and that a key is being handled
    // (Näppäin_käsittelyssä).
    Lippu Ohjelmallinen_muutos;
    Lippu Kenttiä_päivitetään;
    Lippu Muutoksen_esto;
    Lippu Kuvaa_lisätään;
    Lippu Näppäin_käsittelyssä;

    std::int32_t Tekstin_pituus = 0;
    std::int32_t Kohdistimen_paikka = 0;
    std::int32_t Valinnan_pituus = 0;
    std::int16_t Valinnan_aukko = 0;
    std::int16_t AktiivinenAukko = 0;
    std::int16_t Aukkoja_yhteensä = 0;
    std::int16_t Aukkoja_ratkaistu = 0;
    std::int16_t Valittu_lappu = 0;
    std::int16_t Korostettu_kohta = -1;
    // Cloze2: the earlier gaps still showing a wrong word, put back with the last one.
    std::vector<std::int16_t> Palautettavat_aukot;
    QString Siirrettävä_sana;
    QString Sitova_välilyönti = QString(NBSP);
    std::int16_t Aukkomuotoilun_tila = 3;
    std::array<std::int16_t, 2> Aukkosuodattimet{0, -1};
    std::array<std::int16_t, 2> Muutosalue{0, 0};
    Aukkovärit_t Aukkovärit;
    // The cue labels, element 0 the hidden template, and the measuring label
    // lbl_apu's font.
    std::vector<Vihjelappu> lbl_Sana = std::vector<Vihjelappu>(1);
    Fontti lbl_apu_kirjasin{QStringLiteral("Times New Roman"), 12, false, false};
    Aukkoajastimet_t Aukkoajastimet;
    Näytön_tila_t Näytön_tila;
    // The choice labels, element 0 the first label; the hint labels, element
    // 0 the hidden template.
    std::vector<Valintalappu> Lbl_YOVaihtoehto;
    std::vector<Valintalappu> Lbl_Vihje = std::vector<Valintalappu>(1);
    // The last left-button press on a choice label, -1 after the release.
    std::int32_t Painalluksen_X = -1;
    std::int32_t Painalluksen_Y = -1;
    // The word labels, element 0 the hidden template that is never shown.
    std::vector<Sanalappu> SANA;
    // How many word labels the Cloze2 bank shows at once (its slots).
    std::int16_t Sanapaikkoja = 0;
    // The sound number at which "Koko kappale" stops.
    std::int32_t Kappaleen_loppunumero = 0;
    // One flag per row of the picture list of the running load pass: the
    // row has been given to an object.
    std::vector<bool> Käytetyt_kuvarivit;

    // The record of gap k, or nullptr when the exercise has no such gap.
    Aukkotietue* Aukkotieto(std::int64_t k);
    const Aukkotietue* Aukkotieto(std::int64_t k) const;

    // ---- The record (aukkoharjoitus.cpp) ----

    // Reads a file's bytes into Ladattu_aukkoharjoitus: read, deciphered and
    // its document checked, then the record is replaced whole. False, with
    // the record left alone, when any step fails.
    bool Lue_aukkoharjoitus(const QByteArray& tavut);
    // Loads the exercise file by number through the exercise layer, which
    // reads it into this exercise's record: -1 when read, else 0.
    std::int16_t Lataa_harjoitustiedosto(std::int16_t numero);

    // ---- Subtype and switches (aukkotyyppi.cpp) ----

    // Reads the three switches of the subtype into Aukkoasetukset.
    void Lue_aukkoasetukset(std::int16_t laji);
    // Whether the gaps of the running exercise are numbered.
    bool Numeroidaanko_aukot(std::int16_t laji);
    void Alusta_kuuntelukertoimet();
    // Sets the colours; the wrong-letter colours follow the dimmed-backgrounds
    // setting (aukkoharjoitus.cpp).
    void AlustaVärit();

    // ---- The gap-field table (aukkotaulukko.cpp) ----

    // Builds Aukkokentät from the document of the text control and gives the
    // number of gaps in use. The text's notifications stay the program's own
    // until the first activation formats the gaps.
    std::int16_t Muodosta_aukkotaulukko();
    // Stores a field record at the first free slot (or a new one) and gives its index.
    std::int16_t Lisää_aukkokenttä(const QString& teksti, std::int32_t alku);
    // Rebuilds AukkoJärjestys and the gaps' scoring items.
    void Järjestä_aukot();
    bool Onko_aukko_käytössä(std::int64_t aukko);
    // The first gap whose range holds the caret position, 0 when none.
    std::int16_t Hae_aukko_kohdasta(std::int64_t paikka) const;
    // The next and the previous open gap in text order, wrapping; 0 when none is open.
    std::int16_t Seuraava_avoin_aukko(std::int64_t aukko) const;
    std::int16_t Edellinen_avoin_aukko(std::int64_t aukko) const;
    // Moves the highlight to the gap and puts the caret after its first character.
    void Vieritä_aukkoon(std::int16_t aukko);
    // The gap's left (1), top (2) or bottom (3) in twips in the text control.
    std::int32_t Laske_aukon_sijainti(std::int16_t aukko, int tila);
    // Takes the gaps' places from their text fields; a gap whose field has
    // lost all its characters keeps its places from now on.
    void Päivitä_aukkojen_rajat();

    // ---- Loading, the document head, the info line (aukkonakyma.cpp) ----

    void AsetaTX();
    // Loads the running exercise into the text control and builds its gaps and
    // scoring. False when the window stays empty (no file, or no gap in use):
    // AukkoTyyppi is then -1.
    bool Lataa_aukkoharjoitus_ikkunaan();
    // The topic keys of the scored gaps, index 0 empty.
    std::vector<QString> Pisteytettävien_aukkojen_aiheet();
    // The exercise-wide entries of the grammar-paragraph menu: caption and tag.
    std::vector<std::pair<QString, QString>> Tehtävän_pykälät() const;
    // The set-up of the first activation: placeholders and numbers, the
    // document head (opening text, instruction, additional-hint link), the first
    // active gap and the cue labels. Later calls do nothing.
    void Ensimmäinen_aktivointi();
    // Counts one more gap solved; the standing line shows the new count at once.
    void Lisää_ratkaistu_aukko();
    // The info line.
    void AsetaINFO();
    void MuutaInforiviä(QString& teksti);
    void TimerInfoPois_Timer();
    // The mouse over the text at a character position, over a text field, and
    // over the column panels.
    void TXa_MouseMove(std::int64_t paikka);
    void TXa_FieldMouseMove(int kenttä, int& osoitin);
    void Sarake_MouseMove();
    // Stops the window's timers.
    void SammutaAukkoTimerit();
    // Leaving the exercise: every sound stops and the result is stored.
    void Lopeta_aukkoharjoitus();

    // ---- The gap display (aukkonaytto.cpp) ----

    // Lays the cue labels out: mode 0 creates them, -1 updates them. An update
    // while the cover is shown waits for the caller to hide it and call again.
    void Päivitä_aukkonäyttö(std::int16_t tila);
    // Redraws the text under the cover, keeping scroll position, selection and edit mode.
    void Päivitä_tekstinäkymä();
    // Fits the scroll bar's range to the document height.
    void Aseta_vierityspalkki(int lisä);
    // The position in AukkoJärjestys of the last gap inside the text window (0
    // none); `eka` gets the position of the first one.
    std::int16_t Näkyvä_aukkoalue(std::int16_t& eka);
    // The number of the next unsolved gap outside Muutosalue as text, or "".
    QString Hae_seuraava_ratkaisematon();
    // The overlap pass of the cue labels on one line, with sp twips between
    // neighbours; hidden labels take no part.
    void Erota_vihjelaput(int sp);

    // ---- Sound segments and solved-gap sounds (aanikohdat.cpp) ----

    // Maps: 1 text segments, 3 sentences, 5 grammar-topic passages, 6 gap contexts.
    // The first segment (from 1) of the map that covers the position, 0 none.
    std::int16_t Hae_äänikohta(std::int16_t laji, std::int64_t paikka);
    // The start (which = 1) or the end of a segment; throws std::out_of_range
    // for a segment the map does not have.
    std::int32_t Äänikohdan_raja(std::int16_t laji, std::int64_t jakso, std::int16_t kumpi);
    // The sound number of a gap's answer or context, a word or an instruction.
    // Modes: 1 word, 2 context, 3 answer, 4 answer with both explicit numbers,
    // 5 instruction. The answer number may be chosen from the text given.
    QString Muodosta_ääninumero(std::int16_t aukko, std::int32_t tila, std::int16_t& vastaus,
                                QString& teksti);
    // Shifts every map, and the places of the gaps, after an edit at the position.
    void Päivitä_äänikohdat(std::int64_t paikka, std::int64_t vanha_pituus,
                            std::int64_t uusi_pituus);
    // Speaks the solved gap's answer and then, after it, its context.
    void Soita_ratkaistu_kohta(std::int16_t aukko, const QString& teksti);
    // The tick of TimerAukkoBgTauko: plays the context waiting in its Tag.
    void TimerAukkoBgTauko_Timer();

    // ---- Notifications of the text and the active gap (ilmoitukset.cpp) ----

    void TXa_Change();
    void TXa_SelChange();
    void TXa_Click();
    void TXa_DblClick();
    void TXa_ObjectClick(int objekti);
    // A picture error of the text control; the message is shown once per run.
    void TXa_Error(int numero, const QString& kuvaus, bool& ei_näytetä);
    void TXa_Scroll();
    // Makes a gap the active one: highlight, caret, scrolling into view, progress.
    void Vaihda_AktiivinenAukkokohta(std::int16_t uusi);
    // Confirms the answer chosen for the gap; in the typing subtypes it only
    // makes the gap active and puts the caret into it.
    void Vahvista_aukko(std::int16_t aukko);
    // The text scroll bar moved (its Change and Scroll handlers).
    void TX_Scrolli_Change();
    // The tick of the one-shot timer Timer1.
    void Timer1_Timer();
    // A click on a cue label: its gap becomes active, the caret at its start.
    void lbl_Sana_Click(int indeksi);
    // The mouse over a cue label: the typing message on the info line.
    void lbl_Sana_MouseMove(int indeksi);

    // ---- Gap formatting and the instruction (muotoilu.cpp) ----

    // The placeholder: as many no-break spaces as the average right answer is
    // wide. Empty when nothing was measured or a no-break space has no width.
    QString Muodosta_aukkotäyte(std::int64_t aukko, std::int16_t tila, std::int16_t laji);
    // Writes the placeholders, and numbers where the subtype numbers, into every gap.
    void Muotoile_aukot(std::int16_t laji);
    // Replaces the gap's text; the caret, the selection and the gap's
    // background stay, the text is underlined.
    void Kirjoita_aukkoon(std::int16_t aukko, const QString& teksti);
    // The instruction text as a formatted fragment, built in TempTX; empty when
    // the subtype has none.
    QByteArray Lisää_ohjeteksti();

    // ---- Typing (nappaimet.cpp); setting a code to 0 swallows the key ----

    void TXa_KeyDown(int& näppäin, int& vaihto);
    void TXa_KeyPress(int& merkki);
    void Tulosta_Erikoismerkki(int näppäin, int vaihto);

    // ---- The mouse on the text and the pop-up menu (ponnahdusvalikko.cpp) ----

    // The window's pop-up menu; built when an exercise loads.
    platform::PopupMenu& Menu_AukkoPopup();
    // Builds the menu afresh with the exercise's grammar paragraphs.
    void Rakenna_aukkovalikko();
    // A mouse button pressed over the text (1 left, 2 right) at a character
    // position (-1 when there is none there).
    void TXa_MouseDown(int nappi, std::int64_t paikka);
    // A text field of the document was clicked.
    void TXa_FieldClick(int kenttä);
    // Opens or closes the additional hint below its link.
    void Vaihda_lisävihje();
    // The grammar entries of the topic passage at a position.
    void TutkiSyntoMenu(std::int64_t paikka);
    // The grammar, help and dictionary entries for a gap (field number), for
    // 1000 + a text field that is no gap, or for 0 (no gap).
    void Valmistele_aukon_avut(std::int64_t aukko);
    // The entries' commands and the bar command that reaches them.
    void Menu_Apua_Click();
    void Menu_Sanakirja_Click();
    void ppTekstora();

    // ---- Listening (kuuntelu.cpp, kuuntelun_valikko.cpp) ----

    // Adds the sub-menu "Kuuntele" (Menu_kuuntele) with its eight entries and the
    // entry "Pysäytä" (Menu_Stop) at the end of the menu, all visible.
    void Lisää_kuuntelukohdat(platform::PopupEntry& valikko);
    // The pop-up menu that holds the listen entries. Whoever builds the
    // window's whole pop-up menu installs it here (after Lisää_kuuntelukohdat
    // on it); until then a menu of the listen entries alone serves.
    void Aseta_kuuntelun_valikko(platform::PopupMenu* valikko);
    platform::PopupMenu& Kuuntelun_valikko();
    // The entries back to their state at load (visible, design captions, empty
    // Tags) and no paragraph end remembered.
    void Alusta_kuuntelu();
    // With flag 0 the position is a character position of the text; with flag -1
    // it is a gap (field) number, 0 none, or 1000 + the id of a text field that
    // is no gap. Prepares the listen entries; never opens the menu.
    void TutkiKuunteluMenu(std::int32_t& paikka, std::int16_t aukkotila);
    // Prepares "Sana" for the word, or the Valinta1 option, at the position.
    void TutkiKlikattuSanaMenu(std::int32_t& paikka);
    // The listening part of the pop-up menu's preparation, called by the mouse
    // handling of the text in its fixed order: the listen entries for a
    // position or a gap, and the "Sana" entry for the word at a position.
    void Kuuntelu_valikkoon(std::int64_t kohta, std::int16_t aukkotila);
    void Klikattu_sana_valikkoon(std::int64_t kohta);
    // The entries' commands.
    void Menu_SoitaAukko_Click();
    void Menu_SoitaBG_Click();
    void Menu_SoitaSana_Click();
    void Menu_PlayFrom_Click();
    void Menu_SoitaKappaleenloppuun_Click();
    void Menu_SoitaKokoKappale_Click();
    void Menu_Play_Click();
    void Menu_SoitaKokoTeksti_Click();
    void Menu_Stop_Click();
    // The bar's listen command: the menu prepared for the active gap opens at
    // the mouse. Nothing without an active gap or with sounds off.
    void Kuuntele_aktiivista_aukkoa();

    // ---- The dictionary from the bar (sanakirja.cpp) ----

    // The dictionary opens, on its foreign side, on the word at the position
    // the pop-up menu's dictionary entry keeps. Nothing is charged for it,
    // except after a right click on an unsolved gap, when it opens on that
    // gap's word as the pop-up menu's entry does.
    void Avaa_sanakirja_palkista();

    // ---- Word labels and the word bank (sanapankki.cpp) ----

    // The subtype's word labels, built once while the window loads.
    void Muodosta_sanalaput();
    // Aukko2: the labels, and their places level with their gaps.
    void Muodosta_siirtosanat();
    void Sijoita_sanalaput();
    // Lines the text needs wrapped at blanks to the width in the label's font
    // at the size; a word wider than the width lowers the size.
    double Laske_rivimäärä(const Sanalappu& lappu, const QString& teksti, int leveys, double& koko);
    // Cloze2: the labels and slots, the refill of the bank for the gaps in view,
    // and the judging of Siirrettävä_sana for a gap (true: solved).
    void Muodosta_sanavalikoima();
    void Muodosta_sanapankki();
    bool Käsittele_pudotettu_sana(std::int16_t aukko);
    // The Cloze2 part of confirming a gap: the selected word goes into it.
    void Vahvista_sana(std::int16_t aukko);
    // The Cloze2 arrow keys: Up and Down move the selection through the shown
    // word labels, round from the last to the first and back.
    void Sanapankki_nuoli(bool ylös);
    // The Cloze2 part of the one-shot tick.
    void Timer1_sanapankki();
    // The mouse on a word label: buttons 1 left, 2 right.
    void SANA_MouseDown(int indeksi, int painike);
    void SANA_MouseMove(int indeksi);
    // A word label's automatic drag begins over itself: it becomes the selected one.
    void SANA_DragOver(int indeksi, const Raahattava& lähde);
    // Something dragged over the text and dropped on it (twips of the control).
    // The drag-over gives true when the source can be dropped there.
    bool TXa_DragOver(const Raahattava& lähde, int x, int y);
    void TXa_DragDrop(const Raahattava& lähde, int x, int y);
    // Shows the labels as they are now.
    void Näytä_sanalaput();

    // ---- Checking (tarkistus.cpp) ----

    // The right answer of a gap as it is compared ("" when it has none).
    QString Oikea_vastaus(std::int16_t aukko) const;
    // 0 not found, -1 found and accepted, i: alternative i, right in principle only.
    std::int16_t Hae_hyväksytty_vaihtoehto(const QString& vastaus, std::int16_t aukko) const;
    Vastauksen_laji Luokittele_vastaus(const QString& vastaus, std::int16_t aukko) const;
    // The gap's characters in the text control.
    QString Aukon_teksti(std::int16_t aukko);
    // The most characters typing may put into a gap: room for a wrong try around
    // its longest answer, never so many that checking it would stall the window.
    int Aukon_enimmäispituus(std::int16_t aukko) const;
    // Checks the answer (the gap's text when empty; the argument then holds it)
    // and applies the outcome. -1 when the gap is now solved, else 0.
    std::int16_t Tarkista_aukko(std::int16_t aukko, QString& vastaus);
    // A wrong answer compared with the gap's acceptable answers.
    Vertailu Vertaa_vastaukseen(std::int16_t aukko, const QString& vastaus) const;
    // Scores a wrong answer by its letter errors and shows it marked in the gap.
    void Käsittele_väärä_vastaus(const QString& merkitty_vastaus, const QString& oikea,
                                 std::int16_t aukko);
    void Muotoile_ratkaistu_aukko(std::int16_t aukko);
    // The learner edited the gap: marks it and keeps its text.
    void Tallenna_aukon_teksti(std::int16_t aukko);
    // Every gap is solved: the final feedback follows on the end timer.
    void Päätä_aukkoharjoitus();

    // ---- Pictures of the text (tekstikuvat.cpp) ----

    // Writes object number and window into the rows of Tekstikuvat, one row per
    // fixed picture in the control's order.
    void Kerää_tekstin_kuvat();
    // Pass 1 gives the group-1 objects their pictures from Objektitiedot, pass 2
    // the group-2 objects theirs from Objektit.
    void Lataa_tekstin_kuvat(std::int16_t& kierros);
    // Writes the windows of the inline objects into the rows of Objektit that
    // carry their names.
    void Hae_tekstin_objektit();
    // Shifts the anchors at or after the edit point (Kohdistimen_paikka), and
    // those at 0, by the change of the text's length since `vanha_pituus`.
    // The caller stores the new length.
    void Siirrä_kuvat(std::int32_t vanha_pituus);
    // Fills the target of a row's picture; -1 when the picture does not stand
    // there, 0 when it does or when the row has no anchor.
    std::int16_t Mittaa_kuvan_paikka(std::int16_t& rivi, Kuvan_kohde& kohde);
    // Scrolls until the row's picture no longer lies above the control.
    void Vieritä_kuvaan(std::int16_t& rivi);
    // The rows of Tekstikuvat sorted by the top of their pictures (element 0 is
    // a work slot).
    void Järjestä_kuvat(std::vector<std::int16_t>& järjestys);
    // Puts every fixed picture anchored after `kohdistin` back at its offset
    // below its anchor's line. Part of the steady redraw.
    void Sijoita_tekstikuvat(std::int32_t kohdistin);

    // ---- Printing (tulostus.cpp) ----

    // The list of the running subtype: the gaps' hints numbered in text order,
    // or the choice labels grouped by gap.
    std::vector<Tulostusrivi>
    Tulostettava_lista(const std::vector<Tulostettava_valinta>& valinnat) const;
    // Takes off a copy of the text what belongs to the screen only: the
    // active gap's highlight and the sound links ("Kuuntele ohje").
    void Poista_näytön_merkinnät(platform::RichDocument& paperi) const;
    // The document's jobs for the printing mode of the settings, and the list.
    Tulostussuunnitelma
    Suunnittele_tulostus(int mistä, int mihin, int kopiot,
                         const std::vector<Tulostettava_valinta>& valinnat) const;

    // ---- The choice subtypes (valinnat.cpp) ----

    // The options of a gap that have a text, in stored order, trimmed.
    std::vector<Vaihtoehto> Tekstilliset_vaihtoehdot(std::int16_t aukko) const;
    // The gap of a field: its own number, or for Valinta1 the gap number of its marker.
    std::int16_t Kentän_aukko(std::int16_t kenttä) const;
    // Valinta1: the option groups around the gaps.
    void Muodosta_tekstivalinnat();
    // Valinta2: the hint and choice labels, created hidden.
    void Muodosta_vaihtoehdot();
    // Places, shows or hides the Valinta2 labels beside their gaps.
    void Sijoita_vaihtoehdot();
    // Disables the wrong-option fields of a Valinta1 gap.
    void Poista_väärät_valinnat(std::int16_t aukko);
    // Valinta1: judges the field clicked; false when the confirmation goes on
    // with the common end step.
    bool Vahvista_tekstivalinta(std::int16_t kenttä);
    // The choice labels' handlers.
    void Lbl_YOVaihtoehto_Click(int indeksi);
    void Lbl_YOVaihtoehto_DblClick(int indeksi);
    // Button 1 left, 2 right; x and y in twips of the label.
    void Lbl_YOVaihtoehto_MouseDown(int indeksi, int nappi, int x, int y);
    void Lbl_YOVaihtoehto_MouseUp(int indeksi, int nappi);
    // True when the move starts a drag of the label.
    bool Lbl_YOVaihtoehto_MouseMove(int indeksi, int nappi, int x, int y);
    // A choice label dropped on the text at a character position (-1 none):
    // the gap there becomes active, and on the label's own gap it is committed.
    void Valinta2_pudotus(int indeksi, std::int64_t paikka);
    // Valinta2 keys: Up and Down move the selection within the active gap's
    // labels, a to e choose a label, Enter commits the selected label (a beep
    // when none is selected and shown).
    void Valinta2_nuoli(bool ylös);
    void Valinta2_kirjain(int merkki);
    void Valinta2_enter();
    // Valinta2 after a gap became active: its first label selected, the labels laid out.
    void Valinta2_aukko_aktivoitu();
    // The Valinta branches of Timer1's tick.
    void Valinnat_Timer1();
    // Shows the labels as they stand now.
    void Näytä_valintalaput();

  private:
    // Shared look-ups: the field of gap g from 1 (nullptr outside the table),
    // the table's element k from 0, a gap's element that must be there, and
    // the scoring item of a gap.
    Aukkokenttä* kenttä(std::int64_t g);
    const Aukkokenttä* kenttä(std::int64_t g) const;
    Aukkokenttä* taulukon_kenttä(std::int64_t k);
    const Aukkokenttä* taulukon_kenttä(std::int64_t k) const;
    Aukkokenttä& aukon_kenttä(std::int16_t g);
    std::int16_t pisteytyskohta(std::int64_t g) const;
    // The text control and its document.
    Tekstikontrolli& TXa();
    platform::RichDocument& TXa_doc();
    // Timer1 started anew; an interval of 0 keeps the one it has.
    void käynnistä_timer1(std::int32_t väli);
    // A gap left out by its exclusion marks and the two filter switches.
    bool rajattu(const Aukkotietue& t) const;
    // Connects the timers to their tick handlers.
    void kytke_ajastimet();

    // aukkotaulukko.cpp
    bool käytössä_ajossa(std::int64_t k) const;
    // aukkonakyma.cpp
    void lisää_rivinvaihto(platform::RichDocument& d, int paikka);
    void loppuvaiheet();
    // aukkonaytto.cpp
    QString vihjeteksti(const Aukkotietue& t) const;
    // aanikohdat.cpp
    std::int64_t segmenttejä(std::int16_t laji) const;
    template <class T> void siirrä_välit(T& taulu, std::int64_t p, std::int64_t d);
    // ilmoitukset.cpp
    void unohda_napsautus();
    // muotoilu.cpp
    bool käytössä_lajissa(const Aukkotietue& t, std::int16_t laji) const;
    // nappaimet.cpp
    bool kirjoituslaji() const;
    bool ajastinlaji() const;
    void aktiivisen_alkuun();
    void tarkista_enterillä(std::int16_t g, int& merkki);
    // ponnahdusvalikko.cpp
    platform::PopupEntry& valikon_kohta(const QString& nimi, int indeksi = -1);
    void näytä_kohta(const QString& nimi, bool näkyy, int indeksi = -1);
    platform::PopupEntry& valikon_alkio(const QString& nimi, int k);
    bool aukko_ratkaistu(std::int16_t kenttä_nro) const;
    void kirjaa(std::int16_t aukko, std::int16_t tapahtuma);
    void vaihda_linkkikuva(const QString& tiedosto);
    void palaa_painettuun_kohtaan(std::int16_t g, std::int64_t p);
    // kuuntelu.cpp
    platform::PopupEntry& kuuntelukohta(const char* nimi);
    void piilota_jos_on(const char* nimi, bool näkyvä);
    QString tekstijakson_numero(std::int64_t jakso);
    const Virke* virke(std::int64_t s) const;
    bool liittyy_edelliseen(std::int64_t s) const;
    bool jatkuu(std::int64_t s) const;
    std::int16_t kuunneltava_aukko(std::int64_t kenttä) const;
    bool ratkaistu(std::int64_t aukko) const;
    void veloita(std::int64_t aukko, float paino);
    std::int64_t tekstijakso_numerosta(const QString& numero);
    void tekstitila(std::int32_t p);
    void aukkotila(std::int32_t n);
    // sanapankki.cpp
    bool lappu_on(std::int64_t i) const;
    void mitoita(Sanalappu& l);
    void aseta_teksti(Sanalappu& l, const QString& teksti);
    void aseta_koko(Sanalappu& l, double koko);
    QString oikea_vastaus_sellaisenaan(std::int16_t g) const;
    bool cloze2_aukko(std::int16_t g) const;
    int valintatila() const;
    bool teksti_lapuissa(const QString& teksti) const;
    Sanalappu uusi_sana(const QString& teksti, double koko);
    std::int64_t kerralla_pankissa(int tila) const;
    void valitse(int i, bool lihava);
    void nollaa_sanalaput();
    // Cloze2: the wrong words still shown in gaps go back, their labels
    // lose the wrong colour.
    void palauta_hylätyt_sanat();
    // tekstikuvat.cpp
    Tekstikuva* tekstikuva(std::int64_t rivi);
    void lataa_kuva(const QString& kuva, int objekti);
    template <class Rivi> void lataa_kierros(Vb_taulukko<Rivi>& lista, int ryhmä, bool toinen);
    void siirrä_kuva(const Tekstikuva& kuva, const Kuvan_kohde& kohde);
    // tulostus.cpp
    QString tulostettava_vihje(const Aukkotietue& t) const;
    std::vector<Tulostusrivi> vihjeet() const;
    // valinnat.cpp
    bool on_lappu(int i) const;
    void lisää(platform::RichDocument& d, int paikka, const QString& teksti);
    int laske_rivimäärä(const QString& teksti, int leveys, double& koko);
    void mitoita(Valintalappu& l);
    void vieritä_laput_esiin(int indeksi);
    void nollaa_valinnat();
    // Valinta2: the label last rejected loses its wrong colour.
    void palauta_hylätty_valinta();

    Aukkoikkuna& ikkuna_;
    Aukkonäytön_ajotila& ajotila_;
    exercise::Harjoitusajo& ajo_;
    // The text's notifications are the program's own from the building of
    // the gap table until the first activation formats the gaps.
    std::optional<Lippuvahti> latauksen_muutos_;
    // The pop-up menu, and the listening menu: the pop-up menu once built,
    // until then one of the listen entries alone.
    std::unique_ptr<platform::PopupMenu> valikko_;
    platform::PopupMenu* kuuntelun_valikko_ = nullptr;
    std::unique_ptr<platform::PopupMenu> oma_kuuntelun_valikko_;
    // The gap whose context the last text-mode preparation offered, 0 none.
    std::int16_t kontekstin_aukko_ = 0;
    // Set while a press on the hint link is passed on to the field click.
    Lippu Lisävihje_hiirellä_;
};

} // namespace gapfill

#pragma once
// The contract between the gap-fill exercise and the window that shows it.
// The exercise object (Aukkoharjoitus) keeps every rule and all state; the
// window owns it, implements these classes, forwards its controls' events to
// the exercise's handlers and shows what the exercise lays out. Tests drive
// the exercise through a fake window over a real window-less document.
#include "platform/richtext_document.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace gapfill {

// The exercise text control (TXa) as the engine uses it: the document with
// its caret and selection, and the view around it. Geometry is in twips
// relative to the control's visible top left corner; scroll positions are in
// twips of the document.
class Tekstikontrolli {
  public:
    virtual ~Tekstikontrolli() = default;
    virtual platform::RichDocument& asiakirja() = 0;

    virtual int zoom() const = 0; // percent
    virtual void setZoom(int percent) = 0;
    virtual int scrollTop() const = 0;
    virtual void setScrollTop(int twips) = 0;
    virtual int scrollLeft() const = 0;
    virtual void setScrollLeft(int twips) = 0;
    virtual int editMode() const = 0; // 0 editable, 2 read-only
    virtual void setEditMode(int mode) = 0;
    virtual bool hideSelection() const = 0;
    virtual void setHideSelection(bool hide) = 0;
    virtual bool redrawLocked() const = 0;
    virtual void setRedrawLocked(bool locked) = 0;
    virtual void refresh() = 0;

    virtual QPoint caretPoint(int pos) const = 0;
    virtual int lineTop(int pos) const = 0;
    virtual int lineHeight(int pos) const = 0;
    virtual int documentHeight() const = 0;
    // The visible size of the control.
    virtual int height() const = 0;
    virtual int width() const = 0;

    // The character position under a point of the control, -1 when none.
    virtual int hitTest(QPoint) const { return -1; }

    // Where a picture object of the document is drawn. A fixed picture is
    // moved to a point of the control and keeps that place on the page; an
    // inline one flows with the text and cannot be moved (RichTextError).
    virtual QRect objectRect(int object) const = 0;
    virtual void setObjectPosition(int object, QPoint twips) = 0;
};

// A font as the labels and the measuring labels carry it.
struct Fontti {
    QString Nimi;
    double Koko = 0; // points
    bool Lihava = false;
    bool Kursiivi = false;
    bool operator==(const Fontti&) const = default;
};

// One cue label (lbl_Sana) shown just above its gap, inside the text control.
struct Vihjelappu {
    std::int16_t Aukko = 0; // the Tag: the gap number
    QString Teksti;
    bool Näkyvissä = false;
    int Vasen = 0; // twips relative to the text control
    int Ylä = 0;
    int Leveys = 0;
    int Korkeus = 0;
    Fontti Kirjasin{QStringLiteral("Arial"), 9.75, true, false};
    bool operator==(const Vihjelappu&) const = default;
};

// A choice label (Lbl_YOVaihtoehto) or hint label (Lbl_Vihje) of the label
// column, as the engine last laid it out. Places are twips in the column.
struct Valintalappu {
    std::int16_t Aukko = 0; // the gap number of its Tag
    QString Ääni;           // the sound part of a choice label's Tag
    QString Kuvateksti;     // the caption
    bool Näkyvissä = false;
    bool Käytössä = true;
    std::uint32_t Väri = 0; // the text colour, 0x00BBGGRR
    int Vasen = 0;
    int Ylä = 0;
    int Leveys = 0;
    int Korkeus = 0;
    Fontti Kirjasin{QStringLiteral("Arial"), 8.25, false, false};
    bool operator==(const Valintalappu&) const = default;
};

// One word label (SANA) of the label column: an Aukko2 gap's word or a
// word of the Cloze2 bank. Geometry in twips inside the column.
struct Sanalappu {
    QString Teksti; // the Caption
    QString Tag;
    bool Näkyvissä = false;
    bool Käytössä = true;
    bool Automaattikoko = true; // AutoSize: the size follows the text
    bool Reunus = false;
    bool Raahattava = false; // automatic drag mode
    int Vasen = 0;
    int Ylä = 0;
    int Leveys = 0;
    int Korkeus = 0;
    Fontti Kirjasin{QStringLiteral("Arial"), 14.25, false, false};
    std::uint32_t Väri = 0; // 0x00BBGGRR
    bool operator==(const Sanalappu&) const = default;
};

// What is dragged onto the text: a word label, a choice label, or
// something else, with its caption and Tag.
struct Raahattava {
    enum Laji { Muu, Sana, Vaihtoehto };
    Laji laji = Muu;
    int indeksi = 0;
    QString teksti;
    QString tag;
};

// What the engine asks of the gap-fill window.
class Aukkoikkuna {
  public:
    virtual ~Aukkoikkuna() = default;

    // The exercise text and the hidden work document for formatted text.
    virtual Tekstikontrolli& TXa() = 0;
    virtual platform::RichDocument& TempTX() = 0;

    // The cover (Pic_TX_Temp): a still picture of the text laid over the
    // control while the engine rewrites it.
    virtual bool kansi_näkyvissä() const = 0;
    // Takes a picture of what the control shows now and lays it over it.
    virtual void näytä_kansi() = 0;
    virtual void piilota_kansi() = 0;

    // The text scroll bar (TX_Scrolli); one unit is 100 twips.
    virtual bool vierityspalkki_näkyvissä() const = 0;
    virtual int vierityspalkin_arvo() const = 0;
    // Setting the value raises no notification of the bar.
    virtual void aseta_vierityspalkin_arvo(int arvo) = 0;
    virtual int vierityspalkin_max() const = 0;
    virtual void aseta_vierityspalkin_rajat(int max, int pieni_askel, int suuri_askel) = 0;

    // The cue labels as the engine last laid them out (element 0 the hidden
    // template); the window shows them and sends their clicks back.
    virtual void näytä_vihjelaput(const std::vector<Vihjelappu>& laput) = 0;

    // Size in twips of one line of text in the font (the measuring labels).
    virtual QSize mittaa(const QString& teksti, const Fontti& kirjasin) = 0;

    // The info line and the bar's progress strip; the standing line, a
    // passing text, the text control's tooltip and pointer (0 default, 12
    // the pointer of a clickable place).
    virtual void aseta_perusinfoteksti(const QString& teksti) = 0;
    virtual void aseta_infoteksti(const QString& teksti) = 0;
    virtual void aseta_työkaluvihje(const QString& teksti) = 0;
    virtual void aseta_osoitin(int muoto) = 0;
    virtual void aseta_edistyminen(float jäljellä, float kohdan_arvo) = 0;

    // The choice and hint labels of the label column (fC); the window shows
    // them and sends their mouse events back. The inner size of the column
    // in twips.
    virtual void näytä_valintalaput(const std::vector<Valintalappu>& vaihtoehdot,
                                    const std::vector<Valintalappu>& vihjeet) = 0;
    virtual QSize sarakkeen_koko() = 0;
    // The system's warning sound.
    virtual void äänimerkki() = 0;
    // The help screen of one gap, shown modally; false when it did not open.
    virtual bool näytä_aukkoapu(std::int16_t aukko) = 0;
    // The bar in its preset Tyhjä (true) or Harjoitus, redrawn.
    virtual void aseta_palkki_tyhjäksi(bool tyhjä) = 0;
    // The word labels (SANA) as the engine last laid them out, element 0
    // the hidden template.
    virtual void näytä_sanalaput(const std::vector<Sanalappu>&) {}
    // The tooltip of a word label.
    virtual void aseta_sanalapun_vihje(int, const QString&) {}
};

} // namespace gapfill

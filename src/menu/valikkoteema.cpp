/*
 * Turns the lines of a theme file into a Valikkoteema, fills in what the lines leave out, and fits
 * the theme's font size to the menu area. Tulkitse_valikkoteema splits the lines, hands them to
 * setters found by key in avaintaulu, and then lets johda derive what still holds a -1 mark;
 * conversion faults travel up as platform::RecordError. Lataa_valikkoteema stores the result in a
 * slot of the shared Valikon_tila, while Lue_valikkoteema_hiljaa returns it without touching a
 * slot. Sovita_valikkofontti works on the current slot, so theme, options and area height must be
 * in place before it is called.
 */
#include "menu/valikkoteema.h"

#include "menu/valikkoasetukset.h"
#include "menu/valikkotila.h"
#include "platform/cipher.h"
#include "platform/cp1252.h"
#include "platform/fitting.h"
#include "platform/fonts.h"
#include "platform/paths.h"
#include "platform/record.h"
#include "platform/vb.h"
#include "startup/apurutiinit.h"
#include "startup/tekstitiedostot.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace menu {

// Gives a reference into the shared state, so that writes through it, as in Sovita_valikkofontti,
// change the slot itself. Nykyinen_teemapaikka is the index and must name an existing slot.
Valikkoteema& Nykyinen_valikkoteema() {
    return menu::Valikon_tila()
        .Valikkoteemat[static_cast<size_t>(menu::Valikon_tila().Nykyinen_teemapaikka)];
}

namespace {

// Colours above this one count as light.
constexpr std::int32_t kVaalearaja = 8290688;

// The conversion helpers below all end here, so that the loaders need to catch a single type.
[[noreturn]] void ei_muunnu() {
    throw platform::RecordError("a theme value that does not convert");
}

// A number written alone (surrounding blanks allowed), with "." or "," as
// the decimal point whatever the locale.
double luku(const QString& teksti) {
    QString t = platform::Trim(teksti);
    // A comma becomes the decimal point when the text has no point: "8,5" is read as 8.5.
    if (!t.contains(u'.')) t.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // Blank text fails here too, and infinities are refused, so callers get a finite number to
    // round or compare.
    if (!ok || !std::isfinite(v)) ei_muunnu();
    return v;
}

std::int16_t kokonaisluku(const QString& teksti) {
    try {
        // A number outside the 16-bit range, such as 40000, makes CInt throw Overflow; it is
        // turned into the theme fault, because that is what the loaders catch.
        return platform::CInt(luku(teksti));
    } catch (const platform::Overflow&) {
        ei_muunnu();
    }
}

// Takes the two words in any letter case, or a number: 0 is false and another value true, so "2"
// gives platform::True. Other text ends in the fault of luku.
std::int16_t totuus(const QString& teksti) {
    const QString t = platform::Trim(teksti);
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return platform::True;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return platform::False;
    return luku(t) != 0 ? platform::True : platform::False;
}

// Red, green and blue of a colour line; negative components count as 0.
std::int32_t väri(const QStringList& osat) {
    // Parts 0 and 1 are the key and a separator, so a colour needs five parts; further ones are
    // ignored. The line was split at single blanks, so a doubled blank before or between the
    // numbers leaves an empty part, which luku refuses.
    if (osat.size() < 5) ei_muunnu();
    const auto osa = [&](int i) {
        return static_cast<double>(platform::CIntClamped(luku(osat[i])));
    };
    return Yhdistä_väri(osa(2), osa(3), osa(4));
}

struct Arvo {
    QStringList osat; // the parts of the line
    QString teksti;   // parts 2, 3, ... each followed by one blank
};

using Asettaja = std::function<void(Valikkoteema&, const Arvo&)>;

// Builds the table from key to setter. The small factories below turn a field, or a list of
// fields, into a setter, so several spellings of a key can share one. Keys must be written in
// capitals, because Tulkitse_valikkoteema raises the file's key to capitals before looking it up.
std::map<QString, Asettaja> avaimet() {
    std::map<QString, Asettaja> a;
    using T = Valikkoteema;
    const auto kokonais = [](std::int16_t T::*k) {
        return [k](T& t, const Arvo& v) { t.*k = kokonaisluku(v.teksti); };
    };
    // The fields are kept in a vector: an initializer list would not outlive this call.
    using Värikentät = std::vector<std::function<std::int32_t&(T&)>>;
    using Lippukentät = std::vector<std::function<std::int16_t&(T&)>>;
    const auto värille = [](Värikentät kentät) {
        return [kentät](T& t, const Arvo& v) {
            // Converted once, before the first write; the same colour then goes to the listed
            // fields.
            const std::int32_t c = väri(v.osat);
            for (const auto& k : kentät)
                k(t) = c;
        };
    };
    const auto tyyli = [](Tekstityyli T::*s) { return [s](T& t) -> Tekstityyli& { return t.*s; }; };
    const auto nimi = [](std::function<Tekstityyli&(T&)> s) {
        // The value's parts were joined with a blank after each, so the last character is cut:
        // "Times New Roman " becomes "Times New Roman". There is at least that one blank, since
        // lines of fewer than three parts are skipped.
        return [s](T& t, const Arvo& v) { s(t).FONTNAME = v.teksti.chopped(1); };
    };
    const auto koko = [](std::function<Tekstityyli&(T&)> s) {
        return [s](T& t, const Arvo& v) { s(t).FONTSIZE = luku(v.teksti); };
    };
    const auto lippu = [](Lippukentät kentät) {
        return [kentät](T& t, const Arvo& v) {
            const std::int16_t b = totuus(v.teksti);
            for (const auto& k : kentät)
                k(t) = b;
        };
    };

    const std::pair<const char*, Tekstityyli T::*> tyylit[] = {
        {"VALIKKOTXT", &T::VALIKKOTXT},
        {"HARJOITUSTXT", &T::HARJOITUSTXT},
        {"PASSIIVIVALIKKOTXT", &T::PASSIIVIVALIKKOTXT},
        {"PASSIIVIHARJOITUSTXT", &T::PASSIIVIHARJOITUSTXT},
        {"AKTIIVIHARJOITUSTXT", &T::AKTIIVIHARJOITUSTXT},
        {"AKTIIVIVALIKKOTXT", &T::AKTIIVIVALIKKOTXT},
    };
    // Six styles times six properties give keys such as "HARJOITUSTXT.FONTSIZE". A loop variable
    // captured by reference would dangle, so the setters hold their own copy of st.
    for (const auto& [nimi_, s] : tyylit) {
        const QString n = QString::fromLatin1(nimi_) + u'.';
        const auto st = tyyli(s);
        a[n + QStringLiteral("FONTNAME")] = nimi(st);
        a[n + QStringLiteral("FONTSIZE")] = koko(st);
        a[n + QStringLiteral("FONTBOLD")] =
            lippu({[st](T& t) -> std::int16_t& { return st(t).FONTBOLD; }});
        a[n + QStringLiteral("FONTITALIC")] =
            lippu({[st](T& t) -> std::int16_t& { return st(t).FONTITALIC; }});
        a[n + QStringLiteral("FONTUNDERLINE")] =
            lippu({[st](T& t) -> std::int16_t& { return st(t).FONTUNDERLINE; }});
        a[n + QStringLiteral("FONTCOLOR")] =
            värille({[st](T& t) -> std::int32_t& { return st(t).FONTCOLOR; }});
    }

    a[QStringLiteral("NIMI")] = [](T& t, const Arvo& v) { t.NIMI = v.teksti; };
    a[QStringLiteral("LEFT")] = kokonais(&T::LEFT);
    a[QStringLiteral("TOP")] = kokonais(&T::TOP);
    a[QStringLiteral("TULOSLEVEYS")] = kokonais(&T::TULOSLEVEYS);
    // Sets the four sides at once. Lines apply in file order, so a later "TXT.MARGINAALI.LEFT"
    // still changes its own side, while an earlier one is overwritten.
    const auto kaikki_marginaalit = [](T& t, const Arvo& v) {
        const std::int16_t m = kokonaisluku(v.teksti);
        t.TXT_MARGINAALI_LEFT = t.TXT_MARGINAALI_TOP = t.TXT_MARGINAALI_RIGHT =
            t.TXT_MARGINAALI_BOTTOM = m;
    };
    a[QStringLiteral("TXT.MARGINAALI")] = kaikki_marginaalit;
    a[QStringLiteral("MARGINAALI")] = kaikki_marginaalit;
    a[QStringLiteral("TXT.MARGINAALI.LEFT")] = kokonais(&T::TXT_MARGINAALI_LEFT);
    a[QStringLiteral("TXT.MARGINAALI.TOP")] = kokonais(&T::TXT_MARGINAALI_TOP);
    a[QStringLiteral("TXT.MARGINAALI.RIGHT")] = kokonais(&T::TXT_MARGINAALI_RIGHT);
    a[QStringLiteral("TXT.MARGINAALI.BOTTOM")] = kokonais(&T::TXT_MARGINAALI_BOTTOM);

    const auto valikko = tyyli(&T::VALIKKOTXT);
    for (const char* k : {"FONT", "FONTNAME", "TXT.FONTNAME"})
        a[QString::fromLatin1(k)] = nimi(valikko);
    for (const char* k : {"FONTSIZE", "TXT.FONTSIZE"})
        a[QString::fromLatin1(k)] = koko(valikko);
    for (const char* k : {"TXT.COLOR", "TXTCOLOR"})
        a[QString::fromLatin1(k)] =
            värille({[](T& t) -> std::int32_t& { return t.VALIKKOTXT.FONTCOLOR; }});

    const auto kenttä = [](std::int32_t T::*k) {
        return [k](T& t) -> std::int32_t& { return t.*k; };
    };
    // A member pointer cannot name one element of an array, so the level's index is bound beside
    // the pointer to the array.
    const auto taso = [](std::array<std::int32_t, 3> T::*k, int i) {
        return [k, i](T& t) -> std::int32_t& { return (t.*k)[static_cast<size_t>(i)]; };
    };
    for (const char* k : {"VALIKKO", "VALIKKOCOLOR", "COLOR"})
        a[QString::fromLatin1(k)] = värille({kenttä(&T::VALIKKOCOLOR)});
    for (const char* k : {"HARJOITUS", "HARJOITUSCOLOR", "HARJOITUSCOLOR(0)"})
        a[QString::fromLatin1(k)] = värille({taso(&T::HARJOITUSCOLOR, 0)});
    a[QStringLiteral("HARJOITUSCOLOR(1)")] = värille({taso(&T::HARJOITUSCOLOR, 1)});
    a[QStringLiteral("HARJOITUSCOLOR(2)")] = värille({taso(&T::HARJOITUSCOLOR, 2)});
    for (const char* k : {"PASSIIVIVALIKKOCOLOR", "PASSIIVICOLOR"})
        a[QString::fromLatin1(k)] = värille({kenttä(&T::PASSIIVIVALIKKOCOLOR)});
    // One line colours the passive menu and all three passive exercise levels, which leaves johda
    // nothing to derive for them.
    a[QStringLiteral("PASSIIVI")] =
        värille({kenttä(&T::PASSIIVIVALIKKOCOLOR), taso(&T::PASSIIVIHARJOITUSCOLOR, 0),
                 taso(&T::PASSIIVIHARJOITUSCOLOR, 1), taso(&T::PASSIIVIHARJOITUSCOLOR, 2)});
    for (const char* k : {"PASSIIVIHARJOITUSCOLOR", "PASSIIVIHARJOITUSCOLOR(0)"})
        a[QString::fromLatin1(k)] = värille({taso(&T::PASSIIVIHARJOITUSCOLOR, 0)});
    a[QStringLiteral("PASSIIVIHARJOITUSCOLOR(1)")] = värille({taso(&T::PASSIIVIHARJOITUSCOLOR, 1)});
    a[QStringLiteral("PASSIIVIHARJOITUSCOLOR(2)")] = värille({taso(&T::PASSIIVIHARJOITUSCOLOR, 2)});
    for (const char* k : {"AKTIIVIVALIKKOCOLOR", "AKTIIVICOLOR"})
        a[QString::fromLatin1(k)] = värille({kenttä(&T::AKTIIVIVALIKKOCOLOR)});
    a[QStringLiteral("VALINTA")] =
        värille({kenttä(&T::AKTIIVIVALIKKOCOLOR), kenttä(&T::AKTIIVIHARJOITUSCOLOR)});
    a[QStringLiteral("AKTIIVIHARJOITUSCOLOR")] = värille({kenttä(&T::AKTIIVIHARJOITUSCOLOR)});
    for (const char* k : {"PASSIIVIVALINTA", "PASSIIVIAKTIIVIVALIKKOCOLOR", "PASSIIVIAKTIIVICOLOR"})
        a[QString::fromLatin1(k)] = värille({kenttä(&T::PASSIIVIAKTIIVIVALIKKOCOLOR)});
    a[QStringLiteral("PASSIIVITXTCOLOR")] =
        värille({[](T& t) -> std::int32_t& { return t.PASSIIVIHARJOITUSTXT.FONTCOLOR; },
                 [](T& t) -> std::int32_t& { return t.PASSIIVIVALIKKOTXT.FONTCOLOR; }});
    // Reaches the passive menu rows alone; the passive exercise rows take their colour from
    // HARJOITUSTXT in johda unless they are given one.
    a[QStringLiteral("PASSIIVITXT.FONTCOLOR")] =
        värille({[](T& t) -> std::int32_t& { return t.PASSIIVIVALIKKOTXT.FONTCOLOR; }});
    a[QStringLiteral("PASSIIVITXT.FONTBOLD")] =
        lippu({[](T& t) -> std::int16_t& { return t.PASSIIVIVALIKKOTXT.FONTBOLD; }});
    // Writes the active menu row, yet the active exercise row follows it, because johda copies
    // this colour when that row has none of its own.
    for (const char* k : {"AKTIIVITXT.FONTCOLOR", "AKTIIVITXTCOLOR"})
        a[QString::fromLatin1(k)] =
            värille({[](T& t) -> std::int32_t& { return t.AKTIIVIVALIKKOTXT.FONTCOLOR; }});
    a[QStringLiteral("AKTIIVITXT.FONTBOLD")] =
        lippu({[](T& t) -> std::int16_t& { return t.AKTIIVIVALIKKOTXT.FONTBOLD; }});
    a[QStringLiteral("AKTIIVIBOLD")] =
        lippu({[](T& t) -> std::int16_t& { return t.AKTIIVIVALIKKOTXT.FONTBOLD; },
               [](T& t) -> std::int16_t& { return t.AKTIIVIHARJOITUSTXT.FONTBOLD; }});
    for (const char* k : {"HARJOITUSTXTCOLOR", "HARJOITUSTXT.COLOR"})
        a[QString::fromLatin1(k)] =
            värille({[](T& t) -> std::int32_t& { return t.HARJOITUSTXT.FONTCOLOR; }});
    return a;
}

// Built at the first call and then shared, as the table is asked for with nearly every line of a
// theme. Initialising a local static is thread-safe in C++.
const std::map<QString, Asettaja>& avaintaulu() {
    static const std::map<QString, Asettaja> taulu = avaimet();
    return taulu;
}

struct Osat {
    double r, g, b;
};

// Splits into doubles, so that the blends below keep their fractions until koosta rounds them
// once.
Osat osat(std::int32_t c) {
    const Värin_osat v = Pura_väri(c);
    return {static_cast<double>(v.punainen), static_cast<double>(v.vihreä),
            static_cast<double>(v.sininen)};
}

std::int32_t koosta(const Osat& o) {
    return Yhdistä_väri(platform::roundHalfEven(o.r), platform::roundHalfEven(o.g),
                        platform::roundHalfEven(o.b));
}

// Moves each component the share k of its way to 255: 220 with k = 0.4 gives 220 + 0.4 * 35 = 234.
// With k in 0..1 the result stays in range.
std::int32_t vaalenna(std::int32_t c, double k) {
    const Osat o = osat(c);
    return koosta({o.r + k * (255 - o.r), o.g + k * (255 - o.g), o.b + k * (255 - o.b)});
}

// Moves each component the share k of its way to 0: 220 with k = 0.75 gives 55.
std::int32_t tummenna(std::int32_t c, double k) {
    const Osat o = osat(c);
    return koosta({o.r - k * o.r, o.g - k * o.g, o.b - k * o.b});
}

// Plain scaling; a factor above 1 may pass 255, and Yhdistä_väri then cuts the component there.
std::int32_t kerro(std::int32_t c, double k) {
    const Osat o = osat(c);
    return koosta({o.r * k, o.g * k, o.b * k});
}

// Replaces the -1 marks. The order of steps matters, since later values are built from earlier
// ones: splitting a colour still at -1 would give white (255, 255, 255). A colour read from a file
// lies in 0..16777215 and so cannot be mistaken for the mark.
void johda(Valikkoteema& t, std::optional<double> sävy) {
    // The share by which each exercise level is darker than the one before; no line, or an
    // explicit -1, gives 0.13.
    const double s = !sävy || *sävy == -1 ? 0.13 : *sävy;
    if (t.VALIKKOCOLOR == -1) t.VALIKKOCOLOR = Yhdistä_väri(220, 220, 220);
    if (t.PASSIIVIVALIKKOCOLOR == -1) t.PASSIIVIVALIKKOCOLOR = Yhdistä_väri(210, 210, 210);
    // The comparison is on the packed number, in which blue is the highest byte and weighs most.
    // The default grey 220 is 14474460, so it counts as light and is darkened to 55.
    if (t.AKTIIVIVALIKKOCOLOR == -1)
        t.AKTIIVIVALIKKOCOLOR = t.VALIKKOCOLOR > kVaalearaja ? tummenna(t.VALIKKOCOLOR, 0.75)
                                                             : vaalenna(t.VALIKKOCOLOR, 0.75);
    // The mean of the active and passive menu colours, reduced to grey by averaging its
    // components. With the defaults, 55 and 210 give 132.5, floored to 132.
    if (t.PASSIIVIAKTIIVIVALIKKOCOLOR == -1) {
        const Osat a = osat(t.AKTIIVIVALIKKOCOLOR);
        const Osat p = osat(t.PASSIIVIVALIKKOCOLOR);
        const double r = std::floor((a.r + p.r) / 2);
        const double g = std::floor((a.g + p.g) / 2);
        const double b = std::floor((a.b + p.b) / 2);
        const double harmaa = std::floor((r + g + b) / 3);
        t.PASSIIVIAKTIIVIVALIKKOCOLOR = Yhdistä_väri(harmaa, harmaa, harmaa);
    }
    if (t.HARJOITUSCOLOR[0] == -1) t.HARJOITUSCOLOR[0] = vaalenna(t.VALIKKOCOLOR, 0.4);
    // Four parts of the passive menu colour to one part of the exercise colour: 210 and 234 give
    // 1074 / 5, floored to 214.
    if (t.PASSIIVIHARJOITUSCOLOR[0] == -1) {
        const Osat p = osat(t.PASSIIVIVALIKKOCOLOR);
        const Osat h = osat(t.HARJOITUSCOLOR[0]);
        t.PASSIIVIHARJOITUSCOLOR[0] =
            Yhdistä_väri(std::floor((4 * p.r + h.r) / 5), std::floor((4 * p.g + h.g) / 5),
                         std::floor((4 * p.b + h.b) / 5));
    }
    // Both deeper levels are scaled from level 0, so a level 1 given in the file does not shift
    // level 2. With s = 0.13, 234 becomes 204 and 177.
    for (auto* tasot : {&t.HARJOITUSCOLOR, &t.PASSIIVIHARJOITUSCOLOR}) {
        if ((*tasot)[1] == -1) (*tasot)[1] = kerro((*tasot)[0], 1 - s);
        if ((*tasot)[2] == -1) (*tasot)[2] = kerro((*tasot)[0], (1 - s) * (1 - s));
    }
    if (t.AKTIIVIHARJOITUSCOLOR == -1) t.AKTIIVIHARJOITUSCOLOR = t.AKTIIVIVALIKKOCOLOR;

    const QString eiNimeä = QStringLiteral("-1");
    // The menu text is settled first, because the other styles inherit their names and sizes from
    // it directly or through one another.
    if (t.VALIKKOTXT.FONTNAME == eiNimeä) t.VALIKKOTXT.FONTNAME = QStringLiteral("Arial");
    for (Tekstityyli* s2 : {&t.PASSIIVIVALIKKOTXT, &t.AKTIIVIVALIKKOTXT})
        if (s2->FONTNAME == eiNimeä) s2->FONTNAME = t.VALIKKOTXT.FONTNAME;
    if (t.VALIKKOTXT.FONTSIZE == -1) t.VALIKKOTXT.FONTSIZE = 8;
    for (Tekstityyli* s2 : {&t.PASSIIVIVALIKKOTXT, &t.AKTIIVIVALIKKOTXT})
        if (s2->FONTSIZE == -1) s2->FONTSIZE = t.VALIKKOTXT.FONTSIZE;
    // Flags have no mark for "not given", so they are combined: a flag set for the menu text is
    // switched on for the active and passive menu rows even where the file says False. Exercise
    // rows are not touched.
    for (Tekstityyli* s2 : {&t.AKTIIVIVALIKKOTXT, &t.PASSIIVIVALIKKOTXT}) {
        if (t.VALIKKOTXT.FONTBOLD) s2->FONTBOLD = platform::True;
        if (t.VALIKKOTXT.FONTITALIC) s2->FONTITALIC = platform::True;
        if (t.VALIKKOTXT.FONTUNDERLINE) s2->FONTUNDERLINE = platform::True;
    }
    // With the default 210 this gives 157.5, which rounds half to even, to 158.
    if (t.PASSIIVIVALIKKOTXT.FONTCOLOR == -1)
        t.PASSIIVIVALIKKOTXT.FONTCOLOR = t.PASSIIVIVALIKKOCOLOR > kVaalearaja
                                             ? tummenna(t.PASSIIVIVALIKKOCOLOR, 0.25)
                                             : vaalenna(t.PASSIIVIVALIKKOCOLOR, 0.25);
    if (t.HARJOITUSTXT.FONTNAME == eiNimeä) t.HARJOITUSTXT.FONTNAME = t.VALIKKOTXT.FONTNAME;
    for (Tekstityyli* s2 : {&t.AKTIIVIHARJOITUSTXT, &t.PASSIIVIHARJOITUSTXT})
        if (s2->FONTNAME == eiNimeä) s2->FONTNAME = t.HARJOITUSTXT.FONTNAME;
    if (t.HARJOITUSTXT.FONTSIZE == -1) t.HARJOITUSTXT.FONTSIZE = t.VALIKKOTXT.FONTSIZE;
    // The active and passive exercise rows take their size from the menu row in the same state,
    // though their font name came from HARJOITUSTXT.
    if (t.AKTIIVIHARJOITUSTXT.FONTSIZE == -1)
        t.AKTIIVIHARJOITUSTXT.FONTSIZE = t.AKTIIVIVALIKKOTXT.FONTSIZE;
    if (t.PASSIIVIHARJOITUSTXT.FONTSIZE == -1)
        t.PASSIIVIHARJOITUSTXT.FONTSIZE = t.PASSIIVIVALIKKOTXT.FONTSIZE;
    // Exercise rows stand on a lighter shade of the menu colour: their text
    // goes the other way from it, dark on a light menu and light on a dark one.
    if (t.HARJOITUSTXT.FONTCOLOR == -1)
        t.HARJOITUSTXT.FONTCOLOR = t.VALIKKOCOLOR >= kVaalearaja ? tummenna(t.VALIKKOCOLOR, 0.8)
                                                                 : vaalenna(t.VALIKKOCOLOR, 0.8);
    if (t.AKTIIVIHARJOITUSTXT.FONTCOLOR == -1)
        t.AKTIIVIHARJOITUSTXT.FONTCOLOR = t.AKTIIVIVALIKKOTXT.FONTCOLOR;
    // Moves the exercise text colour further toward its own end: a light one toward white, a dark
    // one toward black, so 44 becomes 31.
    if (t.PASSIIVIHARJOITUSTXT.FONTCOLOR == -1) {
        const std::int32_t h = t.HARJOITUSTXT.FONTCOLOR;
        t.PASSIIVIHARJOITUSTXT.FONTCOLOR = h >= kVaalearaja ? vaalenna(h, 0.3) : tummenna(h, 0.3);
    }
}

} // namespace

// Reads the bytes from the lowest up, red first; bits above the third byte are dropped. For
// example 14474460 gives 220 three times.
Värin_osat Pura_väri(std::int32_t väri) {
    Värin_osat o;
    o.punainen = static_cast<std::int16_t>(väri & 0xFF);
    o.vihreä = static_cast<std::int16_t>((väri >> 8) & 0xFF);
    // 16711680 masks the third byte, and dividing by 65536 brings it down. The masked value is not
    // negative, so the division equals a shift.
    o.sininen = static_cast<std::int16_t>((väri & 16711680) / 65536);
    return o;
}

// Each component is limited before packing, so one cannot spill into its neighbour: (300, -5, 10)
// gives 255 + 0 + 655360 = 655615.
std::int32_t Yhdistä_väri(double punainen, double vihreä, double sininen) {
    const auto osa = [](double v) {
        return static_cast<std::int32_t>(
            std::clamp<std::int16_t>(platform::CIntClamped(v), 0, 255));
    };
    return osa(punainen) + 256 * osa(vihreä) + 65536 * osa(sininen);
}

Valikkoteema Tulkitse_valikkoteema(const QStringList& rivit, const Valikkoteema& vanha) {
    Valikkoteema t;
    // The column width is the one value carried over from the slot; the rest starts from the
    // defaults, so nothing of the previous theme shows through.
    t.SARAKELEVEYS = vanha.SARAKELEVEYS;
    std::optional<double> sävy;
    for (const QString& rivi : rivit) {
        // A comment needs its semicolon in the first column. A line that begins with a blank gets
        // an empty key and therefore sets nothing.
        if (rivi.startsWith(u';') || platform::Trim(rivi).isEmpty()) continue;
        const QStringList osat = rivi.split(u' ', Qt::KeepEmptyParts);
        if (osat.size() < 3) continue;
        const QString avain = platform::upper1252(osat[0]);
        // For "FONT = Times New Roman" the key is part 0, part 1 is passed over unread, and teksti
        // becomes "Times New Roman " with its closing blank.
        Arvo arvo{osat, QString()};
        for (qsizetype i = 2; i < osat.size(); ++i)
            arvo.teksti += osat[i] + u' ';
        // This value belongs to no field of the theme, so it is held aside until johda needs it.
        if (avain == QStringLiteral("TASOSÄVYERO") || avain == QStringLiteral("VÄMUKE")) {
            sävy = platform::Val(arvo.teksti);
            continue;
        }
        const auto& taulu = avaintaulu();
        const auto it = taulu.find(avain);
        // An unknown key is passed over without a fault.
        if (it != taulu.end()) it->second(t, arvo);
    }
    // Deriving waits until all lines are read, so a value may be given after one that depends on
    // it.
    johda(t, sävy);
    return t;
}

void Lataa_valikkoteema(const QString& polku, int paikka) {
    // The slot is checked before the file is read, so a bad index throws std::out_of_range with
    // nothing changed.
    if (paikka < 0 || paikka >= static_cast<int>(menu::Valikon_tila().Valikkoteemat.size()))
        throw std::out_of_range("no such theme slot");
    const QStringList rivit = startup::Lue_ohjelmatiedosto(true, polku, QString());
    Valikkoteema& kohde = menu::Valikon_tila().Valikkoteemat[static_cast<size_t>(paikka)];
    try {
        // The assignment happens after the whole parse has succeeded; a fault on the way leaves
        // the slot as it was.
        kohde = Tulkitse_valikkoteema(rivit, kohde);
    } catch (const platform::RecordError&) {
        startup::Ohjelmatiedosto_vioittunut(polku);
    }
}

int Valikkofontin_korkeus(const QString& nimi, double koko, bool lihava) {
    // Each size measured makes a font of its own, and the menu is fitted a
    // few times as it opens (and was fitted ahead while the login waited):
    // a font's height is measured once.
    static std::mutex lukko;
    static std::map<std::tuple<QString, double, bool>, int> mitatut;
    const auto avain = std::make_tuple(nimi, koko, lihava);
    {
        // The lock is released while the font is measured, so one measurement does not hold up
        // others. Two threads may then measure the same font; emplace keeps the first entry, and
        // both get the same height.
        const std::lock_guard<std::mutex> l(lukko);
        if (const auto it = mitatut.find(avain); it != mitatut.end()) return it->second;
    }
    // Measured as on a screen of 96 pixels to the inch, like the menu's pictures.
    static const QImage laite(1, 1, QImage::Format_RGB32);
    QFont f(nimi);
    f.setPointSizeF(koko);
    f.setBold(lihava);
    const int korkeus =
        static_cast<int>(platform::roundHalfEven(QFontMetricsF(f, &laite).height()));
    const std::lock_guard<std::mutex> l(lukko);
    mitatut.emplace(avain, korkeus);
    return korkeus;
}

// Finds the size without changing the theme, which lets Valmistele_valikkofontit ask for it ahead
// of time. The share of the area given to the rows depends on the menu size.
int Sovitettu_valikkofontti(const Valikkoteema& teema, const Valikkoasetukset_t& a,
                            int alueen_korkeus, std::int16_t koko) {
    double kerroin = 0;
    // Sizes -1, 0 and 1 pick factors 0, 1 and 2; another size leaves the factor, and with it the
    // usable height, at 0.
    if (koko >= -1 && koko <= 1) kerroin = a.Korkeuskertoimet[static_cast<size_t>(koko + 1)];
    const double käytettävissä =
        platform::roundHalfEven(static_cast<double>(alueen_korkeus) * kerroin);
    // One bold style is enough to measure in bold, so the height used covers rows of either
    // weight.
    const bool lihava = teema.VALIKKOTXT.FONTBOLD || teema.AKTIIVIVALIKKOTXT.FONTBOLD ||
                        teema.AKTIIVIHARJOITUSTXT.FONTBOLD;
    // Sixteen rows with their upper and lower margins must fit. With margins of 6 and 6, a font 20
    // pixels high needs 16 * 32 = 512.
    const auto mahtuu = [&](int pt) {
        const int h = Valikkofontin_korkeus(teema.VALIKKOTXT.FONTNAME, pt, lihava);
        return 16.0 * (h + teema.TXT_MARGINAALI_TOP + teema.TXT_MARGINAALI_BOTTOM) <= käytettävissä;
    };
    // A line grows with its font, so the largest size that fits is found by
    // halving: each measured size makes a font of its own. The answer is kept
    // within the options' limits, so limits between 8 and 92 are searched
    // alone: a larger fit gives the upper limit, a smaller one (or none) the
    // lower.
    const int alin = a.Fonttikoko_min;
    const int ylin = a.Fonttikoko_max;
    // A lower limit under 8 must take the long way: when nothing fits, that search answers 8,
    // while this one would answer the limit itself.
    if (alin >= 8 && alin <= ylin && ylin <= 92)
        return platform::largestFittingSize(ylin, alin, mahtuu);
    // The whole search, from 92 down to 6; no size fitting counts as 8.
    int koko_pt = platform::largestFittingSize(92, 6, mahtuu);
    // A result of 6 can mean that 6 fits or that nothing does, so it is asked again; the height
    // comes from the cache.
    if (koko_pt == 6 && !mahtuu(6)) koko_pt = 8;
    // The upper limit is applied last and wins if the two limits cross.
    if (koko_pt < alin) koko_pt = alin;
    if (koko_pt > ylin) koko_pt = ylin;
    return koko_pt;
}

// Gives all six styles the same fitted size, replacing the sizes read from the theme file. It must
// run again when the theme, the options, the area height or the menu size changes.
void Sovita_valikkofontti(std::int16_t koko) {
    Valikkoteema& teema = Nykyinen_valikkoteema();
    const int koko_pt = Sovitettu_valikkofontti(teema, menu::Valikon_tila().Valikkoasetukset,
                                                menu::Valikon_tila().Valikkoalueen_korkeus, koko);
    for (Tekstityyli* s :
         {&teema.VALIKKOTXT, &teema.HARJOITUSTXT, &teema.PASSIIVIVALIKKOTXT,
          &teema.PASSIIVIHARJOITUSTXT, &teema.AKTIIVIHARJOITUSTXT, &teema.AKTIIVIVALIKKOTXT})
        s->FONTSIZE = koko_pt;
}

std::optional<Valikkoteema> Lue_valikkoteema_hiljaa(const QString& polku) {
    const QFileInfo tiedosto(platform::resolveCase(polku));
    if (!tiedosto.isFile()) return std::nullopt;
    // The buffer gets the file's length, which is also passed to the call; the text is then read
    // from this same buffer.
    QByteArray tavut(static_cast<qsizetype>(tiedosto.size()), ' ');
    if (platform::PuraTekstinSalaus(tiedosto.filePath(), static_cast<std::int32_t>(tavut.size()),
                                    tavut) != 0)
        return std::nullopt;
    try {
        // No earlier theme is passed, so the column width here is the default 0.
        return Tulkitse_valikkoteema(
            startup::Pilko_teksti(platform::fromCp1252(tavut), startup::Rivinvaihto));
    } catch (const platform::RecordError&) {
        return std::nullopt;
    }
}

// Fits with default options instead of the user's, so it can run before those are known. The
// heights it measures stay in the cache of Valikkofontin_korkeus for the later fitting.
void Valmistele_valikkofontit(const Valikkoteema& teema, int alueen_korkeus, std::int16_t koko) {
    // The fitting measures the font at its sizes, which loads them.
    const int pt = Sovitettu_valikkofontti(teema, Valikkoasetukset_t{}, alueen_korkeus, koko);
    // Each glyph holds memory of its own: they are made ready at the default
    // size only, in both weights (the rows are written in one, the chosen
    // row, the type marks and the column's measuring use the other).
    if (koko != 0) return;
    for (const bool lihava : {false, true}) {
        QFont f(teema.VALIKKOTXT.FONTNAME);
        f.setPointSize(pt);
        f.setBold(lihava);
        platform::rasterizeGlyphsAhead(f, Valikon_kirjaimet());
    }
}

// The reference stays valid for the rest of the program, as the string is built once.
const QString& Valikon_kirjaimet() {
    static const QString kirjaimet = QStringLiteral(
        "0123456789 AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpRrSsTtUuVvWwYyZzÄäÖöÜüß.,:;-()/%!?");
    return kirjaimet;
}

// The slots again hold -1 marks, so a theme must be loaded before its colours are used. The column
// width, which a load carries over, is reset here too.
void Nollaa_valikkoteemat() {
    menu::Valikon_tila().Valikkoteemat.fill(Valikkoteema{});
    menu::Valikon_tila().Nykyinen_teemapaikka = 0;
    menu::Valikon_tila().Valikkoteeman_polku.clear();
}

} // namespace menu

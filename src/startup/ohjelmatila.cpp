/*
 * Fills the context's derived start-up state: package paths and exercise colours from the settings
 * in use, level codes and letters from three flags. The results are copies, so the settings must
 * be filled before these calls, and a later change to them shows only after calling again. The
 * reset clears paths, caption and levels but leaves the colours as they are.
 */
#include "startup/ohjelmatila.h"

#include "platform/richtext_document.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

namespace startup {

void Muodosta_pakettipolut() {
    // No separator is added between folder and name, so the folder must already end in one:
    // "D:/K/" with code "FI" gives "D:/K/SFI.QVZ".
    const QString& k = startup::Ohjelma_asetukset().Kuvat;
    const QString& kieli = startup::Ohjelma_asetukset().Kielikoodi;
    startup::Konteksti().Paketit.Aloituskuvapaketti = k + u'S' + kieli + QStringLiteral(".QVZ");
    startup::Konteksti().Paketit.Kirjautumispaketti = k + u'L' + kieli + QStringLiteral(".QVZ");
    startup::Konteksti().Paketit.Harjoituskuvapaketti = k + QStringLiteral("PW.QVZ");
    startup::Konteksti().Paketit.VJ_paketti =
        k + QStringLiteral("VJ") + kieli + QStringLiteral(".QVZ");
    startup::Konteksti().Paketit.Sovelluspaketti = k + QStringLiteral("Sovellus.QVZ");
    startup::Konteksti().Paketit.Tietojapaketti = k + QStringLiteral("Tietoja.QVZ");
    startup::Konteksti().Paketit.Osumapaketti = k + QStringLiteral("osuma.QVZ");
    startup::Konteksti().Paketit.AukPin_paketti = k + QStringLiteral("AukPin.QVZ");
    startup::Konteksti().Paketit.PalPin_paketti = k + QStringLiteral("PalPin.QVZ");
    startup::Konteksti().Paketit.Sääntöpaketti = k + QStringLiteral("Sääntö.QVZ");
    startup::Konteksti().Paketit.Optt_paketti = k + QStringLiteral("Optt.QVZ");
    // Documents may show picture files of the program's own picture folder,
    // and the program folder, where the hint link's two pictures are installed.
    platform::allowPictureFolder(k);
    platform::allowPictureFolder(startup::Ohjelma_asetukset().Polku);
}

// Only -1 counts as chosen. Codes shared by two levels are repeated, and a list without the first
// level starts with a space: {0, -1, -1} gives " K AK KA EK KE E EK KE" and the letters "KE".
Tasovalinta Tasokoodit_tasoista(const std::array<std::int16_t, 3>& tasot) {
    Tasovalinta v;
    if (tasot[0] == -1) {
        v.koodit += QStringLiteral("A AK KA");
        v.kirjaimet += u'A';
    }
    if (tasot[1] == -1) {
        v.koodit += QStringLiteral(" K AK KA EK KE");
        v.kirjaimet += u'K';
    }
    if (tasot[2] == -1) {
        v.koodit += QStringLiteral(" E EK KE");
        v.kirjaimet += u'E';
    }
    return v;
}

void Muodosta_tasokoodit(const std::array<std::int16_t, 3>& tasot) {
    const Tasovalinta v = Tasokoodit_tasoista(tasot);
    Konteksti().Tasokoodit = v.koodit;
    Konteksti().Tasokirjaimet = v.kirjaimet;
}

void Valitse_tehtävävärit() {
    auto& v = startup::Konteksti().Ohjelma_asetukset.Tehtävävärit;
    // The assignments below replace the whole array, so the last value is kept here and put back.
    const std::int32_t spare = v[6];
    if (startup::Ohjelma_asetukset().Vaalennus != 0)
        v = {0x008000, 0x00C0C0, 0x0000C0, 0xC00000, 0, 0xFF0000, spare};
    else
        v = {0x00FF00, 0x00FFFF, 0x0000FF, 0xFFFFFF, 0, 0xFF8080, spare};
}

void Nollaa_ohjelmatila() {
    startup::Konteksti().Paketit = {};
    Konteksti().Ikkunaotsikko.clear();
    Konteksti().Tasokoodit.clear();
    Konteksti().Tasokirjaimet.clear();
}

} // namespace startup

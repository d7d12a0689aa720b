#include "startup/ohjelmatila.h"

#include "platform/richtext_document.h"
#include "startup/asetukset.h"
#include "startup/konteksti.h"

namespace startup {

Pakettipolut Paketit;

void Muodosta_pakettipolut() {
    const QString& k = Ohjelma_asetukset.Kuvat;
    const QString& kieli = Ohjelma_asetukset.Kielikoodi;
    Paketit.Aloituskuvapaketti = k + u'S' + kieli + QStringLiteral(".QVZ");
    Paketit.Kirjautumispaketti = k + u'L' + kieli + QStringLiteral(".QVZ");
    Paketit.Harjoituskuvapaketti = k + QStringLiteral("PW.QVZ");
    Paketit.VJ_paketti = k + QStringLiteral("VJ") + kieli + QStringLiteral(".QVZ");
    Paketit.Sovelluspaketti = k + QStringLiteral("Sovellus.QVZ");
    Paketit.Tietojapaketti = k + QStringLiteral("Tietoja.QVZ");
    Paketit.Osumapaketti = k + QStringLiteral("osuma.QVZ");
    Paketit.AukPin_paketti = k + QStringLiteral("AukPin.QVZ");
    Paketit.PalPin_paketti = k + QStringLiteral("PalPin.QVZ");
    Paketit.Sääntöpaketti = k + QStringLiteral("Sääntö.QVZ");
    Paketit.Optt_paketti = k + QStringLiteral("Optt.QVZ");
    // Documents may show picture files of the program's own picture folder.
    platform::allowPictureFolder(k);
}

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
    auto& v = Ohjelma_asetukset.Tehtävävärit;
    const std::int32_t spare = v[6];
    if (Ohjelma_asetukset.Vaalennus != 0)
        v = {0x008000, 0x00C0C0, 0x0000C0, 0xC00000, 0, 0xFF0000, spare};
    else
        v = {0x00FF00, 0x00FFFF, 0x0000FF, 0xFFFFFF, 0, 0xFF8080, spare};
}

void Nollaa_ohjelmatila() {
    Paketit = {};
    Konteksti().Ikkunaotsikko.clear();
    Konteksti().Tasokoodit.clear();
    Konteksti().Tasokirjaimet.clear();
}

} // namespace startup

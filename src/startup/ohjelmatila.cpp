#include "startup/ohjelmatila.h"

#include "platform/richtext_document.h"
#include "startup/asetukset.h"

namespace startup {

Pakettipolut Paketit;
QString Ikkunaotsikko;
QString Tasokoodit;
QString Tasokirjaimet;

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

void Muodosta_tasokoodit(const std::array<std::int16_t, 3>& tasot) {
    Tasokoodit.clear();
    Tasokirjaimet.clear();
    if (tasot[0] == -1) {
        Tasokoodit += QStringLiteral("A AK KA");
        Tasokirjaimet += u'A';
    }
    if (tasot[1] == -1) {
        Tasokoodit += QStringLiteral(" K AK KA EK KE");
        Tasokirjaimet += u'K';
    }
    if (tasot[2] == -1) {
        Tasokoodit += QStringLiteral(" E EK KE");
        Tasokirjaimet += u'E';
    }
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
    Ikkunaotsikko.clear();
    Tasokoodit.clear();
    Tasokirjaimet.clear();
}

} // namespace startup

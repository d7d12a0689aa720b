#pragma once
// The rule viewer's playback: an audio segment of the rule sound file drives
// everything; the video (or a slide show in its place), the two caption
// lines and the position knob follow it. Window-free: the viewer shows the
// state kept here and forwards its input and the media windows' reports.
#include "help/saantomedia.h"
#include "platform/ajastin.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace help {

// The media window as the viewer uses it: one file, command texts, length,
// mode, position and volume, and its mode and position reports.
class Sääntömediaikkuna {
  public:
    virtual ~Sääntömediaikkuna() = default;
    virtual void Komento(const QString& komento) = 0;
    // The open file, "" when none; setting a path opens it.
    virtual QString Tiedosto() const = 0;
    virtual void Aseta_tiedosto(const QString& polku) = 0;
    virtual std::int64_t Pituus() const = 0; // ms
    virtual QString Tila() const = 0;        // "playing", "stopped", ...
    virtual std::int64_t Kohta() const = 0;  // ms
    virtual void Aseta_kohta(std::int64_t ms) = 0;
    virtual std::int32_t Voimakkuus() const = 0;
    virtual void Aseta_voimakkuus(std::int32_t voimakkuus) = 0;
    // The video area re-fits its picture after a resize or an opened file.
    virtual void Sovita() {}

    // Set by the player; the window raises them.
    std::function<void(const QString& tila)> Tilaraportti;
    std::function<void(std::int64_t kohta)> Kohtaraportti;
};

// The switch states remembered for the run (-1 on, 0 off); not saved.
struct Sääntökytkimet_t {
    std::int16_t Tilat_alustettu = 0;
    std::int16_t Dianäyttö_päällä = 0;
    std::int16_t Vieras_näkyy = -1;
    std::int16_t Suomennos_näkyy = -1;
    std::int16_t Taustaääni_päällä = -1;
    std::int16_t Ääniraita_päällä = -1;
};

// The position track and its knob, in twips of the device.
struct Radan_mitat {
    double vasen = 0;
    double leveys = 0;
    double nupin_leveys = 0;
    double nupin_sisäleveys = 0;
};

// What the window shows.
struct Sääntönäkymä {
    bool Toistaa = false; // the play button's Tag "1"
    bool Dia_rasti = false;
    bool Taustamelu_rasti = true;
    bool Ääniraita_rasti = true;
    bool Dia_käytössä = true;
    bool Taustamelu_käytössä = true;
    bool Ääniraita_käytössä = true;
    bool Nuppi_käytössä = true;
    bool Video_näkyy = true;
    bool Dia_näkyy = false;
    bool Vieras_näkyy = true;
    bool Suomennos_näkyy = true;
    QString Vieras;
    QString Suomennos;
    double Nupin_vasen = 0;
    QString Dia_tag; // the slide shown, "" at load
};

class Sääntösoitin {
  public:
    Sääntösoitin(Sääntömediaikkuna& video, Sääntömediaikkuna& ääni, const Radan_mitat& rata);
    ~Sääntösoitin();
    Sääntösoitin(const Sääntösoitin&) = delete;
    Sääntösoitin& operator=(const Sääntösoitin&) = delete;

    enum class Lataus {
        Valmis,    // media opened (or the fallback ready)
        Ei_mediaa, // the device is shown with nothing opened
        Peruttu,   // a CD request was cancelled: the viewer is not shown
    };
    // The load of the viewer after its layout; `äänet` is the learner's
    // sounds setting.
    Lataus Lataa(bool äänet);
    // The window is unloaded: the audio volume goes back.
    void Pura();

    const Sääntönäkymä& Näkymä() const { return n_; }
    // Called after every change of what the window shows.
    std::function<void()> Muuttui;
    // Draws a slide member of the package into the slide area.
    std::function<void(const QString& paketti, const QString& jäsen)> Piirrä_dia;

    bool Avaa_VideoRaita();
    void Avaa_Ääniraita();

    // The left button released inside the play button.
    void Soittokytkin();
    // The close button released inside: playback stops.
    void Sulje();
    void Tilaraportti(const QString& tila);
    void Kohtaraportti(std::int64_t kohta);

    // The knob, in twips of the knob; `painettu` while any button is held.
    void Nuppi_alas(double x, double y);
    void Nuppi_liikkuu(double x, bool painettu);
    void Nuppi_ylös();

    void Diakytkin();
    void Taustamelukytkin();
    void Ääniraitakytkin();
    void Vieraskytkin();
    void Suomennoskytkin();

    // Read by tests and the window.
    const QString& Sääntönumero() const { return sääntönumero_; }
    std::int32_t Jakson_alku() const { return jaksonAlku_; }
    std::int32_t Jakson_loppu() const { return jaksonLoppu_; }
    bool Ei_raitaa() const { return eiRaitaa_; }
    bool Varasoitto() const;
    platform::Ajastin& Vanha_soitto() { return timerVanhaSoitto_; }

  private:
    Sääntömediaikkuna& video_;
    Sääntömediaikkuna& ääni_;
    Radan_mitat rata_;
    Sääntönäkymä n_;
    platform::Ajastin timerVanhaSoitto_;
    const SääntöMedia* media_ = nullptr;
    QString sääntönumero_;
    std::int32_t jaksonAlku_ = 0;
    std::int32_t jaksonLoppu_ = 0;
    std::int64_t jaksonKohta_ = 0;
    std::int64_t vanhaSoittokohta_ = 0;
    double palkinMittakaava_ = 0;
    double tartuntaX_ = 0;
    double tartuntaY_ = 0;
    std::int32_t alkuvoimakkuus_ = 0;
    bool äänenTag_ = false; // "ei" while the mode report restarts the audio
    bool eiRaitaa_ = false;
    bool äänetPäällä_ = true;

    void muuttui();
    void vieVideoKohtaan(std::int64_t äänenKohta);
    // The slide switch's action, also run by the load whatever its state.
    void diaVaihto();
    bool äänellä_tiedosto() const;
    QString ääniraidanNimi() const;
};

void Nollaa_sääntökytkimet();

} // namespace help

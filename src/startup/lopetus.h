#pragma once
// The single orderly exit, the release before an exit after an error, and the
// one end of the program on a fatal data error.
#include "startup/liitanta.h"

#include <QString>

class QWidget;

namespace startup {

// The exit code of every end after an error; an orderly end without an error
// ends with 0.
constexpr int Virhekoodi = 1;

// The steps of the exit that other subsystems own. The program's composition
// implements them from their owners.
class Lopetusvaiheet {
  public:
    virtual ~Lopetusvaiheet() = default;
    virtual void Vapauta_palkkikuvat() = 0; // release the bar pictures
    virtual void Poista_temp_kuvat() = 0;   // delete temporary pictures
    virtual void Lopeta_äänet() = 0;        // stop every sound
    // The window in front for an exit from a failed data read, or nullptr.
    virtual QWidget* Edessä_oleva_ikkuna() = 0;
};

// Saves, tells the companion program to quit, releases and ends the program
// with the code: every event loop returns and main returns the code. Once
// the end is under way, it only ends.
[[noreturn]] void Lopeta_ohjelma(QWidget* ikkuna, int koodi = 0);
// Stops every sound and releases the bar pictures, every error ignored.
void Vapauta_resurssit();
// Asks the learner whether to end the program ("Haluatko varmasti
// lopettaa?"); true on Yes.
bool Vahvista_lopetus();

// How a fatal error ends the program: at once (while the start window loads)
// or through the orderly exit, with the window in front.
enum class Lopetustapa { Heti, Hallitusti };
// Shows the message of a fatal data error (title "Virhe"), releases the
// resources and ends the program with Virhekoodi.
[[noreturn]] void Lopeta_datavirheeseen(const QString& ilmoitus, Lopetustapa tapa);

// What loading a data file came to: loaded, or the message of a fatal data
// error that names the file. The caller ends with it (Vaadi).
class [[nodiscard]] Lataustulos {
  public:
    static Lataustulos Onnistui() { return Lataustulos(true, QString()); }
    static Lataustulos Virhe(const QString& ilmoitus) { return Lataustulos(false, ilmoitus); }
    bool onnistui() const { return onnistui_; }
    const QString& ilmoitus() const { return ilmoitus_; }

  private:
    Lataustulos(bool onnistui, const QString& ilmoitus)
        : onnistui_(onnistui), ilmoitus_(ilmoitus) {}
    bool onnistui_;
    QString ilmoitus_;
};
// The end after an error that escaped an event handler: a line in the error
// log, the message (title "Virhe") with the error's text, then the orderly
// exit, which saves the learner's work, with Virhekoodi.
[[noreturn]] void Lopeta_poikkeukseen(QWidget* ikkuna, const QString& kuvaus);

// Ends the program with the message of a failed load; returns when it loaded.
void Vaadi(const Lataustulos& tulos, Lopetustapa tapa);

} // namespace startup

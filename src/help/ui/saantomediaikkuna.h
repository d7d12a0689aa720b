#pragma once
// The rule viewer's media windows on Qt Multimedia: one media player that
// holds a file, plays ranges of it and reports its mode and position; with a
// video area it shows the video there, without one it plays the audio track.
// The player, and the video widget in its area, are made when a file is first
// to be played or measured: loading the media framework for them takes a
// tenth of a second in a fresh process, which a viewer that only shows its
// slides or is closed unplayed does not wait for.
#include "help/saantosoitin.h"

#include <QObject>

class QMediaPlayer;
class QAudioOutput;
class QTimer;
class QWidget;

namespace help::ui {

// moc reads the base by an ASCII name.
using Saantomediaikkuna_t = Sääntömediaikkuna;

class QtSaantomediaikkuna : public QObject, public Saantomediaikkuna_t {
    Q_OBJECT
  public:
    // A video window when `videoalue` is given: the video fills that widget,
    // its own sound muted.
    explicit QtSaantomediaikkuna(QWidget* videoalue = nullptr, QObject* parent = nullptr);
    ~QtSaantomediaikkuna() override;

    void Komento(const QString& komento) override;
    QString Tiedosto() const override { return tiedosto_; }
    void Aseta_tiedosto(const QString& polku) override;
    std::int64_t Pituus() const override;
    QString Tila() const override { return tila_; }
    std::int64_t Kohta() const override { return kohta_; }
    void Aseta_kohta(std::int64_t ms) override;
    std::int32_t Voimakkuus() const override;
    void Aseta_voimakkuus(std::int32_t voimakkuus) override;

    // Whether the player has been made (for tests).
    bool Soitin_tehty() const { return soitin_ != nullptr; }

  private:
    QWidget* videoalue_ = nullptr;
    mutable QMediaPlayer* soitin_ = nullptr;
    QAudioOutput* ulos_ = nullptr;
    QString tiedosto_;
    QString lähde_; // the file as found on the disk
    QString tila_ = QStringLiteral("stopped");
    std::int64_t kohta_ = 0;
    std::int64_t loppuun_ = -1; // end of the range being played
    std::int32_t voimakkuus_ = 1000;
    std::int64_t odottava_ = -1; // a place asked for while the file loads
    QTimer* kello_ = nullptr;    // position reports while playing
    std::int64_t haettava_ = -1; // a seek not yet seen to take
    int hakuja_ = 0;

    QMediaPlayer& soitin() const;
    bool ladattu() const;
    void asetaTila(const QString& tila);
    void soita(std::int64_t alku);
    void kohtaMuuttui();
};

} // namespace help::ui

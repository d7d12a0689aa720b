#pragma once
// The hidden media window: takes command texts ("play from 1200 to 2950",
// "play", "pause", "stop", and "close", which lets go of the file), holds one
// file through its file-name property and reports its mode as "playing",
// "stopped" or "paused". It plays through the sound device.
#include <QString>

namespace platform {

class Mediaikkuna {
  public:
    // Carries out a command text; unknown texts do nothing.
    void setCommand(const QString& komento);
    // The opened file, "" when none.
    QString FileName() const;
    // Opens the file; reading FileName back tells whether it opened.
    void setFileName(const QString& polku);
    QString Mode() const;
};

} // namespace platform

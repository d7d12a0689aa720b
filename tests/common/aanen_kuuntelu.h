#pragma once
// What the sound server really plays, heard on the monitor of its default
// output by PulseAudio's own recorder: a test checks that a word is heard,
// not only that it was asked for.
#include <QByteArray>
#include <QProcess>
#include <QString>

#include <cstdint>

namespace testing_support {

class Äänen_kuuntelija {
  public:
    ~Äänen_kuuntelija();
    // Starts listening; empty when it listens, else why it cannot (for a skip).
    QString Aloita();
    // Samples heard so far (8000 a second).
    std::int64_t Kohta() const;
    // Milliseconds of sound (not silence) heard between two sample counts.
    std::int64_t Ääntä(std::int64_t alku, std::int64_t loppu) const;
    static constexpr int Näytteitä_sekunnissa = 8000;
    // Milliseconds of sound in an MPEG clip itself, decoded as it is heard.
    static std::int64_t Ääntä_leikkeessä(const QByteArray& mp3);

  private:
    static std::int64_t ääntä(const QByteArray& näytteet, std::int64_t alku, std::int64_t loppu);
    QProcess nauhuri_;
    QByteArray kuultu_;
};

} // namespace testing_support

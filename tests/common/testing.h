#pragma once
// Shared test helpers: an observable process end, scripted message boxes and
// temporary installations built with the data builder.
#include "platform/messagebox.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <vector>

namespace testing_support {

// Thrown by the test exit handler instead of ending the process.
struct ProcessEnded {
    int code;
};

// Records every message box and answers from a script (the first button when
// the script is empty). Installed for its lifetime.
class FakeMessages : public platform::MessageService {
  public:
    struct Shown {
        QString text;
        QString title;
        platform::MsgButtons buttons;
        platform::MsgIcon icon;
    };
    FakeMessages() { platform::setMessageService(this); }
    ~FakeMessages() override { platform::setMessageService(nullptr); }
    platform::MsgResult show(const QString& text, const QString& title,
                             platform::MsgButtons buttons, platform::MsgIcon icon) override;
    void answer(platform::MsgResult r) { answers.push_back(r); }
    std::vector<Shown> shown;
    std::deque<platform::MsgResult> answers;
};

// Writes a file, making its folders.
void writeFile(const QString& path, const QByteArray& data);
// Writes UTF-8 text as a 1252 data text with CR LF line ends, enciphered or plain.
void writeDataText(const QString& path, const QString& text, bool enciphered);
// Copies the files under a folder into another, keeping their sub-folders;
// top-level entries named in skip stay behind.
void copyFolder(const QString& from, const QString& to, const QStringList& skip = {});

} // namespace testing_support

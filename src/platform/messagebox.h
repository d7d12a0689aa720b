#pragma once
// Message boxes behind one replaceable service, so tests can read and answer them.
#include <QString>

namespace platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
// Values as the toolkit numbered its answers.
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class MessageService {
  public:
    virtual ~MessageService() = default;
    virtual MsgResult show(const QString& text, const QString& title, MsgButtons buttons,
                           MsgIcon icon) = 0;
};

// Shows a message through the installed service (a modal Qt message box by default).
MsgResult msgBox(const QString& text, const QString& title, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None);

// Installs a service (not owned); nullptr restores the Qt one.
void setMessageService(MessageService* service);

} // namespace platform

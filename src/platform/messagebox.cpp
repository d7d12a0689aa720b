/*
 * Shows a modal message box with Finnish button captions and turns the clicked button into a
 * MsgResult. msgBox passes each call to the service set with setMessageService, or to the Qt one
 * while that pointer is null. The Qt service needs a QApplication; without one it writes the
 * message to stderr and returns a fixed answer, so a command-line tool never waits. One table per
 * MsgButtons value both builds the buttons and picks the answer when the box is closed without
 * one.
 */
#include "platform/messagebox.h"

#include "platform/process.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace platform {
namespace {

class QtMessageService : public MessageService {
  public:
    MsgResult show(const QString& text, const QString& title, MsgButtons buttons,
                   MsgIcon icon) override {
        // The cast gives null both when there is no application object and when it is a plain
        // QCoreApplication; a widget can be made in neither case.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // No window system (a command-line tool): print and take the first answer.
            std::fprintf(stderr, "%s\n%s\n", qPrintable(title), qPrintable(text));
            return firstAnswer(buttons);
        }
        QMessageBox box;
        box.setWindowTitle(title);
        // Texts are shown as they are: a name or a path in a message that
        // looks like markup (another learner can choose one) is not rendered.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        switch (icon) {
        case MsgIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MsgIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MsgIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MsgIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MsgIcon::None:
            break;
        }
        struct B {
            MsgResult r;
            const char* text;
            QMessageBox::ButtonRole role;
        };
        // Order matters here: the first entry is the last fallback answer below.
        std::vector<B> list;
        switch (buttons) {
        case MsgButtons::Ok:
            list = {{MsgResult::Ok, "OK", QMessageBox::AcceptRole}};
            break;
        case MsgButtons::OkCancel:
            list = {{MsgResult::Ok, "OK", QMessageBox::AcceptRole},
                    {MsgResult::Cancel, "Peruuta", QMessageBox::RejectRole}};
            break;
        case MsgButtons::AbortRetryIgnore:
            list = {{MsgResult::Abort, "Keskeytä", QMessageBox::RejectRole},
                    {MsgResult::Retry, "Yritä uudelleen", QMessageBox::AcceptRole},
                    {MsgResult::Ignore, "Ohita", QMessageBox::ActionRole}};
            break;
        case MsgButtons::YesNoCancel:
            list = {{MsgResult::Yes, "Kyllä", QMessageBox::YesRole},
                    {MsgResult::No, "Ei", QMessageBox::NoRole},
                    {MsgResult::Cancel, "Peruuta", QMessageBox::RejectRole}};
            break;
        case MsgButtons::YesNo:
            list = {{MsgResult::Yes, "Kyllä", QMessageBox::YesRole},
                    {MsgResult::No, "Ei", QMessageBox::NoRole}};
            break;
        case MsgButtons::RetryCancel:
            list = {{MsgResult::Retry, "Yritä uudelleen", QMessageBox::AcceptRole},
                    {MsgResult::Cancel, "Peruuta", QMessageBox::RejectRole}};
            break;
        }
        // The box owns the buttons; the pointers are kept only to compare with clickedButton()
        // while the box lives.
        std::vector<std::pair<QAbstractButton*, MsgResult>> made;
        for (const B& b : list)
            made.emplace_back(box.addButton(QString::fromUtf8(b.text), b.role), b.r);
        box.exec();
        // The program's end began while the box stood: nothing acts on its answer.
        continueEnd();
        for (auto& [button, result] : made)
            if (box.clickedButton() == button) return result;
        // Closed without a button: the cancelling answer where there is one.
        for (const B& b : list)
            if (b.r == MsgResult::Cancel || b.r == MsgResult::No) return b.r;
        // Reached by sets with neither Cancel nor No: Ok answers Ok, and AbortRetryIgnore answers
        // Abort.
        return list.front().r;
    }

    // Gives the first entry of show's table for the same buttons, so the two must change together.
    // OkCancel has no case of its own and gets Ok from the default.
    static MsgResult firstAnswer(MsgButtons buttons) {
        switch (buttons) {
        case MsgButtons::AbortRetryIgnore:
            return MsgResult::Abort;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgResult::Yes;
        case MsgButtons::RetryCancel:
            return MsgResult::Retry;
        default:
            return MsgResult::Ok;
        }
    }
};

QtMessageService qtService;
// Null selects qtService. The pointer is not owned, so an installed service must stay alive until
// another one or nullptr replaces it.
MessageService* installed = nullptr;

} // namespace

MsgResult msgBox(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon) {
    MessageService& s = installed ? *installed : qtService;
    return s.show(text, title, buttons, icon);
}

void setMessageService(MessageService* service) {
    installed = service;
}

} // namespace platform

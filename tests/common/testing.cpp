#include "testing.h"

#include "builder/builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

platform::MsgResult FakeMessages::show(const QString& text, const QString& title,
                                       platform::MsgButtons buttons, platform::MsgIcon icon) {
    shown.push_back({text, title, buttons, icon});
    if (!answers.empty()) {
        const auto r = answers.front();
        answers.pop_front();
        return r;
    }
    switch (buttons) {
    case platform::MsgButtons::YesNo:
    case platform::MsgButtons::YesNoCancel:
        return platform::MsgResult::Yes;
    case platform::MsgButtons::RetryCancel:
        return platform::MsgResult::Retry;
    case platform::MsgButtons::AbortRetryIgnore:
        return platform::MsgResult::Abort;
    default:
        return platform::MsgResult::Ok;
    }
}

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write test file");
    f.write(data);
}

void copyFolder(const QString& from, const QString& to, const QStringList& skip) {
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        if (skip.contains(relative.section(u'/', 0, 0))) continue;
        const QString target = to + u'/' + relative;
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target)) throw std::runtime_error("cannot copy test file");
    }
    for (const QString& folder : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!skip.contains(folder)) QDir().mkpath(to + u'/' + folder);
}

void writeDataText(const QString& path, const QString& text, bool enciphered) {
    writeFile(path, enciphered ? builder::encipheredDataText(text) : builder::dataText(text));
}

} // namespace testing_support

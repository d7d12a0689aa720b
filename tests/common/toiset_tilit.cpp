/*
 * Lets a test running as root act as two ordinary accounts: it looks for free account and group
 * numbers, makes the way to a folder passable, and runs a step in a forked child that takes on an
 * account's identity. The parent stays root and learns only the child's exit code.
 */
#include "toiset_tilit.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <exception>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

std::optional<Accounts> unusedAccounts() {
    if (::geteuid() != 0) return std::nullopt;
    std::optional<uid_t> first;
    for (uid_t id = 61000; id < 62000; ++id) {
        // A number counts as free only when neither an account nor a group has it.
        if (::getpwuid(id) || ::getgrgid(static_cast<gid_t>(id))) continue;
        if (!first) {
            first = id;
            continue;
        }
        // The group takes the number after the second account.
        for (gid_t g = id + 1; g < 62000; ++g)
            if (!::getgrgid(g) && !::getpwuid(static_cast<uid_t>(g)))
                return Accounts{*first, id, g};
        return std::nullopt;
    }
    return std::nullopt;
}

int runAs(uid_t uid, gid_t group, const std::function<int()>& step) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The groups go first: after setuid the child no longer has the right to change them. Exit
        // code 120 marks a failed switch, 121 a step that threw.
        if (::setgroups(1, &group) != 0 || ::setgid(group) != 0 || ::setuid(uid) != 0) ::_exit(120);
        ::umask(022);
        int code = 121;
        try {
            code = step();
        } catch (const std::exception&) {
        }
        ::_exit(code);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void letOthersPass(const QString& folder) {
    QString f = QFileInfo(folder).absoluteFilePath();
    while (!f.isEmpty() && f != QStringLiteral("/")) {
        struct stat st;
        const QByteArray p = QFile::encodeName(f);
        if (::stat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            ::chmod(p.constData(), (st.st_mode & 07777) | S_IXOTH | S_IXGRP);
        f = QFileInfo(f).path();
    }
}

} // namespace testing_support

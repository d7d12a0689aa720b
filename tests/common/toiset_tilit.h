#pragma once
// Two learners on separate desktop accounts: a test run as root forks
// children that become two unused accounts of one group and act on a real
// folder, as two learners of a class would.
#include <QString>

#include <functional>
#include <optional>

#include <sys/types.h>

namespace testing_support {

struct Accounts {
    uid_t first;
    uid_t second;
    gid_t group; // both accounts' only group
};

// Two account numbers and a group number that no account or group of this
// machine has; nothing when the test does not run as root.
std::optional<Accounts> unusedAccounts();

// Runs step in a child process as the account (with the group as its only
// group and the usual mask 022); its result is the child's exit code, -1
// when the child did not end by itself.
int runAs(uid_t uid, gid_t group, const std::function<int()>& step);

// Makes the folder and every folder above it passable for other accounts
// (a temporary folder is its owner's only).
void letOthersPass(const QString& folder);

} // namespace testing_support

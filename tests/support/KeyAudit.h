#pragma once

// The check that an API key never shows in what the program prints or logs. Every end-to-end
// test runs under tests/support/key_audit.sh, which sets TOURNEL_KEY_AUDIT_DIR: the stand-ins
// write their request log there (the only place a key may appear), the tests put there what
// their child processes printed, and once the test ends the script looks for every key of the
// request logs in the test's own output and in the children's. Outside that script these
// helpers do nothing.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

namespace tournel::test {

/// Where a new stand-in writes its request log ("" when no audit runs).
std::string keyAuditRequestLog();
/// The arguments that give a spawned stand-in its request log (none when no audit runs).
QStringList keyAuditStandInArguments();
/// Keeps what a child process printed, so that the audit searches it too.
void keyAuditChildOutput(const QString& output);
/// A key that no stand-in sees (one planted in a profile, say): searched for as well.
void keyAuditSecret(const QByteArray& key);

} // namespace tournel::test

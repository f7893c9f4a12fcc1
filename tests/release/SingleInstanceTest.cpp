// One copy per profile, in one process: the first claim holds the profile, a second claim on
// the same profile asks the first to show its window, another profile is free. The lock left
// by a killed process is proven with the real program (ReleaseAppTest).

#include "storage/SingleInstance.h"
#include "TestUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tournel::SingleInstance;
using tournel::test::spinUntil;

namespace {

TEST(SingleInstance, ASecondClaimOnTheProfileHandsOverAndAnotherProfileIsFree) {
    QTemporaryDir root;
    const QString profile = root.filePath(QStringLiteral("profile"));
    SingleInstance first(profile);
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
    // The first claim on a free profile holds it, and the holder is recorded as this very process.
    ASSERT_EQ(first.claim(), SingleInstance::Claim::first);
    EXPECT_EQ(first.holderPid(), QCoreApplication::applicationPid());

    {
        SingleInstance second(profile);
        // handedOver means the claim found the holder and asked it to show its window. The request
        // arrives through the event loop, so the count is awaited.
        EXPECT_EQ(second.claim(), SingleInstance::Claim::handedOver);
        EXPECT_TRUE(spinUntil([&] { return activations == 1; }, 5000));
        // Without asking (the screenshot command), the running copy is left alone.
        SingleInstance quiet(profile);
        // claim(false) only reports that the profile is held and sends nothing.
        EXPECT_EQ(quiet.claim(false), SingleInstance::Claim::heldElsewhere);
        // Pending events are processed so that a stray request would already be counted before the
        // check.
        QCoreApplication::processEvents();
        EXPECT_EQ(activations, 1);
    }

    SingleInstance other(root.filePath(QStringLiteral("other")));
    // A different folder is free even while the first profile is still held.
    EXPECT_EQ(other.claim(), SingleInstance::Claim::first);
    EXPECT_NE(SingleInstance::socketName(profile), SingleInstance::socketName(root.filePath(QStringLiteral("other"))));
}

TEST(SingleInstance, TheProfileIsFreeAgainOnceItsHolderHasGone) {
    QTemporaryDir root;
    {
        SingleInstance first(root.path());
        // The holder is destroyed at the end of this block, which releases the profile for the
        // next claim.
        ASSERT_EQ(first.claim(), SingleInstance::Claim::first);
    }
    SingleInstance next(root.path());
    EXPECT_EQ(next.claim(), SingleInstance::Claim::first);
}

TEST(SingleInstance, TheSocketIsNamedAfterTheFolderNotTheWayItIsWritten) {
    QTemporaryDir root;
    const QString profile = root.filePath(QStringLiteral("profile"));
    ASSERT_TRUE(QDir().mkpath(profile));
    ASSERT_TRUE(QFile::link(profile, root.filePath(QStringLiteral("link"))));
    const QString name = SingleInstance::socketName(profile);
    // A symbolic link and a "/./" suffix name the same folder, so they must give the same socket
    // name.
    EXPECT_EQ(SingleInstance::socketName(root.filePath(QStringLiteral("link"))), name);
    EXPECT_EQ(SingleInstance::socketName(profile + QStringLiteral("/./")), name);
    // QFileInfo keeps only the last part, since the socket name may carry a directory.
    EXPECT_TRUE(QFileInfo(name).fileName().startsWith(QStringLiteral("tournel-")));
}

TEST(SingleInstance, AMessageThatIsNotAnActivationChangesNothing) {
    QTemporaryDir root;
    SingleInstance first(root.path());
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
    ASSERT_EQ(first.claim(), SingleInstance::Claim::first);
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::socketName(root.path()));
    ASSERT_TRUE(socket.waitForConnected(2000));
    // The payload is 200 bytes of x, then a truncated word on its own line, so no line reads as an
    // activation.
    socket.write(QByteArray(200, 'x') + "\nactivat\n");
    socket.waitForBytesWritten(1000);
    // The never-true condition simply lets events run for 300 milliseconds before the count is
    // checked.
    spinUntil([] { return false; }, 300);
    EXPECT_EQ(activations, 0);
}

} // namespace

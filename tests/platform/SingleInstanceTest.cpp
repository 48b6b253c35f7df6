/*
 * Checks how instances that share a data root settle which of them owns it. The first `claim()`
 * takes the lock file and listens on a socket; a later one passes its arguments over that socket
 * and reports `HandedOver`, or fails with a reason in `errorString()`. Both sides live in one
 * process here, so the owner receives arguments only when the test runs the event loop. The
 * remaining tests vary the surroundings: environment, path length, stale or held locks and failing
 * writes.
 */
#include "platform/SingleInstance.h"
#include "support/FileFaults.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <optional>
#include <sys/file.h>

namespace {

using SingleInstanceTest = FreshDataRoot;

TEST_F(SingleInstanceTest, SecondClaimHandsItsArgumentsToTheOwner) {
    SingleInstance owner(root());
    ASSERT_EQ(owner.claim({"roamwise"}), SingleInstance::Claim::Owner);
    // The spy is connected before the second claim, so the signal cannot be missed.
    QSignalSpy received(&owner, &SingleInstance::argumentsReceived);

    SingleInstance second(root());
    EXPECT_EQ(second.claim({"roamwise", "--page", "3"}), SingleInstance::Claim::HandedOver);
    // `wait()` counts only signals emitted while it runs, so the arguments must arrive after the
    // second `claim()` has returned.
    ASSERT_TRUE(received.wait(3000));
    EXPECT_EQ(received.first().first().toStringList(), (QStringList{"roamwise", "--page", "3"}));

    // With `false` as its second argument a claim does not hand over: finding an owner is then a
    // failure that names the root.
    SingleInstance screenshot(root());
    EXPECT_EQ(screenshot.claim({"roamwise"}, false), SingleInstance::Claim::Failed);
    EXPECT_TRUE(screenshot.errorString().contains("another Roamwise is using " + root()))
        << screenshot.errorString().toStdString();
}

// The parent folder does not exist, so the lock file cannot be created. That must come out as
// `Failed` with its cause, not as `HandedOver`, which would mean that someone else got the
// arguments.
TEST_F(SingleInstanceTest, AnUnwritableRootIsNotTakenForAnotherOwner) {
    SingleInstance instance(root() + "/missing/folder");
    EXPECT_EQ(instance.claim({}), SingleInstance::Claim::Failed);
    EXPECT_TRUE(instance.errorString().contains("cannot create the lock file"))
        << instance.errorString().toStdString();
}

// Both instances are alive at the same time, so a lock or socket shared between roots would make
// the second claim hand over.
TEST_F(SingleInstanceTest, OtherRootsAreIndependent) {
    QTemporaryDir other;
    SingleInstance first(root());
    SingleInstance second(other.path());
    EXPECT_EQ(first.claim({}), SingleInstance::Claim::Owner);
    EXPECT_EQ(second.claim({}), SingleInstance::Claim::Owner);
}

// Sets an environment variable for one scope; nullopt unsets it.
class ScopedEnv {
public:
    // The old value is saved in the initialiser list, before the body overwrites it. A variable
    // that was unset is kept as nullopt, distinct from one set to an empty value, so the
    // destructor can unset it again.
    ScopedEnv(const char* name, std::optional<QByteArray> value)
        : m_name(name),
          m_saved(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                  : std::nullopt) {
        set(value);
    }
    ~ScopedEnv() { set(m_saved); }

private:
    void set(const std::optional<QByteArray>& value) {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* m_name;
    std::optional<QByteArray> m_saved;
};

// No file that another user can make in the shared temporary folder stands in the way:
// the socket is in the user's runtime folder, or in a private folder under the data root.
TEST_F(SingleInstanceTest, TheSocketLivesWhereOnlyItsUserCanReach) {
    QTemporaryDir elsewhere;
    // TMPDIR names a plain file, so creating a socket or folder beneath it fails, and a claim that
    // relied on the temporary folder would not succeed.
    const QString blockedTemp = elsewhere.filePath("not-a-folder");
    QFile blocker(blockedTemp);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ScopedEnv tmp("TMPDIR", QFile::encodeName(blockedTemp));

    const QString runtime = elsewhere.filePath("runtime");
    ASSERT_TRUE(QDir().mkpath(runtime));
    // A new folder's permissions depend on the umask; they are set to owner-only here because the
    // group and other bits are checked below.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::optional<QByteArray> places[] = {QFile::encodeName(runtime), std::nullopt};
    for (const auto& place : places) {
        // Declared before the instances, so it is destroyed after them: they release the root
        // while the environment is still the one they claimed it in, and the next round claims it
        // afresh.
        const ScopedEnv xdg("XDG_RUNTIME_DIR", place);
        SingleInstance owner(root());
        ASSERT_EQ(owner.claim({"roamwise"}), SingleInstance::Claim::Owner)
            << owner.errorString().toStdString();
        const QFileInfo folder(QFileInfo(owner.socketPath()).absolutePath());
        EXPECT_EQ(folder.absoluteFilePath(), place ? QFileInfo(runtime).absoluteFilePath()
                                                   : QDir(root()).filePath(".roamwise-run"));
        EXPECT_EQ(folder.permissions() &
                      (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                  0);
        QSignalSpy received(&owner, &SingleInstance::argumentsReceived);
        SingleInstance second(root());
        EXPECT_EQ(second.claim({"roamwise", "--page", "1"}), SingleInstance::Claim::HandedOver);
        EXPECT_TRUE(received.wait(3000));
    }
}

// A Unix socket address on Linux holds 108 bytes including the final NUL, and the 120 letters of
// the folder name alone exceed that. The size is taken from the encoded name because the limit
// counts bytes, not characters.
TEST_F(SingleInstanceTest, ADataRootTooLongForASocketAddressStillHandsOver) {
    const ScopedEnv xdg("XDG_RUNTIME_DIR", std::nullopt);
    const QString longRoot = root() + "/" + QString(120, 'r');
    ASSERT_TRUE(QDir().mkpath(longRoot));
    SingleInstance owner(longRoot);
    ASSERT_EQ(owner.claim({"roamwise"}), SingleInstance::Claim::Owner)
        << owner.errorString().toStdString();
    EXPECT_LT(QFile::encodeName(owner.socketPath()).size(), 108);
    SingleInstance second(longRoot);
    EXPECT_EQ(second.claim({"roamwise"}), SingleInstance::Claim::HandedOver);
}

// A lock file that nobody holds (its owner was killed) is taken at once; one that a live
// process holds while nothing listens on the root's socket is taken over.
TEST_F(SingleInstanceTest, ALockWithoutAListeningOwnerIsTakenOver) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held by a live process" : "left by a killed owner");
        const QString home = QDir(root()).filePath(held ? "held" : "left");
        ASSERT_TRUE(QDir().mkpath(home));
        QFile file(QDir(home).filePath(".roamwise.lock"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("999999\n");
        file.flush();
        if (held) {
            // An flock belongs to the open file, not to the process, so this one conflicts with an
            // instance opening the same file again. It lasts until `file` is destroyed at the end
            // of the round, and the claim has to succeed in spite of it.
            ASSERT_EQ(::flock(file.handle(), LOCK_EX | LOCK_NB), 0);
        }
        SingleInstance instance(home);
        EXPECT_EQ(instance.claim({"roamwise"}), SingleInstance::Claim::Owner)
            << instance.errorString().toStdString();
        // Handing over to the new owner shows that the takeover also left a working socket behind.
        SingleInstance second(home);
        EXPECT_EQ(second.claim({"roamwise"}), SingleInstance::Claim::HandedOver);
    }
}

TEST_F(SingleInstanceTest, ALockFileThatCannotBeWrittenSaysWhy) {
    SingleInstance instance(root());
    {
        // With a limit of zero bytes the lock file may be created but nothing can be written to
        // it. The block lifts the limit before the message is checked.
        const FileSizeLimit full(0);
        EXPECT_EQ(instance.claim({}), SingleInstance::Claim::Failed);
    }
    EXPECT_TRUE(instance.errorString().contains("File too large"))
        << instance.errorString().toStdString();
}

} // namespace

#include "platform/SingleInstance.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using SingleInstanceTest = FreshDataRoot;

TEST_F(SingleInstanceTest, SecondClaimHandsItsArgumentsToTheOwner) {
    SingleInstance owner(root());
    ASSERT_EQ(owner.claim({"roamwise"}), SingleInstance::Claim::Owner);
    QSignalSpy received(&owner, &SingleInstance::argumentsReceived);

    SingleInstance second(root());
    EXPECT_EQ(second.claim({"roamwise", "--page", "3"}), SingleInstance::Claim::HandedOver);
    ASSERT_TRUE(received.wait(3000));
    EXPECT_EQ(received.first().first().toStringList(), (QStringList{"roamwise", "--page", "3"}));

    SingleInstance screenshot(root());
    EXPECT_EQ(screenshot.claim({"roamwise"}, false), SingleInstance::Claim::Failed);
    EXPECT_TRUE(screenshot.errorString().contains("another Roamwise is using " + root()))
        << screenshot.errorString().toStdString();
}

TEST_F(SingleInstanceTest, AnUnwritableRootIsNotTakenForAnotherOwner) {
    SingleInstance instance(root() + "/missing/folder");
    EXPECT_EQ(instance.claim({}), SingleInstance::Claim::Failed);
    EXPECT_TRUE(instance.errorString().contains("cannot create the lock file"))
        << instance.errorString().toStdString();
}

TEST_F(SingleInstanceTest, OtherRootsAreIndependent) {
    QTemporaryDir other;
    SingleInstance first(root());
    SingleInstance second(other.path());
    EXPECT_EQ(first.claim({}), SingleInstance::Claim::Owner);
    EXPECT_EQ(second.claim({}), SingleInstance::Claim::Owner);
}

} // namespace

#include "platform/Registry.h"
#include "support/TestEnvironment.h"

#include <QFile>

namespace {

using RegistryTest = FreshDataRoot;

TEST_F(RegistryTest, ValuesSurviveTheFileWithTheirTypes) {
    const QString awkward = "quote \" back\\slash\nnew line, = [x]";
    Registry::writeInt("Setting", "big", -5);
    Registry::writeInt("Setting", "city1", 433);
    Registry::writeString("Setting", "text", awkward);
    Registry::writeString("Setting", "number", "12");
    Registry::writeString("Other", "city1", "elsewhere");
    Registry::flush();
    Registry::reopen();
    EXPECT_EQ(Registry::readInt("Setting", "big", 0), -5);
    EXPECT_EQ(Registry::readInt("Setting", "city1", 0), 433);
    EXPECT_EQ(Registry::readString("Setting", "text", ""), awkward);
    EXPECT_EQ(Registry::readString("Other", "city1", ""), "elsewhere");
    // Stored with the other type: the default, as the profile calls give.
    EXPECT_EQ(Registry::readInt("Setting", "number", 7), 7);
    EXPECT_EQ(Registry::readString("Setting", "city1", "d"), "d");
    EXPECT_EQ(Registry::readInt("Setting", "missing", 9), 9);

    QFile file(Registry::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("[Setting]\n"));
    EXPECT_TRUE(text.contains("\"city1\"=dword:000001b1\n"));
    EXPECT_TRUE(text.contains("\"big\"=dword:fffffffb\n"));
}

TEST_F(RegistryTest, DamagedLinesAreSkippedAndTheRestReads) {
    QFile file(Registry::filePath());
    ASSERT_TRUE(QDir().mkpath(root() + "/Quillfen"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("REGEDIT4\n\n[Setting]\n\"city1\"=dword:zz\n\"city2\"=dword:00000019\n"
               "garbage line\n\"open=\"no end\n\"alarm\"=\"alarm2.wav\"\n");
    file.close();
    Registry::reopen();
    EXPECT_EQ(Registry::readInt("Setting", "city1", -1), -1);
    EXPECT_EQ(Registry::readInt("Setting", "city2", -1), 25);
    EXPECT_EQ(Registry::readString("Setting", "alarm", ""), "alarm2.wav");
}

} // namespace

/*
 * Checks how DataRoot::hostPath() turns device paths with backslashes into host paths below a
 * fresh root folder, and which paths it refuses by returning nothing.
 */
#include "platform/DataRoot.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace {

using DataRootTest = FreshDataRoot;

// Parts that exist take the spelling found on disk, so alarm4.wav becomes Alarm4.wav; a missing
// file such as default.wav keeps the spelling given. Doubled backslashes count as one, and a
// missing leading one is accepted.
TEST_F(DataRootTest, DevicePathsMapCaseInsensitivelyUnderTheRoot) {
    EXPECT_TRUE(QDir(root()).exists("Windows"));
    EXPECT_TRUE(QDir(root()).exists("My Documents"));
    QFile wav(root() + "/Windows/Alarm4.wav");
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.close();
    const struct {
        const char* device;
        const char* host; // relative to the root
    } cases[] = {
        {"\\windows\\alarm4.wav", "/Windows/Alarm4.wav"},
        {"\\WINDOWS\\ALARM4.WAV", "/Windows/Alarm4.wav"},
        {"\\My Documents\\x.txt", "/My Documents/x.txt"},
        {"\\my documents\\New Trip.txt", "/My Documents/New Trip.txt"},
        {"\\\\windows\\\\default.wav", "/Windows/default.wav"},
        {"windows\\a.wav", "/Windows/a.wav"},
    };
    for (const auto& c : cases) {
        const auto mapped = DataRoot::hostPath(QString::fromUtf8(c.device));
        ASSERT_TRUE(mapped.has_value()) << c.device;
        EXPECT_EQ(*mapped, root() + QString::fromUtf8(c.host)) << c.device;
    }
}

// Refused are "." and ".." as parts, colons, forward slashes, control characters, and paths that
// name nothing below the root.
TEST_F(DataRootTest, PathsThatWouldLeaveTheRootAreRefused) {
    for (const char* device :
         {"\\..\\etc\\passwd", "\\windows\\..\\..\\x", "\\My Documents\\.\\x", "C:\\x.txt",
          "\\windows\\c:x", "/etc/passwd", "\\windows/../../x", "", "\\", "\\win\ndows"}) {
        EXPECT_FALSE(DataRoot::hostPath(QString::fromUtf8(device)).has_value()) << device;
    }
}

} // namespace

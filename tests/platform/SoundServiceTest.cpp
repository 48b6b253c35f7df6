/*
 * Checks how sounds are started, which files count as playable and that playing leaves no files
 * open. Tests with a `RecordingSound` read back the stops and starts that `SoundService::play()`
 * makes; those without one run the system backend. Device paths such as `\windows\alarm4.wav` are
 * turned by `host()` into files under the fresh data root. The WAV tests read and patch fixed
 * header offsets, which hold for a plain 44-byte header.
 */
#include "platform/SoundService.h"
#include "support/RecordingSound.h"
#include "support/ScriptedUiService.h"

#include "platform/Installer.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <optional>

namespace {

using SoundServiceTest = FreshDataRoot;

// Counts the entries of the process's descriptor folder, which exists on Linux. The listing may
// include the descriptor it is read through, so a count means something only when compared with
// another.
int openFileCount() {
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                   .size());
}

// A stop comes before the first start too, when nothing is playing yet. The second path is written
// in capitals and must still map to the same host file as its lower-case form.
TEST_F(SoundServiceTest, EachPlayEndsTheRunningSoundBeforeStartingTheNext) {
    RecordingSound sound;
    SoundService::play(QStringLiteral("\\windows\\alarm4.wav"));
    SoundService::play(QStringLiteral("\\WINDOWS\\default.wav"));
    const QString first = host(QStringLiteral("\\windows\\alarm4.wav"));
    const QString second = host(QStringLiteral("\\windows\\default.wav"));
    EXPECT_EQ(sound.events(),
              (QStringList{QStringLiteral("stop"), QStringLiteral("start ") + first,
                           QStringLiteral("stop"), QStringLiteral("start ") + second}));
    EXPECT_EQ(sound.playing(), second);
}

// The file is created under a mixed-case name and played under a lower-case one; the backend must
// be given the path of the existing file.
TEST_F(SoundServiceTest, DevicePathsMapCaseInsensitivelyIntoTheDataRoot) {
    QFile file(host(QStringLiteral("\\Windows\\Alarm1.WAV")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    RecordingSound sound;
    SoundService::play(QStringLiteral("\\windows\\alarm1.wav"));
    EXPECT_EQ(sound.started(), QStringList{file.fileName()});
}

// The running sound ends even though the new path is refused, so the count of started sounds stays
// at one while nothing is playing.
TEST_F(SoundServiceTest, APathOutsideTheRootStopsTheSoundAndPlaysNothing) {
    RecordingSound sound;
    SoundService::play(QStringLiteral("\\windows\\alarm4.wav"));
    SoundService::play(QStringLiteral("\\..\\..\\etc\\passwd"));
    EXPECT_EQ(sound.started().size(), 1);
    EXPECT_TRUE(sound.playing().isEmpty());
}

TEST_F(SoundServiceTest, TheSystemBackendReturnsWithoutAnAudioDeviceOrAFile) {
    // Silence, not an error or a wait, where the machine has no sound or the file is gone.
    // A sound driver that does not exist is the machine without audio, wherever this runs.
    const std::optional<QByteArray> driver =
        qEnvironmentVariableIsSet("CANBERRA_DRIVER")
            ? std::optional<QByteArray>(qgetenv("CANBERRA_DRIVER"))
            : std::nullopt;
    qputenv("CANBERRA_DRIVER", "roamwise-no-such-driver");
    ScriptedUiService ui;
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/files/Windows/default.wav"),
                            host(QStringLiteral("\\windows\\default.wav"))));
    bool eventLoopRan = false;
    // A timer of zero fires as soon as an event loop runs, so the flag stays false only if no
    // `play()` call spins one while waiting.
    QTimer::singleShot(0, [&] { eventLoopRan = true; });
    // Counted before the first play, so a file or device that opening the sound system left behind
    // would show as a difference.
    const int filesBefore = openFileCount();
    SoundService::play(QStringLiteral("\\windows\\default.wav"));
    SoundService::play(QStringLiteral("\\windows\\missing.wav"));
    SoundService::play(QStringLiteral("\\windows\\default.wav"));
    const int filesAfter = openFileCount();
    // The variable is put back as it was, set or unset, because later tests in the same process
    // read the same environment.
    if (driver)
        qputenv("CANBERRA_DRIVER", *driver);
    else
        qunsetenv("CANBERRA_DRIVER");
    EXPECT_TRUE(ui.boxes().isEmpty());
    EXPECT_EQ(ui.unanswered(), 0);
    EXPECT_FALSE(eventLoopRan) << "a play waited in an event loop";
    EXPECT_EQ(filesAfter, filesBefore) << "a play kept a file or a device open";
}

TEST_F(SoundServiceTest, ANewDataRootGetsShortDistinctPcmSounds) {
    ASSERT_TRUE(installShippedFiles());
    QSet<QByteArray> contents;
    qint64 total = 0;
    for (const char* name :
         {"alarm1.wav", "alarm2.wav", "alarm3.wav", "alarm4.wav", "default.wav"}) {
        QFile file(host(QStringLiteral("\\windows\\") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray wav = file.readAll();
        total += wav.size();
        contents.insert(wav);
        // The reads below go up to offset 43, so a shorter file must stop the test here.
        ASSERT_GE(wav.size(), 44) << name;
        const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
        const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
        EXPECT_EQ(wav.left(4), "RIFF");
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(u16(20), 1) << name; // PCM
        EXPECT_EQ(u16(22), 1) << name; // mono
        EXPECT_EQ(u32(24), 22050u) << name;
        EXPECT_EQ(u16(34), 16) << name;
        EXPECT_EQ(wav.mid(36, 4), "data");
        // The data size at offset 40 is in bytes, and one second takes 22050 samples of 2 bytes. A
        // size of 44100 thus gives 1.0 second, and the upper limit of 1.5 seconds is 66150 bytes.
        const double seconds = u32(40) / (22050.0 * 2);
        EXPECT_GT(seconds, 0.1) << name;
        EXPECT_LE(seconds, 1.5) << name;
    }
    // The set drops equal contents, so five entries mean that no two sounds are the same.
    EXPECT_EQ(contents.size(), 5);
    // Five sounds of the greatest length with their headers come to 5 * 66194 = 330970 bytes,
    // which is below this limit of 409600.
    EXPECT_LT(total, 400 * 1024);
}

} // namespace

namespace {

// Gives an empty array when the resource cannot be opened; the size check in the caller catches
// that before bytes are patched.
QByteArray shippedWav() {
    QFile file(QStringLiteral(":/files/Windows/default.wav"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(SoundServiceTest, OnlyPcmWavFilesCountAsPlayable) {
    const QByteArray good = shippedWav();
    ASSERT_GT(good.size(), 44);
    // Overwrites two bytes in a copy; `data()` detaches it, so `good` stays intact for the other
    // cases. At offset 16 this changes the low half of the four-byte format chunk size from 16 to
    // 18, which moves the place where the next chunk is expected.
    const auto patched = [&](int at, quint16 value) {
        QByteArray bytes = good;
        qToLittleEndian(value, bytes.data() + at);
        return bytes;
    };
    // Each broken case differs from the shipped sound in one respect or is no WAV at all. The cut
    // at 30 bytes falls inside the format chunk; the one at 36 falls right after it, so that chunk
    // is whole but no data follows.
    const struct {
        const char* what;
        QByteArray bytes;
        bool playable;
    } cases[] = {
        {"the shipped sound", good, true},
        {"garbage", QByteArray(4000, 'g'), false},
        {"a cut header", good.left(30), false},
        {"no data chunk", good.left(36), false},
        {"not RIFF", QByteArray("RIFX") + good.mid(4), false},
        {"floating point samples", patched(20, 3), false},
        {"24-bit samples", patched(34, 24), false},
        {"six channels", patched(22, 6), false},
        {"a longer format chunk", patched(16, 18), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) {
        const QString path = host(QStringLiteral("\\windows\\probe.wav"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Closing writes out the buffered bytes before the file is probed by its path.
        file.close();
        EXPECT_EQ(SoundService::isPlayableWav(path), c.playable) << c.what;
    }
    EXPECT_FALSE(SoundService::isPlayableWav(host(QStringLiteral("\\windows\\missing.wav"))));
}

// A ring plays its sound again and again; a damaged file must not cost a file each time.
TEST_F(SoundServiceTest, PlayingADamagedSoundFileLeaksNoFile) {
    QFile damaged(host(QStringLiteral("\\windows\\alarm1.wav")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("RIFF" + QByteArray(200, 'x'));
    damaged.close();
    // What the sound system itself keeps open is thereby part of the first count, and only growth
    // from the repeated plays is measured.
    SoundService::play(QStringLiteral("\\windows\\alarm1.wav")); // opens the sound system once
    QTest::qWait(200);
    const int before = openFileCount();
    for (int i = 0; i < 20; ++i)
        SoundService::play(QStringLiteral("\\windows\\alarm1.wav"));
    // Gives plays that finish in the background time to close their files. A leak of one file per
    // play would raise the count by 20.
    QTest::qWait(500);
    EXPECT_EQ(openFileCount(), before);
}

} // namespace

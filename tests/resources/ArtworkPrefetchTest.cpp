#include "resources/ArtworkPrefetch.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <thread>

namespace {

QStringList artwork() {
    QStringList paths;
    for (const char* folder : {":/bitmaps", ":/toolbars"}) {
        QDir dir(QString::fromLatin1(folder));
        for (const QString& name : dir.entryList({"*.svg"}, QDir::Files))
            paths << dir.filePath(name);
    }
    return paths;
}

// Whether the background drew a picture, is drawing it or has not come to it, what is
// taken is the picture itself, each time.
TEST(ArtworkPrefetchTest, WhatIsTakenIsThePictureWhoeverDrewIt) {
    const QStringList paths = artwork();
    ASSERT_GT(paths.size(), 20);
    for (int round = 0; round < 2; ++round) {
        ArtworkPrefetch prefetch(2);
        // Taken from the end first, so that some are taken before the thread reaches them.
        for (qsizetype i = paths.size() - 1; i >= 0; --i) {
            const QImage expected = renderArtwork(paths[i], 2);
            ASSERT_FALSE(expected.isNull()) << paths[i].toStdString();
            EXPECT_EQ(ArtworkPrefetch::take(paths[i], 2), expected) << paths[i].toStdString();
            // Taken once; a second take draws it anew.
            EXPECT_EQ(ArtworkPrefetch::take(paths[i], 2), expected);
        }
        // Another pixel ratio, or after the prefetch ended: drawn where asked.
        EXPECT_EQ(ArtworkPrefetch::take(paths[0], 1), renderArtwork(paths[0], 1));
    }
    EXPECT_EQ(ArtworkPrefetch::take(paths[0], 2), renderArtwork(paths[0], 2));
    EXPECT_TRUE(ArtworkPrefetch::take(":/bitmaps/none.svg", 1).isNull());
}

// The threads that still run: one that has ended can stay listed for a moment after its
// join returns, while the kernel finishes its exit (a zombie or dead task).
int threadCount() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int running = 0;
    for (const QString& task : tasks.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task) + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // gone meanwhile
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')'); // the name may hold spaces
        const char state = end >= 0 && end + 2 < line.size() ? line[end + 2] : '?';
        if (state != 'Z' && state != 'X')
            ++running;
    }
    return running;
}

// Ended at once, or while another thread takes pictures from it: the ending waits for its
// thread, and every take still gets the picture.
TEST(ArtworkPrefetchTest, EndingBeforeTheThreadIsDoneIsSafe) {
    const QStringList paths = artwork();
    ASSERT_GT(paths.size(), 20);
    QList<QImage> expected;
    for (const QString& path : paths)
        expected << renderArtwork(path, 1);
    const int threadsBefore = threadCount();
    for (int round = 0; round < 20; ++round) {
        std::thread taker;
        QList<QImage> taken;
        {
            ArtworkPrefetch prefetch(1);
            if (round % 2)
                taker = std::thread([&] {
                    for (const QString& path : paths)
                        taken << ArtworkPrefetch::take(path, 1);
                });
        }
        if (taker.joinable()) {
            taker.join();
            EXPECT_EQ(taken, expected) << round;
        }
        EXPECT_EQ(threadCount(), threadsBefore) << round;
        EXPECT_EQ(ArtworkPrefetch::take(paths[round], 1), expected[round]) << round;
    }
    EXPECT_EQ(threadCount(), threadsBefore);
}

} // namespace

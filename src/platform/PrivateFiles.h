#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// What the program makes under its data root is its user's alone: folders 0700, files 0600
// (a stricter umask takes more away, never less). Folders and files that are there already
// keep the modes their owner gave them.
inline constexpr mode_t kPrivateFolderMode = 0700;
inline constexpr mode_t kPrivateFileMode = 0600;

// Makes path and every missing folder above it, each private; true when path is a folder.
bool makePrivateFolder(const QString& path);

// Creates a new private file (never one that exists, never through a link) and opens it for
// writing; the descriptor, or -1 with the cause in errno.
int createPrivateFile(const QString& path);

// Why path cannot be replaced by a new file: it is a link, which is never written through,
// or something other than a plain file, or a file that may not be written. Empty when it can
// be, or when nothing is there.
QString whyNotReplaceable(const QString& path);

// Writes bytes to path through a new file in the same folder that is flushed to the disk and
// then renamed over path, so path holds either its old content or all of bytes, and no
// existing name's target is ever written. A replaced file's mode stays; a new one is private.
// False with the system's reason in why.
bool writeFileReplacing(const QString& path, const QByteArray& bytes, QString& why);

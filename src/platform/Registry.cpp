#include "platform/Registry.h"

#include "platform/DataRoot.h"
#include "platform/FileProbe.h"
#include "platform/PrivateFiles.h"
#include "platform/UiService.h"
#include "resources/Strings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QStringDecoder>
#include <QVariant>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

QString companyKey = QStringLiteral("Quillfen");
QString profileName = QStringLiteral("Roamwise");

// "group/name" -> an int (DWORD) or a QString.
using ValueMap = QMap<QString, QVariant>;

QString quoted(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Reads a quoted text starting at pos (the opening quote); advances pos past the closing one.
bool unquote(const QString& line, qsizetype& pos, QString& out) {
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        if (c == QLatin1Char('\\') && pos + 1 < line.size()) {
            const QChar e = line[++pos];
            out += e == QLatin1Char('n') ? QChar('\n') : e == QLatin1Char('r') ? QChar('\r') : e;
        } else {
            out += c;
        }
    }
    return false;
}

// The file's text: UTF-16 when it starts with a byte-order mark (as other tools write this
// format), else UTF-8. False when some bytes were no text in that encoding, a character cut
// off at the end (an odd-length UTF-16 file) included.
bool decode(const QByteArray& bytes, QString& text) {
    QStringDecoder decoder(
        QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8),
        QStringConverter::Flag::Stateless);
    text = decoder(bytes); // the byte-order mark is skipped
    return !decoder.hasError();
}

// A DWORD as this format writes it: one to eight hex digits and nothing else, so that a
// NUL or a stray character does not end the number early.
bool parseDword(QStringView digits, uint& value) {
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    for (QChar c : digits) {
        if (!QLatin1String("0123456789abcdefABCDEF").contains(c))
            return false;
    }
    bool ok = false;
    value = digits.toUInt(&ok, 16);
    return ok;
}

bool isHeaderOrComment(const QString& line) {
    return line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
           line == QLatin1String("REGEDIT4") ||
           line == QLatin1String("Windows Registry Editor Version 5.00");
}

// Reads the values of a registry file; false when any line was left out as damaged.
bool parse(const QByteArray& bytes, ValueMap& map) {
    map.clear();
    QString content;
    bool whole = decode(bytes, content);
    QString group;
    for (const QString& rawLine : content.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (isHeaderOrComment(line))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            group.replace(QLatin1Char('\\'), QLatin1Char('/'));
            continue;
        }
        qsizetype pos = 0;
        QString name;
        bool taken = false;
        if (unquote(line, pos, name) && pos < line.size() && line[pos] == QLatin1Char('=')) {
            ++pos;
            const QString key = group.isEmpty() ? name : group + QLatin1Char('/') + name;
            if (line.mid(pos).startsWith(QLatin1String("dword:"))) {
                uint value = 0;
                taken = parseDword(QStringView(line).mid(pos + 6), value);
                if (taken)
                    map.insert(key, QVariant(static_cast<int>(value)));
            } else {
                // A text followed by stray characters still reads; the line counts as damaged.
                QString text;
                if (unquote(line, pos, text)) {
                    map.insert(key, QVariant(text));
                    taken = pos == line.size();
                }
            }
        }
        whole = whole && taken;
    }
    return whole;
}

QByteArray format(const ValueMap& map) {
    QString out = QStringLiteral("REGEDIT4\n");
    QString currentGroup = QStringLiteral("\x01"); // differs from every real group
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        QString group = slash < 0 ? QString() : it.key().left(slash);
        const QString name = it.key().mid(slash + 1);
        if (group != currentGroup) {
            currentGroup = group;
            out += QLatin1String("\n[") + group.replace(QLatin1Char('/'), QLatin1Char('\\')) +
                   QLatin1String("]\n");
        }
        out += quoted(name) + QLatin1Char('=');
        if (it.value().typeId() == QMetaType::Int)
            out += QStringLiteral("dword:%1")
                       .arg(static_cast<uint>(it.value().toInt()), 8, 16, QLatin1Char('0'));
        else
            out += quoted(it.value().toString());
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

// Keeps bytes, the content of the damaged file path, beside it; the copy's name, or empty
// (and why) when none could be written. A copy of the same content made by an earlier run
// serves again, so that runs which never save do not pile up copies.
QString keepDamagedCopy(const QString& path, const QByteArray& bytes, QString& why) {
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QStringLiteral(".damaged-");
    for (const QFileInfo& earlier :
         info.dir().entryInfoList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name)) {
        QFile file(earlier.filePath());
        if (earlier.size() == bytes.size() && file.open(QIODevice::ReadOnly) &&
            file.readAll() == bytes)
            return earlier.filePath();
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString first = path + QStringLiteral(".damaged-") + stamp;
    QString name = first;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = first + QLatin1Char('-') + QString::number(n);
    const int fd = createPrivateFile(name);
    if (fd < 0) {
        why = loadString(strid::RegistryNoCopy)
                  .arg(name, QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    QFile out;
    if (out.open(fd, QIODevice::WriteOnly, QFile::AutoCloseHandle) &&
        out.write(bytes) == bytes.size() && out.flush())
        return name;
    why = loadString(strid::RegistryNoCopy).arg(name, out.errorString());
    if (!out.isOpen())
        ::close(fd);
    out.close();
    QFile::remove(name);
    return QString();
}

// The registry file of the current data root: its values as read, with this run's changes
// on top. Saves go through a lock file and a whole-file replace, so a save is never torn
// and a changed value of another program is not lost unless this run changed it too.
class RegFile {
public:
    explicit RegFile(QString path) : m_path(std::move(path)) { read(); }

    QVariant value(const QString& key) const { return m_values.value(key); }
    void setValue(const QString& key, const QVariant& value) {
        // Writing what is stored already changes nothing, so a save after it writes nothing.
        const auto stored = m_values.constFind(key);
        if (stored != m_values.constEnd() && stored->typeId() == value.typeId() && *stored == value)
            return;
        m_values.insert(key, value);
        m_changed.insert(key, value);
    }
    bool hasChanges() const { return !m_changed.isEmpty(); }
    // A value the file holds but its reader cannot use: the line is damaged.
    void reportDamaged(const QString& key) {
        if (m_read.contains(key) && !m_changed.contains(key))
            keepDamagedFile();
    }

    bool save(QString& why);

private:
    // Reads the file into m_values; a file with damaged lines is kept in a copy first.
    void read();
    // Keeps the file as read in a copy and tells the user, once a reading.
    void keepDamagedFile();
    bool changedOnDisk() const {
        const QFileInfo info(m_path);
        return info.exists() != m_seenExists ||
               (info.exists() && (info.size() != m_seenSize || info.lastModified() != m_seenTime));
    }
    void noteSeen() {
        const QFileInfo info(m_path);
        m_seenExists = info.exists();
        m_seenSize = info.size();
        m_seenTime = info.lastModified();
    }

    QString m_path;
    QByteArray m_bytes; // the file as read
    ValueMap m_read;    // its values
    bool m_damageTold = false;
    ValueMap m_values;
    ValueMap m_changed;
    // Set while the file on disk must not be replaced: it could not be read, or its
    // damaged lines could not be kept in a copy.
    QString m_keepReason;
    bool m_seenExists = false;
    qint64 m_seenSize = -1;
    QDateTime m_seenTime;
};

void RegFile::read() {
    m_keepReason.clear();
    m_bytes.clear();
    m_read.clear();
    m_damageTold = false;
    noteSeen();
    const QFileInfo info(m_path);
    if (!info.exists()) {
        m_values = m_changed;
        return;
    }
    QFile file(m_path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        m_keepReason = info.isFile() ? file.errorString() : loadString(strid::StoreNotAFile);
        m_values = m_changed;
        return;
    }
    m_bytes = file.readAll();
    const bool whole = parse(m_bytes, m_read);
    if (!whole)
        keepDamagedFile();
    m_values = m_read;
    for (auto it = m_changed.constBegin(); it != m_changed.constEnd(); ++it)
        m_values.insert(it.key(), it.value());
}

void RegFile::keepDamagedFile() {
    if (m_damageTold)
        return;
    m_damageTold = true;
    const QString copy = keepDamagedCopy(m_path, m_bytes, m_keepReason);
    messageBox(nullptr,
               copy.isEmpty() ? loadString(strid::RegistryDamagedKept).arg(m_path, m_keepReason)
                              : loadString(strid::RegistryDamaged).arg(m_path, copy),
               mb::Ok | mb::IconExclamation);
}

bool RegFile::save(QString& why) {
    // Nothing to write: no lock, no replaced file, no wait for the disk. A data root without
    // the file yet still gets it.
    if (m_changed.isEmpty() && m_seenExists)
        return true;
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!makePrivateFolder(folder)) {
        why = whyCannotCreate(QDir(folder).filePath(QStringLiteral("x")));
        return false;
    }
    // A lock that another process keeps (or that names a live process) holds a save up
    // for a second at most; then the save fails and says so.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(1000)) {
        why = lock.error() == QLockFile::LockFailedError
                  ? loadString(strid::RegistryLocked).arg(lock.fileName())
                  : whyCannotCreate(lock.fileName());
        if (why.isEmpty())
            why = loadString(strid::RegistryLocked).arg(lock.fileName());
        return false;
    }
    if (changedOnDisk())
        read();
    if (!m_keepReason.isEmpty()) {
        why = m_keepReason;
        return false;
    }
    const QByteArray bytes = format(m_values);
    if (!writeFileReplacing(m_path, bytes, why))
        return false;
    m_changed.clear();
    m_bytes = bytes;
    m_read = m_values;
    m_damageTold = false;
    noteSeen();
    return true;
}

std::unique_ptr<RegFile> regFile;
bool failureReported = false;

RegFile& store() {
    if (!regFile)
        regFile = std::make_unique<RegFile>(Registry::filePath());
    return *regFile;
}

QString key(const QString& section, const QString& name) {
    return section + QLatin1Char('/') + name;
}

// The value of a key as the reader's type; a value of the other type is a damaged line.
QVariant typedValue(const QString& section, const QString& name, QMetaType::Type type) {
    const QVariant value = store().value(key(section, name));
    if (value.isValid() && value.typeId() != type)
        store().reportDamaged(key(section, name));
    return value.typeId() == type ? value : QVariant();
}

} // namespace

void Registry::setCompanyKey(const QString& company) {
    reopen();
    companyKey = company;
}

void Registry::setProfileName(const QString& profile) {
    reopen();
    profileName = profile;
}

QString Registry::filePath() {
    return DataRoot::path() + QLatin1Char('/') + companyKey + QLatin1Char('/') + profileName +
           QLatin1String(".reg");
}

int Registry::readInt(const QString& section, const QString& name, int defaultValue) {
    const QVariant value = typedValue(section, name, QMetaType::Int);
    return value.isValid() ? value.toInt() : defaultValue;
}

QString Registry::readString(const QString& section, const QString& name,
                             const QString& defaultValue) {
    const QVariant value = typedValue(section, name, QMetaType::QString);
    return value.isValid() ? value.toString() : defaultValue;
}

void Registry::reportDamaged(const QString& section, const QString& name) {
    store().reportDamaged(key(section, name));
}

void Registry::writeInt(const QString& section, const QString& name, int value) {
    store().setValue(key(section, name), QVariant(value));
}

void Registry::writeString(const QString& section, const QString& name, const QString& value) {
    store().setValue(key(section, name), QVariant(value));
}

bool Registry::flush() {
    QString why;
    if (store().save(why)) {
        failureReported = false;
        return true;
    }
    // Once, as the store reports a failed write; quiet again until a save succeeds.
    if (!failureReported)
        messageBox(nullptr, loadString(strid::RegistrySaveFailed).arg(filePath(), why),
                   mb::Ok | mb::IconExclamation);
    failureReported = true;
    return false;
}

void Registry::reopen() {
    if (regFile && regFile->hasChanges())
        flush();
    regFile.reset();
}

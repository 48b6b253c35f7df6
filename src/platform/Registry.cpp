#include "platform/Registry.h"

#include "platform/DataRoot.h"

#include <QIODevice>
#include <QSettings>
#include <memory>

namespace {

QString companyKey = QStringLiteral("Quillfen");
QString profileName = QStringLiteral("Roamwise");
std::unique_ptr<QSettings> settings;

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

bool readRegFile(QIODevice& device, QSettings::SettingsMap& map) {
    QString group;
    const QString content = QString::fromUtf8(device.readAll());
    for (const QString& rawLine : content.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2);
            group.replace(QLatin1Char('\\'), QLatin1Char('/'));
            continue;
        }
        qsizetype pos = 0;
        QString name;
        if (!unquote(line, pos, name) || pos >= line.size() || line[pos] != QLatin1Char('='))
            continue; // not a value line: header, comment or damage
        ++pos;
        const QString key = group.isEmpty() ? name : group + QLatin1Char('/') + name;
        if (line.mid(pos).startsWith(QLatin1String("dword:"))) {
            bool ok = false;
            const uint value = line.mid(pos + 6).toUInt(&ok, 16);
            if (ok)
                map.insert(key, QVariant(static_cast<int>(value)));
        } else {
            QString text;
            if (unquote(line, pos, text))
                map.insert(key, QVariant(text));
        }
    }
    return true;
}

bool writeRegFile(QIODevice& device, const QSettings::SettingsMap& map) {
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
    return device.write(out.toUtf8()) >= 0;
}

QSettings& store() {
    if (!settings) {
        static const QSettings::Format format =
            QSettings::registerFormat(QStringLiteral("reg"), readRegFile, writeRegFile);
        settings = std::make_unique<QSettings>(Registry::filePath(), format);
    }
    return *settings;
}

QString key(const QString& section, const QString& name) {
    return section + QLatin1Char('/') + name;
}

} // namespace

void Registry::setCompanyKey(const QString& company) {
    companyKey = company;
    reopen();
}

void Registry::setProfileName(const QString& profile) {
    profileName = profile;
    reopen();
}

QString Registry::filePath() {
    return DataRoot::path() + QLatin1Char('/') + companyKey + QLatin1Char('/') + profileName +
           QLatin1String(".reg");
}

int Registry::readInt(const QString& section, const QString& name, int defaultValue) {
    const QVariant value = store().value(key(section, name));
    return value.typeId() == QMetaType::Int ? value.toInt() : defaultValue;
}

QString Registry::readString(const QString& section, const QString& name,
                             const QString& defaultValue) {
    const QVariant value = store().value(key(section, name));
    return value.typeId() == QMetaType::QString ? value.toString() : defaultValue;
}

void Registry::writeInt(const QString& section, const QString& name, int value) {
    store().setValue(key(section, name), QVariant(value));
}

void Registry::writeString(const QString& section, const QString& name, const QString& value) {
    store().setValue(key(section, name), QVariant(value));
}

void Registry::flush() {
    store().sync();
}

void Registry::reopen() {
    if (settings)
        settings->sync();
    settings.reset();
}

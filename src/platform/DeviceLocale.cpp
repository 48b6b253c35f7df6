#include "platform/DeviceLocale.h"

#include <optional>

namespace {

std::optional<LocaleTexts> pinned;

// Qt's pictures follow CLDR; the date lines expect the device's picture conventions, where
// a numeric day or month inside a long date is written quoted ('d', 'M') and short dates
// carry no month names. Text already in quotes is left alone.
QString devicePicture(const QString& picture, bool longDate) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            continue;
        }
        qsizetype run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        const QString token = picture.mid(i, run);
        i += run - 1;
        if (quoted || (c != u'd' && c != u'M'))
            out += token;
        else if (longDate && run == 1)
            out += u'\'' + token + u'\'';
        else if (!longDate && c == u'M' && run > 2)
            out += QStringLiteral("MM");
        else if (longDate && c == u'M' && run == 3)
            out += QStringLiteral("MMMM"); // the device's long dates name months in full
        else
            out += token;
    }
    return out;
}

} // namespace

LocaleTexts DeviceLocale::textsOf(const QLocale& locale) {
    LocaleTexts t;
    for (int w = 0; w < 7; ++w) {
        const int qtDay = w == 0 ? 7 : w; // Qt counts Monday = 1 ... Sunday = 7
        t.dayNames[w] = locale.dayName(qtDay, QLocale::LongFormat);
        t.shortDayNames[w] = locale.dayName(qtDay, QLocale::ShortFormat);
    }
    for (int m = 0; m < 12; ++m)
        t.monthNames[m] = locale.monthName(m + 1, QLocale::LongFormat);
    t.shortDatePicture = devicePicture(locale.dateFormat(QLocale::ShortFormat), false);
    t.longDatePicture = devicePicture(locale.dateFormat(QLocale::LongFormat), true);
    // "h" is the hour of a 12-hour clock in the locale's time picture, "H" of a 24-hour one;
    // quoted text is literal ("HH 'h' mm").
    const QStringList parts = locale.timeFormat(QLocale::ShortFormat).split(u'\'');
    bool twelveHour = false;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        twelveHour = twelveHour || parts[i].contains(u'h');
    t.timeFormat = twelveHour ? QStringLiteral("0") : QStringLiteral("1");
    return t;
}

LocaleTexts DeviceLocale::texts() {
    return pinned ? *pinned : textsOf(QLocale::system());
}

void DeviceLocale::pin(const QLocale& locale) {
    pinned = textsOf(locale);
}

void DeviceLocale::pin(const LocaleTexts& texts) {
    pinned = texts;
}

void DeviceLocale::unpin() {
    pinned.reset();
}

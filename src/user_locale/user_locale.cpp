#include "user_locale/user_locale.h"

#include <QDateTime>
#include <QLocale>
#include <cctype>
#include <cstdlib>
#include <ctime>

#include "encoding/cp1251.h"
#include "form/date_time.h"

namespace kvorn {

namespace {

// Qt gives the C locale's own formats exactly when the locale of dates and times is C or
// POSIX: no user's locale has them.
bool HasTheCLocalesFormats(const QLocale& locale) {
    const QLocale c = QLocale::c();
    return locale.dateFormat(QLocale::ShortFormat) == c.dateFormat(QLocale::ShortFormat) &&
           locale.timeFormat(QLocale::LongFormat) == c.timeFormat(QLocale::LongFormat);
}

std::tm BrokenDown(const QDateTime& when) {
    const QDate date = when.date();
    const QTime time = when.time();
    std::tm t{};
    t.tm_year = date.year() - 1900;
    t.tm_mon = date.month() - 1;
    t.tm_mday = date.day();
    t.tm_hour = time.hour();
    t.tm_min = time.minute();
    t.tm_sec = time.second();
    return t;
}

// Some locales' data part the time from "AM" or the units by a no-break or narrow blank;
// in the program's text every blank is the blank.
std::string ToCp1251WithPlainBlanks(QString text) {
    for (QChar& c : text) {
        if (c.category() == QChar::Separator_Space) c = QLatin1Char(' ');
    }
    return ToCp1251(text);
}

bool IsPartingTheZone(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('(') ||
           c == QLatin1Char('[') || c.category() == QChar::Separator_Space;
}

}  // namespace

QString WithoutTimeZone(const QString& format) {
    QString out;
    out.reserve(format.size());
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            // Quoted text, up to the closing quote ("''" inside is one quote), stays whole.
            const qsizetype start = i++;
            while (i < format.size() && format[i] != QLatin1Char('\'')) ++i;
            if (i < format.size()) ++i;
            out += format.mid(start, i - start);
            continue;
        }
        if (c != QLatin1Char('t')) {
            out += c;
            ++i;
            continue;
        }
        while (i < format.size() && format[i] == QLatin1Char('t')) ++i;
        // What parted the zone from the time before it goes with it, and so do its brackets.
        while (!out.isEmpty() && IsPartingTheZone(out.back())) out.chop(1);
        while (i < format.size() &&
               (format[i] == QLatin1Char(')') || format[i] == QLatin1Char(']'))) {
            ++i;
        }
        // A zone in front: the blank that parted it from the time goes too.
        if (out.isEmpty()) {
            while (i < format.size() && IsPartingTheZone(format[i])) ++i;
        }
    }
    return out;
}

std::string LocaleDateTimeText(const QLocale& locale, const QDateTime& when) {
    if (HasTheCLocalesFormats(locale)) return DateTimeText(BrokenDown(when));
    const QTime time = when.time();
    QString text = locale.toString(when.date(), QLocale::ShortFormat);
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
        text += QLatin1Char(' ');
        text += locale.toString(time, WithoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
    }
    return ToCp1251WithPlainBlanks(text);
}

char LocaleDecimalSeparator(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (point.size() == 1) {
        const std::string byte = ToCp1251(point);
        // A separator outside code page 1251 cannot be typed into the fields as such.
        if (byte.size() == 1 && byte != "?") return byte[0];
    }
    return '.';
}

char LocaleGroupSeparator(const QLocale& locale) {
    const QString group = locale.groupSeparator();
    if (group.size() != 1) return 0;
    const std::string byte = ToCp1251WithPlainBlanks(group);
    return byte.size() == 1 && byte != "?" ? byte[0] : 0;
}

std::string UserNowText() {
    return LocaleDateTimeText(QLocale::system(), QDateTime::currentDateTime());
}

char UserDecimalSeparator() { return LocaleDecimalSeparator(QLocale::system()); }
char UserGroupSeparator() { return LocaleGroupSeparator(QLocale::system()); }

bool IsUtf8LocaleName(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view charset = name.substr(dot + 1);
    charset = charset.substr(0, charset.find('@'));
    std::string plain;
    for (char c : charset) {
        if (c != '-') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return plain == "utf8";
}

bool UserLocaleIsUtf8() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return IsUtf8LocaleName(value);
    }
    return false;
}

}  // namespace kvorn

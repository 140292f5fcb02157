/*
 * Checks how dates, times and number separators come out for a given locale, as text or single
 * bytes in code page 1251. LocaleDateTimeText is run with a fixed date in many locales, and
 * WithoutTimeZone is tried directly on format strings. The separator functions must return one
 * byte, so a locale whose character has none gets a fallback. The expected texts follow the locale
 * data of Qt.
 */
#include "user_locale/user_locale.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <string>

#include "encoding/literal.h"

namespace kvorn {
namespace {

struct DateTimeCase {
    const char* name;
    const char* locale;
    QTime time;
    std::string expected;  // CP1251
};

// Shows a failing case by its name, since the expected text may hold bytes that are not valid
// UTF-8.
void PrintTo(const DateTimeCase& c, std::ostream* os) { *os << c.name; }

class DateTimeInLocale : public ::testing::TestWithParam<DateTimeCase> {};

TEST_P(DateTimeInLocale, ShortDateBlankAndLongTimeWithoutTheZone) {
    const DateTimeCase& c = GetParam();
    // Day and month have one digit each, so the result shows whether a locale pads them: 05.03.26
    // in German, 3/5/26 in American English.
    const QDateTime when(QDate(2026, 3, 5), c.time);
    EXPECT_EQ(LocaleDateTimeText(QLocale(QString::fromLatin1(c.locale)), when), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeInLocale,
    ::testing::Values(
        // The C locale keeps the program's own form, hour without a leading zero.
        DateTimeCase{"CLocale", "C", QTime(9, 7, 5), "05.03.2026 9:07:05"},
        DateTimeCase{"PosixLocale", "POSIX", QTime(14, 7, 9), "05.03.2026 14:07:09"},
        DateTimeCase{"CLocaleAtMidnight", "C", QTime(0, 0, 0), "05.03.2026"},
        DateTimeCase{"CLocaleOneSecondPastMidnight", "C", QTime(0, 0, 1), "05.03.2026 0:00:01"},
        DateTimeCase{"German", "de_DE", QTime(9, 7, 5), "05.03.26 09:07:05"},
        DateTimeCase{"GermanAtMidnight", "de_DE", QTime(0, 0, 0), "05.03.26"},
        DateTimeCase{"Russian", "ru_RU", QTime(14, 7, 9), "05.03.2026 14:07:09"},
        DateTimeCase{"AmericanWithAmPm", "en_US", QTime(14, 7, 9), "3/5/26 2:07:09 PM"},
        DateTimeCase{"AmericanJustAfterMidnight", "en_US", QTime(0, 0, 1), "3/5/26 12:00:01 AM"},
        // Cyrillic text of the formats is kept in the code page.
        DateTimeCase{"BulgarianWithQuotedUnits", "bg_BG", QTime(14, 7, 9),
                     Cp1251("5.03.26 г. 14:07:09 ч.")},
        // The zone stands in front of the time here.
        DateTimeCase{"ChineseZoneFirst", "zh_CN", QTime(14, 7, 9), "2026/3/5 14:07:09"},
        // Milliseconds do not count: midnight is to the second.
        DateTimeCase{"MillisecondsPastMidnight", "de_DE", QTime(0, 0, 0, 500), "05.03.26"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WithoutTimeZone, LeavesOutTheZoneWithWhatPartsItFromTheTime) {
    // The zone goes together with its brackets, or with the comma or blank next to it. Between two
    // fields one blank must stay, so "HH t mm" becomes "HH mm". A run such as tttt is removed as
    // one zone, while a point after quoted text is kept.
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"H:mm:ss (t)", "H:mm:ss"},
        {"APh:mm:ss [t]", "APh:mm:ss"},
        {"HH:mm:ss, t", "HH:mm:ss"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"H:mm:ss 'ч'. t", "H:mm:ss 'ч'."},
        {"'Klock' H.mm:ss (t)", "'Klock' H.mm:ss"},
        {"H 'tt' mm tttt", "H 'tt' mm"},  // quoted text is no zone
        {"HH t mm", "HH mm"},
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& c : cases) {
        // The formats are UTF-8 in the source, and one holds a Cyrillic letter that a Latin-1
        // conversion would spoil.
        EXPECT_EQ(WithoutTimeZone(QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.format;
    }
}

TEST(LocaleDecimalSeparator, IsTheLocalesOneByteElseThePoint) {
    EXPECT_EQ(LocaleDecimalSeparator(QLocale::c()), '.');
    EXPECT_EQ(LocaleDecimalSeparator(QLocale(QStringLiteral("en_US"))), '.');
    EXPECT_EQ(LocaleDecimalSeparator(QLocale(QStringLiteral("de_DE"))), ',');
    EXPECT_EQ(LocaleDecimalSeparator(QLocale(QStringLiteral("ru_RU"))), ',');
    // The Arabic decimal separator has no byte in code page 1251.
    EXPECT_EQ(LocaleDecimalSeparator(QLocale(QStringLiteral("ar_EG"))), '.');
}

TEST(LocaleGroupSeparator, IsTheLocalesOneByteOrNone) {
    EXPECT_EQ(LocaleGroupSeparator(QLocale(QStringLiteral("en_US"))), ',');
    EXPECT_EQ(LocaleGroupSeparator(QLocale(QStringLiteral("de_DE"))), '.');
    // Russian groups with a no-break blank, which is the blank here.
    EXPECT_EQ(LocaleGroupSeparator(QLocale(QStringLiteral("ru_RU"))), ' ');
    // Zero means no grouping character. The decimal separator falls back to the point instead,
    // since a number with decimals needs some separator.
    EXPECT_EQ(LocaleGroupSeparator(QLocale(QStringLiteral("ar_EG"))), 0);
}

TEST(IsUtf8LocaleName, TheCharacterSetAfterThePointNamesUtf8) {
    // Neither letter case nor the hyphen matters, and a modifier after the at sign is left out of
    // the comparison.
    for (const char* name : {"de_DE.UTF-8", "C.UTF-8", "C.utf8", "ru_RU.utf-8@euro"}) {
        EXPECT_TRUE(IsUtf8LocaleName(name)) << name;
    }
    // "UTF-8" alone has no point, so it names no character set. In the last name utf8 is only the
    // modifier, and the character set is ISO-8859-1.
    for (const char* name : {"", "C", "POSIX", "ru_RU", "ru_RU.CP1251", "ru_RU.KOI8-R", "UTF-8",
                             "en_US.ISO-8859-1@utf8"}) {
        EXPECT_FALSE(IsUtf8LocaleName(name)) << name;
    }
}

}  // namespace
}  // namespace kvorn

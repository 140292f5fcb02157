#pragma once
#include <QString>
#include <string>
#include <string_view>

class QDateTime;
class QLocale;

// The user's locale from Qt's locale data: the date-and-time text and the decimal separator
// of the starting values. The window and kvorn-calc both take them from here, so that a
// variant saved in the one reads the same in the other.
namespace kvorn {

// The date-and-time text of `when` (see form/date_time.h) in `locale`'s formats: its short
// date, a blank and its long time without the time zone; the date alone at exactly midnight
// (to the second). The C locale has no formats of a user's: it keeps the program's own form
// "dd.mm.yyyy h:mm:ss". CP1251: blanks of every kind become the blank, other characters
// outside the code page "?".
std::string LocaleDateTimeText(const QLocale& locale, const QDateTime& when);

// `locale`'s decimal separator as one CP1251 byte; "." when the code page has no such byte.
char LocaleDecimalSeparator(const QLocale& locale);
// `locale`'s thousands separator as one CP1251 byte (a blank of any kind is the blank); 0
// when it is not one character of the code page.
char LocaleGroupSeparator(const QLocale& locale);

// A time format with its time-zone field ("t", with its brackets and the blank or comma that
// part it from the rest) left out: "h:mm:ss AP t" gives "h:mm:ss AP", "t HH:mm:ss" gives
// "HH:mm:ss". Quoted text stays as it is.
QString WithoutTimeZone(const QString& timeFormat);

// The same for the user's locale (QLocale::system()) and the current local time.
std::string UserNowText();
char UserDecimalSeparator();
char UserGroupSeparator();

// Whether a locale name ("de_DE.UTF-8", "C.utf8", "ru_RU.CP1251@euro") names UTF-8 as its
// character set.
bool IsUtf8LocaleName(std::string_view name);
// Whether the user's terminal shows UTF-8: the locale of characters (LC_ALL, else LC_CTYPE,
// else LANG) names UTF-8. Qt's locale data has no character sets; the variables are read
// as the C library reads them, with no need for the locale to be installed.
bool UserLocaleIsUtf8();

}  // namespace kvorn

#pragma once
#include <QString>
#include <string>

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

// A time format with its time-zone field ("t", with its brackets and the blank or comma that
// part it from the rest) left out: "h:mm:ss AP t" gives "h:mm:ss AP", "t HH:mm:ss" gives
// "HH:mm:ss". Quoted text stays as it is.
QString WithoutTimeZone(const QString& timeFormat);

// The same for the user's locale (QLocale::system()) and the current local time.
std::string UserNowText();
char UserDecimalSeparator();

}  // namespace kvorn

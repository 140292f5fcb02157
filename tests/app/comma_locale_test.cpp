// The window and kvorn-calc under LANG=de_DE.UTF-8 (see CMakeLists.txt): both take the decimal
// separator of the starting values and the date format from the same locale data, so a
// variant the window saved with "1000,5" is recalculated by kvorn-calc to the same table.
#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "calculator_process.h"
#include "encoding/cp1251.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

using Lines = std::vector<std::string>;

// A date line in the German short date and long time: "Date : 05.03.26 14:07:09". Windows has
// a German short date of its own, with the century ("5.3.2026" or "05.03.2026").
bool IsGermanDateLine(const std::string& line) {
#ifdef _WIN32
    static const QRegularExpression german(
        QStringLiteral(R"(^Date : \d\d?\.\d\d?\.\d\d\d\d( \d\d?:\d\d:\d\d)?$)"));
#else
    static const QRegularExpression german(
        QStringLiteral(R"(^Date : \d\d\.\d\d\.\d\d( \d\d:\d\d:\d\d)?$)"));
#endif
    return german.match(QString::fromStdString(line)).hasMatch();
}

Lines SplitLines(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

class CommaLocale : public WindowTest {};

TEST_F(CommaLocale, WindowAndCalculatorGiveTheSameTable) {
    ASSERT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
    MainForm& f = Form();
    f.EditSize().SetText("1000,5");
    f.EditRes().SetText("10");
    f.EditPop().SetText("1000,25");
    f.EditCOL().SetText("0");
    f.EditIND().SetText("0,5");
    f.EditCAP().SetText("0");
    // The script keeps its point whatever the locale: the comma line is marked.
    f.Memo2().SetLines({"ON 3 COL = 2.5", "ON 4 CAP = 1,5"});
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ASSERT_TRUE(closer_.Messages.empty()) << closer_.Messages.front().toStdString();

    const Lines shown = f.Memo1().Lines();
    ASSERT_GT(shown.size(), 12u);
    EXPECT_TRUE(IsGermanDateLine(shown[0])) << shown[0];
    EXPECT_EQ(shown[3], "Size=   1000,5  Res= 10");
    EXPECT_EQ(shown[9].substr(0, 28), "   0 1000.25    0.00  250.44");
    EXPECT_EQ(f.Memo2().Line(1), ";ON 4 CAP = 1,5 -> Error. Number(Value of Cargo) expected");

    const Outcome calc = RunCalculatorProgram("", "--utf8 " + ShellQuoted(home_.Dir()));
    EXPECT_EQ(calc.exitCode, 0) << calc.err;
    const Lines printed = SplitLines(calc.out);
    ASSERT_EQ(printed.size(), shown.size()) << calc.out;
    EXPECT_TRUE(IsGermanDateLine(printed[0])) << printed[0];
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_EQ(printed[i], FromCp1251(shown[i]).toStdString()) << "line " << i;
    }
}

#ifndef _WIN32
// The window saves the starting values as typed, with the comma; kvorn-calc in a locale of
// the point reads that variant all the same, plainly and in its summary.
TEST_F(CommaLocale, VariantSavedWithTheCommaReadsInAPointLocale) {
    MainForm& f = Form();
    f.EditSize().SetText("1000");
    f.EditRes().SetText("78,60");
    f.EditPop().SetText("900,5");
    f.EditCOL().SetText("2,25");
    f.EditIND().SetText("0");
    f.EditCAP().SetText("0");
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ASSERT_TRUE(closer_.Messages.empty()) << closer_.Messages.front().toStdString();
    const Lines shown = f.Memo1().Lines();
    ASSERT_GT(shown.size(), 12u);

    const std::string pointLocale = "LC_ALL=C.UTF-8 LANG=C.UTF-8 ";
    const Outcome calc = RunCalculatorProgram(pointLocale, "--utf8 " + ShellQuoted(home_.Dir()));
    EXPECT_EQ(calc.exitCode, 0) << calc.err;
    const Lines printed = SplitLines(calc.out);
    ASSERT_EQ(printed.size(), shown.size()) << calc.out;
    // The heading shows the values as the variant holds them; the rows are the window's.
    for (std::size_t i = 4; i < shown.size(); ++i) {
        EXPECT_EQ(printed[i], FromCp1251(shown[i]).toStdString()) << "line " << i;
    }

    const Outcome summary =
        RunCalculatorProgram(pointLocale, "--utf8 --summary " + ShellQuoted(home_.Dir()));
    EXPECT_EQ(summary.exitCode, 0) << summary.err;
    EXPECT_EQ(summary.err, "");
}
#endif

// German groups thousands with the point: "1.000" is a thousand written as the locale writes
// it, which the starting values do not take, and it must not become 1.
TEST_F(CommaLocale, PointThatGroupsThousandsIsRefused) {
    ASSERT_EQ(QLocale::system().groupSeparator(), QStringLiteral("."));
    const Lines before = Form().Memo1().Lines();
    Form().EditSize().SetText("1.000");
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0], QStringLiteral("'1.000' is not a valid floating point value"));
    EXPECT_EQ(Form().Memo1().Lines(), before);
}

}  // namespace
}  // namespace kvorn::test

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "simulation/report.h"
#include "temp_dir.h"
#include "test_session.h"
#include "window_fixture.h"

// The window as a Russian player meets it: an X display and a locale whose decimal separator
// is a comma, read by the window's platform layer.
namespace kvorn::test {
namespace {

using Lines = std::vector<std::string>;

// Guards the setting itself: without it, the tests below would prove nothing.
TEST(CommaLocaleDisplay, IsAnXDisplayInARussianLocale) {
    EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    EXPECT_EQ(QLocale::system().name(), QStringLiteral("ru_RU"));
    EXPECT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
}

struct StartingValues {
    const char* size;
    const char* res;
    const char* pop;
    const char* col;
    const char* ind;
    const char* cap;
};

// The same values, with a point and with a comma.
const StartingValues WithPoint = {"2000.5", "1.25", "150.5", "0.5", "10.5", "0"};
const StartingValues WithComma = {"2000,5", "1,25", "150,5", "0,5", "10,5", "0"};

// The heading without its first line (the time of the run), the values as typed.
Lines Heading(const Lines& table) {
    const auto rows = std::find_if(table.begin(), table.end(), [](const std::string& line) {
        return line.rfind("====+", 0) == 0;
    });
    return table.empty() ? table : Lines(table.begin() + 1, rows);
}

// The rows, below the heading.
Lines Rows(const Lines& table) {
    const auto rows = std::find_if(table.begin(), table.end(), [](const std::string& line) {
        return line.rfind("====+", 0) == 0;
    });
    return Lines(rows, table.end());
}

Lines CommasAsPoints(Lines lines) {
    for (std::string& line : lines) std::replace(line.begin(), line.end(), ',', '.');
    return lines;
}

class CommaLocaleWindow : public WindowTest {
  protected:
    // Types the values into the fields key by key and clicks Calculate.
    void TypeAndCalculate(const StartingValues& v) {
        const std::pair<const char*, const char*> fields[] = {
            {"EditSize", v.size}, {"EditRes", v.res}, {"EditPop", v.pop},
            {"EditCOL", v.col},   {"EditIND", v.ind}, {"EditCAP", v.cap}};
        for (const auto& [name, text] : fields) {
            QLineEdit* edit = Find<QLineEdit>(name);
            ASSERT_NE(edit, nullptr);
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(text));
        }
        QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    }
};

TEST_F(CommaLocaleWindow, ValuesTypedWithACommaGiveTheTableOfThePoint) {
    TestSession reference;
    TempDir referenceHome;
    reference.session.State.HomeDir = referenceHome.Dir();
    reference.platform.FixedDecimalSeparator = '.';
    MainForm& r = reference.form;
    // The window's own game, script and switches, the values with a point.
    r.Edit2().SetText(Form().Edit2().Text());
    r.EditNameP().SetText(Form().EditNameP().Text());
    r.SETurn().SetValue(Form().SETurn().Value());
    r.SEVar().SetValue(Form().SEVar().Value());
    r.SEPlanet().SetValue(Form().SEPlanet().Value());
    r.CheckBox1().SetChecked(Form().CheckBox1().Checked());
    r.Memo2().SetLines(Form().Memo2().Lines());
    r.EditSize().SetText(WithPoint.size);
    r.EditRes().SetText(WithPoint.res);
    r.EditPop().SetText(WithPoint.pop);
    r.EditCOL().SetText(WithPoint.col);
    r.EditIND().SetText(WithPoint.ind);
    r.EditCAP().SetText(WithPoint.cap);
    SpeedButton1Click(reference.session);

    TypeAndCalculate(WithComma);

    EXPECT_TRUE(closer_.Messages.empty()) << closer_.Messages.front().toStdString();
    const Lines shown = Form().Memo1().Lines();
    ASSERT_GT(Rows(shown).size(), 10u);
    // The date as the Russian locale writes it, the year with four digits.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral(R"(^Date : \d\d\.\d\d\.\d{4}( \d\d?:\d\d:\d\d)?$)"))
            .match(QString::fromStdString(shown[0]))
            .hasMatch())
        << shown[0];
    EXPECT_EQ(Rows(shown), Rows(r.Memo1().Lines()));
    // The heading repeats the values as they were typed.
    EXPECT_EQ(CommasAsPoints(Heading(shown)), Heading(r.Memo1().Lines()));
    EXPECT_NE(Heading(shown), Heading(r.Memo1().Lines()));
}

// Where the comma is the separator, a point is not: the conversion message names the value
// and the table stays as it was.
TEST_F(CommaLocaleWindow, ValueTypedWithAPointIsRefused) {
    const Lines before = Form().Memo1().Lines();
    TypeAndCalculate(WithPoint);

    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0], QStringLiteral("'2000.5' is not a valid floating point value"));
    EXPECT_EQ(Form().Memo1().Lines(), before);
}

}  // namespace
}  // namespace kvorn::test

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "test_session.h"
#include "variants/saved_calculation.h"
#include "variants/variant_store.h"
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

// The table without its first line, the time of the run.
Lines WithoutDate(const Lines& table) {
    return table.empty() ? table : Lines(table.begin() + 1, table.end());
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

    // A window in memory in a point locale with this window's game, script and switches and
    // the values `v`.
    void CopyInputs(TestSession& reference, const TempDir& home, const StartingValues& v) {
        reference.session.State.HomeDir = home.Dir();
        reference.platform.FixedDecimalSeparator = '.';
        MainForm& r = reference.form;
        r.Edit2().SetText(Form().Edit2().Text());
        r.EditNameP().SetText(Form().EditNameP().Text());
        r.SETurn().SetValue(Form().SETurn().Value());
        r.SEVar().SetValue(Form().SEVar().Value());
        r.SEPlanet().SetValue(Form().SEPlanet().Value());
        r.CheckBox1().SetChecked(Form().CheckBox1().Checked());
        r.Memo2().SetLines(Form().Memo2().Lines());
        r.EditSize().SetText(v.size);
        r.EditRes().SetText(v.res);
        r.EditPop().SetText(v.pop);
        r.EditCOL().SetText(v.col);
        r.EditIND().SetText(v.ind);
        r.EditCAP().SetText(v.cap);
    }
};

TEST_F(CommaLocaleWindow, ValuesTypedWithACommaGiveTheTableOfThePoint) {
    TestSession reference;
    TempDir referenceHome;
    CopyInputs(reference, referenceHome, WithPoint);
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
    EXPECT_EQ(Rows(shown), Rows(reference.form.Memo1().Lines()));
    // The heading repeats the values as they were typed.
    EXPECT_EQ(CommasAsPoints(Heading(shown)), Heading(reference.form.Memo1().Lines()));
    EXPECT_NE(Heading(shown), Heading(reference.form.Memo1().Lines()));
}

// The game client writes "1200.00" and so does a player whose locale has the point: Russian
// groups thousands with a blank, so a point there can only be the decimal point, and the
// table is the one of a point locale.
TEST_F(CommaLocaleWindow, ValueTypedWithAPointGivesTheTableOfThePoint) {
    TestSession reference;
    TempDir referenceHome;
    CopyInputs(reference, referenceHome, WithPoint);
    SpeedButton1Click(reference.session);

    TypeAndCalculate(WithPoint);

    EXPECT_TRUE(closer_.Messages.empty()) << closer_.Messages.front().toStdString();
    ASSERT_GT(Rows(Form().Memo1().Lines()).size(), 10u);
    EXPECT_EQ(WithoutDate(Form().Memo1().Lines()), WithoutDate(reference.form.Memo1().Lines()));
}

// The clipboard import fills the fields with the client's "1200.00"; F9 then calculates
// them as a point locale does.
TEST_F(CommaLocaleWindow, ImportedValuesCalculateAsInAPointLocale) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(
        "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE\r\n"
        "17\tЗаря\t1200.00\t820.50\t300.25\t4.75\tCAP\t12.50\t0.00\t3.20\t410.31\tVelmori\r\n"));
    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);
    ASSERT_TRUE(closer_.Messages.empty()) << closer_.Messages.front().toStdString();
    ASSERT_EQ(Find<QLineEdit>("EditSize")->text(), QStringLiteral("1200.00"));

    TestSession reference;
    TempDir referenceHome;
    CopyInputs(reference, referenceHome, {"1200.00", "4.75", "820.50", "3.20", "300.25", "12.50"});
    SpeedButton1Click(reference.session);

    QTest::keyClick(window_.get(), Qt::Key_F9);

    EXPECT_TRUE(closer_.Messages.empty()) << closer_.Messages.front().toStdString();
    ASSERT_GT(Rows(Form().Memo1().Lines()).size(), 10u);
    EXPECT_EQ(WithoutDate(Form().Memo1().Lines()), WithoutDate(reference.form.Memo1().Lines()));
}

// A variant saved where the point is the separator opens and calculates here as it did there.
TEST_F(CommaLocaleWindow, VariantSavedInAPointLocaleIsCalculatedAsThere) {
    TestSession saver;
    TempDir saverHome;
    TempDir variant;
    CopyInputs(saver, saverHome, WithPoint);
    SpeedButton1Click(saver.session);
    SaveVariant(saver.session, variant.Dir());

    OpenVariantDir(CurrentSession(), variant.Dir());
    ASSERT_EQ(Find<QLineEdit>("EditSize")->text(), QString::fromLatin1(WithPoint.size));
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);

    EXPECT_TRUE(closer_.Messages.empty()) << closer_.Messages.front().toStdString();
    ASSERT_GT(Rows(Form().Memo1().Lines()).size(), 10u);
    EXPECT_EQ(WithoutDate(Form().Memo1().Lines()), WithoutDate(saver.form.Memo1().Lines()));
}

// Other faults of a value stay errors: the conversion message names the value and the table
// stays as it was.
TEST_F(CommaLocaleWindow, ValueWithBothSeparatorsIsRefused) {
    const Lines before = Form().Memo1().Lines();
    StartingValues v = WithComma;
    v.size = "2.000,5";
    TypeAndCalculate(v);

    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0], QStringLiteral("'2.000,5' is not a valid floating point value"));
    EXPECT_EQ(Form().Memo1().Lines(), before);
}

}  // namespace
}  // namespace kvorn::test

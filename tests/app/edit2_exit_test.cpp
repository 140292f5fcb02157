#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <ostream>
#include <string>

#include "window_fixture.h"

namespace kvorn::test {
namespace {

// Replaces a field's text as the player does: focus, select everything, type.
void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

struct ExitCase {
    std::string name;
    const char* field;
    QString typed;
    QString afterTab;
};
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class Edit2ExitByTab : public WindowTest, public ::testing::WithParamInterface<ExitCase> {};

// Typing into a bound field and tabbing on normalises the fields as Edit2Exit says.
TEST_P(Edit2ExitByTab, NormalisesWhenTheFocusMovesOn) {
    auto* field = Find<QLineEdit>(GetParam().field);
    ASSERT_NE(field, nullptr);
    TypeInto(field, GetParam().typed);
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), GetParam().afterTab);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Edit2ExitByTab,
    ::testing::Values(ExitCase{"EmptiedPopBecomesZero", "EditPop", "", "0"},
                      ExitCase{"EmptiedGameBecomesEmptyGame", "Edit2", "", "EmptyGame"},
                      ExitCase{"EmptiedVariantBecomesZero", "SEVar", "", "0"},
                      ExitCase{"EmptiedTurnBecomesZero", "SETurn", "", "0"},
                      ExitCase{"EmptiedSizeBecomes1000", "EditSize", "", "1000"},
                      ExitCase{"EmptiedResBecomes10", "EditRes", "", "10"},
                      ExitCase{"BlanksAroundAreTrimmed", "EditSize", "  12  ", "12"},
                      ExitCase{"OnlyBlanksGetTheFallback", "EditCAP", "   ", "0"},
                      ExitCase{"TextThatIsNoNumberStays", "EditIND", "abc", "abc"},
                      ExitCase{"SpinTextIsNotRewritten", "SEPlanet", "007", "007"}),
    [](const auto& info) { return info.param.name; });

class Edit2ExitTest : public WindowTest {};

// Leaving EditNameP runs nothing; its blanks go when a bound field is left later.
TEST_F(Edit2ExitTest, LeavingTheNameRunsNothing) {
    auto* name = Find<QLineEdit>("EditNameP");
    auto* size = Find<QLineEdit>("EditSize");
    TypeInto(name, QStringLiteral("  Terra  "));
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), size);
    EXPECT_EQ(name->text(), QStringLiteral("  Terra  "));
    QTest::keyClick(size, Qt::Key_Tab);
    EXPECT_EQ(name->text(), QStringLiteral("Terra"));
}

// A tool button takes no focus, so pressing one leaves the field as it is; BitBtn1 takes
// the focus, so pressing it normalises first.
TEST_F(Edit2ExitTest, ToolButtonDoesNotRunItButFromClipboardDoes) {
    auto* pop = Find<QLineEdit>("EditPop");
    TypeInto(pop, QString());
    QTest::mouseClick(Find<QToolButton>("SpeedButton5"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), pop);
    EXPECT_EQ(pop->text(), QString());

    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(pop->text(), QStringLiteral("0"));
    // The import found an empty clipboard and said so.
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0], QString::fromUtf8("Нет данных в Clipboard"));
}

// The window losing activation to another window is no leaving of the field.
TEST_F(Edit2ExitTest, AnotherWindowTakingTheFocusDoesNotRunIt) {
    auto* pop = Find<QLineEdit>("EditPop");
    TypeInto(pop, QString());
    QLineEdit other;
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.setFocus();
    EXPECT_EQ(pop->text(), QString());

    window_->activateWindow();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    EXPECT_EQ(pop->text(), QString());
}

// F9 calculates with the focus where it is: the field is not normalised first.
TEST_F(Edit2ExitTest, F9KeepsTheFocus) {
    auto* size = Find<QLineEdit>("EditSize");
    TypeInto(size, QStringLiteral(" 500 "));
    QTest::keyClick(size, Qt::Key_F9);
    EXPECT_EQ(QApplication::focusWidget(), size);
    EXPECT_EQ(size->text(), QStringLiteral(" 500 "));
    EXPECT_TRUE(closer_.Messages.empty());
    EXPECT_GT(Form().Memo1().Count(), 10u);
}

}  // namespace
}  // namespace kvorn::test

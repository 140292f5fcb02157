/*
 * Shows two variants next to each other: one row per compared turn with both sides' values and
 * their differences, and below that the two scripts. The constructor builds the empty widgets
 * once, and each call of Show refills them for a new pair. Show gets its rows from SideBySide,
 * formats the differences through Delta and reads the scripts from disk through ScriptText. Table
 * and script text goes through FromCp1251 before it reaches a widget.
 */
#include "side_by_side_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/icons.h"
#include "encoding/cp1251.h"
#include "fonts.h"
#include "settings/text_file.h"
#include "palette_colours.h"
#include "ui_text.h"

namespace kvorn {

namespace {

// The order is relied on in two places: the header labels in Show are listed in this same
// sequence, and the loops that stop before FirstNote right-align everything ahead of the notes. A
// new numeric column therefore belongs before FirstNote, with its label at the matching position.
enum SideBySideColumn {
    TurnColumn,
    FirstPop,
    SecondPop,
    DeltaPop,
    FirstInd,
    SecondInd,
    DeltaInd,
    FirstCap,
    SecondCap,
    DeltaCap,
    FirstNote,
    SecondNote,
    ColumnCount
};


// Gives a difference with two decimals and an explicit plus: 1.5 becomes "+1.50", -0.3 becomes
// "-0.30", and 0.004 becomes "0.00" without a sign. No value gives an empty cell, which keeps
// "nothing to compare" apart from "no difference".
QString Delta(const std::optional<double>& delta) {
    if (!delta) return {};
    // No "-0.00" for values the tables show alike.
    const double value = std::abs(*delta) < 0.005 ? 0.0 : *delta;
    return (value > 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', 2);
}

// Any failure ends here as an empty text, so one unreadable script does not keep Show from filling
// the other side.
QString ScriptText(const std::filesystem::path& dir) {
    try {
        const std::vector<std::string> lines = ReadTextLines(dir / "COL_CAP.txt");
        QStringList text;
        for (const std::string& line : lines) text << FromCp1251(line);
        return text.join(QLatin1Char('\n'));
    } catch (...) {
        // The comparison's line of that variant tells why its files could not be read.
        return {};
    }
}

}  // namespace

// The window has no parent, so no other widget deletes it or keeps it in front; whoever creates it
// has to manage its lifetime.
SideBySideWindow::SideBySideWindow()
    : QWidget(nullptr, Qt::Window),
      heading_(new QLabel(this)),
      rows_(new QTreeWidget(this)),
      firstName_(new QLabel(this)),
      secondName_(new QLabel(this)),
      firstScript_(new QPlainTextEdit(this)),
      secondScript_(new QPlainTextEdit(this)) {
    setFont(WindowFont());
    setObjectName(QStringLiteral("SideBySideWindow"));
    setWindowTitle(QStringLiteral("Side by side"));
    setWindowIcon(ToolIcon(QStringLiteral("compare")));
    heading_->setObjectName(QStringLiteral("SideBySideHeading"));
    // Plain text keeps characters such as "<" in a variant's name from being taken for markup.
    heading_->setTextFormat(Qt::PlainText);
    rows_->setObjectName(QStringLiteral("SideBySideRows"));
    rows_->setColumnCount(ColumnCount);
    rows_->setRootIsDecorated(false);
    rows_->setUniformRowHeights(true);
    rows_->setAllColumnsShowFocus(true);
    // Columns follow their contents, so the user cannot drag them; the last one, the second note,
    // takes the width left over.
    rows_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    rows_->header()->setStretchLastSection(true);
    for (QPlainTextEdit* script : {firstScript_, secondScript_}) {
        script->setReadOnly(true);
        script->setLineWrapMode(QPlainTextEdit::NoWrap);
        script->setFont(FixedPitchFont(11));
    }
    firstScript_->setObjectName(QStringLiteral("FirstScript"));
    secondScript_->setObjectName(QStringLiteral("SecondScript"));
    rows_->setAccessibleName(Ui("Два варианта по ходам"));
    firstScript_->setAccessibleName(Ui("Команды первого варианта"));
    secondScript_->setAccessibleName(Ui("Команды второго варианта"));

    // Created without a parent: the vertical splitter takes this one over, and the window's layout
    // in turn takes over that splitter.
    auto* scripts = new QSplitter(Qt::Horizontal);
    scripts->setAccessibleName(Ui("Граница команд двух вариантов"));
    for (auto [name, script] :
         {std::pair{firstName_, firstScript_}, {secondName_, secondScript_}}) {
        auto* side = new QWidget;
        auto* column = new QVBoxLayout(side);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        name->setTextFormat(Qt::PlainText);
        column->addWidget(name);
        column->addWidget(script, 1);
        scripts->addWidget(side);
    }
    auto* parts = new QSplitter(Qt::Vertical);
    parts->setAccessibleName(Ui("Граница таблицы и команд"));
    parts->addWidget(rows_);
    parts->addWidget(scripts);
    parts->setStretchFactor(0, 3);
    parts->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(heading_);
    layout->addWidget(parts, 1);
    resize(900, 560);
}

// Replaces everything from the previous pair, but does not make the window visible. The tables are
// those passed in, while the scripts are read from their directories during the call.
void SideBySideWindow::Show(const Side& first, const Side& second) {
    compared_ = SideBySide(first.Table, second.Table);
    const QString a = first.Name;
    const QString b = second.Name;
    const QString delta = QStringLiteral("Δ ");
    rows_->setHeaderLabels(
        {QStringLiteral("Turn"), QStringLiteral("Pop ") + a, QStringLiteral("Pop ") + b,
         delta + QStringLiteral("Pop"), QStringLiteral("IND ") + a, QStringLiteral("IND ") + b,
         delta + QStringLiteral("IND"), QStringLiteral("CAP ") + a, QStringLiteral("CAP ") + b,
         delta + QStringLiteral("CAP"), QStringLiteral("Note ") + a, QStringLiteral("Note ") + b});
    for (int column = TurnColumn; column < FirstNote; ++column) {
        rows_->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    rows_->clear();
    QTreeWidgetItem* parting = nullptr;
    for (const SideBySideRow& row : compared_.Rows) {
        auto* item = new QTreeWidgetItem(rows_);
        item->setText(TurnColumn, QString::number(row.Turn, 'f', 0));
        auto cells = [item](const std::optional<ResultRow>& side, int pop, int ind, int cap,
                            int note) {
            // A turn that only one table has leaves the other side's cells blank.
            if (!side) return;
            item->setText(pop, FromCp1251(side->Pop.Text));
            item->setText(ind, FromCp1251(side->Ind.Text));
            item->setText(cap, FromCp1251(side->Cap.Text));
            item->setText(note, FromCp1251(side->Note));
        };
        cells(row.First, FirstPop, FirstInd, FirstCap, FirstNote);
        cells(row.Second, SecondPop, SecondInd, SecondCap, SecondNote);
        item->setText(DeltaPop, Delta(row.DeltaPop));
        item->setText(DeltaInd, Delta(row.DeltaInd));
        item->setText(DeltaCap, Delta(row.DeltaCap));
        for (int column = TurnColumn; column < FirstNote; ++column) {
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
        // Every differing row is tinted, while bold marks only the turn where the tables first
        // part.
        if (row.Differs) {
            for (int column = 0; column < ColumnCount; ++column) {
                item->setBackground(column, PartedRowBackground(palette()));
            }
        }
        if (compared_.FirstParting && row.Turn == *compared_.FirstParting) {
            parting = item;
            QFont bold = item->font(0);
            bold.setBold(true);
            for (int column = 0; column < ColumnCount; ++column) item->setFont(column, bold);
        }
    }
    heading_->setText(compared_.FirstParting
                          ? a + QStringLiteral(" / ") + b + Ui(": расходятся с хода ") +
                                QString::number(*compared_.FirstParting, 'f', 0)
                          : a + QStringLiteral(" / ") + b + Ui(": таблицы одинаковы"));
    // With equal tables there is no such row, and the list is left without a selection from here.
    // Centring shows the turns before the parting as well as those after it.
    if (parting) {
        rows_->setCurrentItem(parting);
        rows_->scrollToItem(parting, QAbstractItemView::PositionAtCenter);
    }
    firstName_->setText(a);
    secondName_->setText(b);
    firstScript_->setPlainText(ScriptText(first.Dir));
    secondScript_->setPlainText(ScriptText(second.Dir));
    setWindowTitle(QStringLiteral("Side by side: ") + a + QStringLiteral(" / ") + b);
}

void SideBySideWindow::keyPressEvent(QKeyEvent* event) {
    // Closing only hides the window, as delete-on-close is not set here, so it can be filled and
    // shown again.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kvorn

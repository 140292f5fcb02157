/*
 * Builds a modal list with one row for each planet passed in and turns the user's pick into an
 * index into that same vector. The constructor fills the list and sizes the window; Choose then
 * highlights a row, runs the dialog and reads the highlight back. The two are tied by row order
 * alone, so rows must stay in the order of the vector.
 */
#include "dialogs/planet_choice_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dialog_fonts.h"
#include "dialogs/screen_centre.h"

namespace kvorn {

namespace {

constexpr int ShownRows = 20;

}  // namespace

PlanetChoiceDialog::PlanetChoiceDialog(const std::vector<Planet>& planets, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("PlanetChoiceDialog"));
    setFont(DialogFont(11));
    setWindowTitle(QStringLiteral("from Clipboard"));
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(QString::fromUtf8("В Clipboard несколько планет. Какую взять?"));
    question->setObjectName(QStringLiteral("Question"));
    layout->addWidget(question);

    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("PlanetList"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setHeaderLabels({QStringLiteral("N"), QStringLiteral("Name"), QStringLiteral("Size"),
                            QStringLiteral("Res"), QStringLiteral("Pop"), QStringLiteral("COL"),
                            QStringLiteral("IND"), QStringLiteral("CAP")});
    // Column 1, the name, is left out: it keeps the default left alignment and is not fitted to
    // its contents.
    constexpr int NumberColumns[] = {0, 2, 3, 4, 5, 6, 7};
    for (const Planet& planet : planets) {
        auto* item = new QTreeWidgetItem(
            list_, {QString::number(planet.Number), planet.Name, planet.Size, planet.Res,
                    planet.Pop, planet.Col, planet.Ind, planet.Cap});
        for (int column : NumberColumns) {
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    for (int column : NumberColumns) {
        list_->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    layout->addWidget(list_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The signal's item and column are dropped, since Choose reads the current item once the
    // dialog has closed.
    connect(list_, &QTreeWidget::itemActivated, this, &QDialog::accept);
    // A race of many planets: as many rows as fit a screen of 600 pixels, up to twenty.
    const int rows = std::clamp(static_cast<int>(planets.size()), 3, ShownRows);
    const int rowHeight = list_->fontMetrics().height() + 4;
    // The 120 pixels are added for everything besides the rows. With a row height of 20, two
    // planets still get three rows (180 pixels), and fifty get twenty rows (520) and a scroll bar.
    resize(600, 120 + rows * rowHeight);
}

std::optional<std::size_t> PlanetChoiceDialog::Choose() {
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    list_->setFocus();
    // In the middle of the screen, as the variant dialog and the About box stand.
    CentreOnScreen(this);
    if (exec() != QDialog::Accepted) return std::nullopt;
    // Sorting is never switched on, so the row number equals the planet's index in the vector
    // given to the constructor. With no current item, as in an empty list, the result is -1 and
    // nothing is chosen.
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0) return std::nullopt;
    return static_cast<std::size_t>(row);
}

}  // namespace kvorn

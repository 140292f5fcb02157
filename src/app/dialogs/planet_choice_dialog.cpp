#include "dialogs/planet_choice_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialogs/dialog_fonts.h"
#include "dialogs/screen_centre.h"

namespace kvorn {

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
                            QStringLiteral("Pop"), QStringLiteral("IND"), QStringLiteral("CAP")});
    for (const Planet& planet : planets) {
        auto* item = new QTreeWidgetItem(list_, {QString::number(planet.Number), planet.Name,
                                                 planet.Size, planet.Pop, planet.Ind, planet.Cap});
        for (int column : {0, 2, 3, 4, 5}) {
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    for (int column : {0, 2, 3, 4, 5}) {
        list_->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        list_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    layout->addWidget(list_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemActivated, this, &QDialog::accept);
    resize(460, 240);
}

std::optional<std::size_t> PlanetChoiceDialog::Choose() {
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    list_->setFocus();
    // In the middle of the screen, as the variant dialog and the About box stand.
    CentreOnScreen(this);
    if (exec() != QDialog::Accepted) return std::nullopt;
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0) return std::nullopt;
    return static_cast<std::size_t>(row);
}

}  // namespace kvorn

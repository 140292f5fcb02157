#pragma once
#include <QString>
#include <QWidget>
#include <filesystem>

#include "comparison/side_by_side.h"

class QLabel;
class QPlainTextEdit;
class QTreeWidget;

namespace kvorn {

// "Side by side": two ticked variants of the comparison, their tables turn by turn with the
// differences (Δ Pop, Δ IND, Δ CAP, the first turn where they part) and their two scripts.
class SideBySideWindow : public QWidget {
    Q_OBJECT
  public:
    // One of the two variants: its name in the list, its table and its directory (whose
    // script is shown).
    struct Side {
        QString Name;
        ResultTable Table;
        std::filesystem::path Dir;
    };

    SideBySideWindow();

    void Show(const Side& first, const Side& second);

    QTreeWidget* Rows() const { return rows_; }
    QLabel* Heading() const { return heading_; }
    QPlainTextEdit* FirstScript() const { return firstScript_; }
    QPlainTextEdit* SecondScript() const { return secondScript_; }
    const TablesSideBySide& Compared() const { return compared_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* heading_;
    QTreeWidget* rows_;
    QLabel* firstName_;
    QLabel* secondName_;
    QPlainTextEdit* firstScript_;
    QPlainTextEdit* secondScript_;
    TablesSideBySide compared_;
};

}  // namespace kvorn

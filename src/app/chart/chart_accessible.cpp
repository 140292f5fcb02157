/*
 * Presents a chart to assistive tools as a chart whose children are the cells of its table of
 * values. Qt asks the factory for an interface; the factory makes one for a widget that can tell
 * its values, and that interface creates cells as they are asked for. Neither keeps a copy of the
 * values: a question about them builds the table anew, so the answers follow the chart without any
 * notice of changes. A cell reaches the chart through a guarded pointer and its place, and lives
 * until the chart's interface is destroyed.
 */
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <map>

#include "chart_table.h"

namespace kvorn {

namespace {

// A cross cast: the widget's class derives from QWidget and from the table source separately. It
// gives nullptr for other widgets, and the classes below use the result unchecked, because the
// factory lets in only widgets that pass it.
const ChartTableSource* SourceOf(QWidget* widget) {
    return dynamic_cast<const ChartTableSource*>(widget);
}

class ChartInterface;

// One cell of the chart's table; its text is read afresh from the chart at every question.
class ChartCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    ChartCell(QWidget* chart, int row, int column) : chart_(chart), row_(row), column_(column) {}

    // A cell outlives changes of the table: when 40 rows shrink to 10, the cell of row 25 stays
    // registered but answers false here, and it is valid again if the table grows back.
    bool isValid() const override {
        if (!chart_) return false;
        const ChartTable table = SourceOf(chart_)->TableOfValues();
        return row_ < static_cast<int>(table.Rows.size()) && column_ < table.Columns.size();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return chart_ ? chart_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return chart_ ? QAccessible::queryAccessibleInterface(chart_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) return {};
        // The index is in range because isValid has just looked at the same chart, and each row is
        // as long as Columns.
        return SourceOf(chart_)->TableOfValues().Rows[static_cast<std::size_t>(row_)][column_];
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    // The pointer goes out as void*, so the cast to the table cell base must come first: with two
    // bases, its address is not that of the object itself.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

  private:
    QPointer<QWidget> chart_;
    int row_;
    int column_;
};

// The chart: its name, its summary as the description, its values as a table.
class ChartInterface : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit ChartInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Chart) {}
    ~ChartInterface() override {
        // The cells are registered with QAccessible, so they are taken down through their ids and
        // not with delete.
        for (const auto& [place, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            const QString summary = Table().Summary;
            // The widget's own description comes after the summary; the growth chart puts the
            // values of the turn chosen by key there. Either part may be empty, and then no
            // separator is left over.
            const QString hint = widget()->accessibleDescription();
            if (hint.isEmpty()) return summary;
            return summary.isEmpty() ? hint : summary + QStringLiteral(". ") + hint;
        }
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    // The cells are the chart's children as a screen reader walks them, row by row.
    int childCount() const override {
        const ChartTable table = Table();
        return static_cast<int>(table.Rows.size()) * static_cast<int>(table.Columns.size());
    }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
        // With 7 columns, index 16 is row 2, column 2, and indexOfChild gives 2 * 7 + 2 = 16 back.
        // The column headings are no children.
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const auto* cell = dynamic_cast<const ChartCell*>(child))
            return cell->rowIndex() * columnCount() + cell->columnIndex();
        return -1;
    }

    QAccessibleInterface* cellAt(int row, int column) const override {
        const ChartTable table = Table();
        if (row < 0 || column < 0 || row >= static_cast<int>(table.Rows.size()) ||
            column >= table.Columns.size())
            return nullptr;
        // One interface per place is made on first demand and found again by its id, so a tool
        // that asks twice gets the same cell.
        auto found = cells_.find({row, column});
        if (found == cells_.end()) {
            auto* cell = new ChartCell(widget(), row, column);
            found = cells_.emplace(std::pair{row, column},
                                   QAccessible::registerAccessibleInterface(cell))
                        .first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        const ChartTable table = Table();
        // The headings are told here, as the cells name no header cells of their own.
        return column >= 0 && column < table.Columns.size() ? table.Columns[column] : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return static_cast<int>(Table().Columns.size()); }
    int rowCount() const override { return static_cast<int>(Table().Rows.size()); }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

  private:
    ChartTable Table() const { return SourceOf(widget())->TableOfValues(); }

    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

QAccessibleInterface* ChartInterfaces(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Qt tries the class name of the object first and then those of its bases; answering to the
    // object's own name alone keeps this to one try.
    if (!widget || key != QLatin1String(object->metaObject()->className())) return nullptr;
    if (SourceOf(widget)) return new ChartInterface(widget);
    return nullptr;
}

}  // namespace

void InstallChartAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(ChartInterfaces);
        return true;
    }();
    (void)installed;
}

}  // namespace kvorn

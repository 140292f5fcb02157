#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// A chart's values as a table, for those who cannot see the chart: what a screen reader reads
// cell by cell, and a line that sums it up.
namespace kvorn {

struct ChartTable {
    QStringList Columns;
    std::vector<QStringList> Rows;  // each as long as Columns
    QString Summary;                // e.g. the last turn and its note, each series' last value
};

// A chart widget that can tell its values as a table (the accessible interface of
// chart_accessible.h reads it).
class ChartTableSource {
  public:
    virtual ~ChartTableSource() = default;
    virtual ChartTable TableOfValues() const = 0;
};

// Installs the interface that shows every ChartTableSource widget to assistive tools as a
// chart with its table and its summary as the description.
void InstallChartAccessibility();

}  // namespace kvorn

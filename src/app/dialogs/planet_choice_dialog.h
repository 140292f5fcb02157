#pragma once
#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

class QTreeWidget;

namespace kvorn {

// The question "from Clipboard" asks when the copied table holds several planets: a list of
// their numbers, names, Size, Pop, IND and CAP. Enter (or a double click) takes the highlighted
// planet, Esc takes none.
class PlanetChoiceDialog : public QDialog {
    Q_OBJECT
  public:
    struct Planet {
        qint32 Number = 0;
        QString Name;
        QString Size;
        QString Res;
        QString Pop;
        QString Col;
        QString Ind;
        QString Cap;
    };

    PlanetChoiceDialog(const std::vector<Planet>& planets, QWidget* parent = nullptr);

    // Shows the list modally with the first planet highlighted; the index of the planet
    // taken, or nothing.
    std::optional<std::size_t> Choose();

  private:
    QTreeWidget* list_;
};

}  // namespace kvorn

#pragma once
#include <QString>
#include <QToolButton>

class QWidget;

// What assistive tools hear of the windows: the names a sighted player reads (a field's label,
// a command's name, a window's title), never the controls' object names, which stay for the
// program and its tests to find them by.
namespace kvorn {

// A label's text as the name of its field: without the trailing ":" or "=" and the blanks
// round it ("Game : " gives "Game", "Variant N =" gives "Variant N").
QString NameFromLabel(const QString& text);

// Every label below `root` that has a buddy gives that buddy its name (NameFromLabel).
void NameFieldsByTheirLabels(QWidget* root);

// The interfaces the toolkit does not give on its own: our own windows as frames named by
// their titles, and command buttons with their command's name, description and keys. Safe to
// call more than once; every window calls it before it is first shown.
void InstallAccessibleInterfaces();

// A tool button that shows a command (its default action) and announces the command's name
// and keys, as a menu item would.
class CommandButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;
};

// Tells assistive tools that `widget`'s description has changed (it is read out again).
void AnnounceDescriptionChange(QWidget* widget);

}  // namespace kvorn

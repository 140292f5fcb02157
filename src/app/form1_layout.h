#pragma once
#include <QString>

#include "form1_widgets.h"

class QAbstractButton;
class QAction;
class QObject;
class QWidget;

// Builds the widgets of the main window: the layout, texts, hints, fonts, colours and the
// initial values of its controls. Binding the events is the window's job.
namespace kvorn {

// Names a control: objectName is its control name, and its hint is both its tooltip and its
// accessible description. Its accessible name is what a player reads for it (its label, its
// command, its caption), never the control name.
void NameControl(QWidget* widget, const char* name, const QString& hint = {});

// The light grey (silver) background of the input fields and memos.
void MakeSilver(QWidget* widget);

// Fills `window` (Form1) and gives the map of its controls.
Form1Widgets BuildForm1(QWidget* window);

// Parts of BuildForm1, each in its own file. The commands come first: the tool bar, the
// input grid and the note's menu show them.
void BuildCommands(QWidget* window, Form1Widgets& w);
void BuildInputGrid(QWidget* panel3, Form1Widgets& w);
QWidget* BuildToolBar(Form1Widgets& w);
QWidget* BuildStatusStrip(Form1Widgets& w);
void BuildNoteMenu(QWidget* window, Form1Widgets& w);

// A push button that shows `command` as a tool button shows its default action: a click
// triggers it, and the button is enabled as it is.
void FollowCommand(QAbstractButton* button, QAction* command);

}  // namespace kvorn

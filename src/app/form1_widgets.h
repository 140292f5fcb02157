#pragma once

class QAction;
class QActionGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QWidget;

namespace kvorn {

class SpinEditWidget;

// The widgets of the main window, by the names of its controls. The window owns them; this
// is only the map that the binders and the form work through.
struct Form1Widgets {
    QLineEdit* Edit2 = nullptr;
    SpinEditWidget* SETurn = nullptr;
    SpinEditWidget* SEVar = nullptr;
    SpinEditWidget* SEPlanet = nullptr;
    QLineEdit* EditNameP = nullptr;
    QLineEdit* EditSize = nullptr;
    QLineEdit* EditRes = nullptr;
    QLineEdit* EditPop = nullptr;
    QLineEdit* EditCOL = nullptr;
    QLineEdit* EditIND = nullptr;
    QLineEdit* EditCAP = nullptr;
    QPushButton* BitBtn1 = nullptr;

    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    // The growth chart, after SpeedButton5.
    QToolButton* SpeedButton6 = nullptr;
    // The comparison of the planet's variants, after SpeedButton6.
    QToolButton* SpeedButton7 = nullptr;
    // A new variant of the planet: the next free variant number, the inputs kept.
    QToolButton* SpeedButtonNew = nullptr;
    QToolButton* SpeedButton8 = nullptr;  // the planner
    QToolButton* SpeedButton9 = nullptr;  // the game
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;

    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* MemoNote = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* LabelDateCalc = nullptr;

    // The commands (BuildCommands), each with its picture, hint and keys; the buttons above
    // and the note's menu items below show them. ApartFromRun holds those that are disabled
    // while a calculation runs: all but the chart, the comparison and the planner.
    QAction* Calculate = nullptr;      // SpeedButton1, F9
    QAction* OpenVariant = nullptr;    // SpeedButton2, Ctrl+O
    QAction* SaveReport = nullptr;     // SpeedButton3, Ctrl+S
    QAction* About = nullptr;          // SpeedButton4
    QAction* Guide = nullptr;          // SpeedButton5, F1
    QAction* Chart = nullptr;          // SpeedButton6, F5
    QAction* Compare = nullptr;        // SpeedButton7, F6
    QAction* NewVariant = nullptr;     // SpeedButtonNew, Ctrl+N
    QAction* Planner = nullptr;        // SpeedButton8, F7
    QAction* Game = nullptr;           // SpeedButton9, F8
    QAction* FromClipboard = nullptr;  // BitBtn1
    QActionGroup* ApartFromRun = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;

    QSplitter* Splitter1 = nullptr;
    QSplitter* Splitter2 = nullptr;
    QSplitter* Splitter3 = nullptr;
};

}  // namespace kvorn

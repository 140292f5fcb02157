#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QKeySequence>

#include "dialogs/icons.h"
#include "form1_layout.h"
#include "ui_text.h"

// The main window's commands, one action each: its picture, its hint and its keys. The tool
// buttons, "from Clipboard" and the note's menu only show them, so that a command is enabled,
// disabled and triggered in one place whichever way the player reaches it.
namespace kvorn {

namespace {

// The action is the window's own as well as its button's: its keys work wherever the focus is
// in the window, also when the button is out of view (a window narrower than the tool bar).
// Its text is its short name: the caption a push button shows, and what a screen reader says
// of a tool button, which shows only its picture.
QAction* MakeCommand(QWidget* window, const char* name, const char* icon, const QString& text,
                     const QString& hint, const QKeySequence& keys = {}) {
    auto* command = new QAction(text, window);
    command->setObjectName(QString::fromLatin1(name));
    command->setToolTip(hint);
    if (icon) command->setIcon(ToolIcon(QString::fromLatin1(icon)));
    command->setShortcut(keys);
    command->setShortcutContext(Qt::WindowShortcut);
    window->addAction(command);
    return command;
}

}  // namespace

void BuildCommands(QWidget* window, Form1Widgets& w) {
    w.Calculate = MakeCommand(window, "Calculate", "calculate", Ui("Расчет"), Ui("Расчет"),
                              QKeySequence(Qt::Key_F9));
    w.OpenVariant = MakeCommand(window, "OpenVariant", "open", Ui("Открыть вариант"),
                                Ui("Прочитать с диска какой-нибудь вариант расчета"),
                                QKeySequence(Qt::CTRL | Qt::Key_O));
    w.SaveReport = MakeCommand(window, "SaveReport", "save", Ui("Сохранить отчет"),
                               Ui("Сохранить результаты расчета в текстовый файл"),
                               QKeySequence(Qt::CTRL | Qt::Key_S));
    // The tool buttons take no focus; Shift+F1 reaches About from the keyboard.
    w.About = MakeCommand(window, "About", "about", Ui("О программе"), Ui("About"),
                          QKeySequence(Qt::SHIFT | Qt::Key_F1));
    w.Guide = MakeCommand(window, "Guide", "guide", Ui("Краткое описание"),
                          Ui("Краткое описание"), QKeySequence(Qt::Key_F1));
    w.Chart = MakeCommand(window, "Chart", "chart", Ui("График роста"), Ui("График роста"),
                          QKeySequence(Qt::Key_F5));
    w.Compare = MakeCommand(window, "Compare", "compare", Ui("Сравнить варианты"),
                            Ui("Сравнить варианты"), QKeySequence(Qt::Key_F6));
    w.NewVariant = MakeCommand(window, "NewVariant", "new", Ui("Новый вариант"),
                               Ui("Новый вариант (следующий свободный номер)"),
                               QKeySequence(Qt::CTRL | Qt::Key_N));
    w.Planner = MakeCommand(window, "Planner", "goal", Ui("Планировщик"),
                            Ui("Подобрать число под цель (планировщик)"), QKeySequence(Qt::Key_F7));
    w.Game = MakeCommand(window, "Game", "game", Ui("Игра"), Ui("Игра: все планеты, ход за ходом"),
                         QKeySequence(Qt::Key_F8));
    w.FromClipboard = MakeCommand(window, "FromClipboard", nullptr, Ui("from Clipboard"),
                                  Ui("Взять информацию из Starquill (через Clipboard)"));

    // The chart, the comparison and the planner only read while a calculation runs; every
    // other command would interleave with it. The note's menu joins them (BuildNoteMenu).
    w.ApartFromRun = new QActionGroup(window);
    w.ApartFromRun->setObjectName(QStringLiteral("ApartFromRun"));
    w.ApartFromRun->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    for (QAction* command : {w.Calculate, w.OpenVariant, w.SaveReport, w.About, w.Guide,
                             w.NewVariant, w.FromClipboard}) {
        w.ApartFromRun->addAction(command);
    }
}

void FollowCommand(QAbstractButton* button, QAction* command) {
    button->setEnabled(command->isEnabled());
    QObject::connect(button, &QAbstractButton::clicked, command, &QAction::trigger);
    QObject::connect(command, &QAction::enabledChanged, button, &QWidget::setEnabled);
}

}  // namespace kvorn

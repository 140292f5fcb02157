#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPlainTextEdit>

#include "form1_layout.h"
#include "ui_text.h"

// PopupMenu1, the context menu of the note memo: the submenu N1 with the two blank forms,
// then N4, which appends one turn block. Its items are the note's commands.
namespace kvorn {

void BuildNoteMenu(QWidget* window, Form1Widgets& w) {
    w.PopupMenu1 = new QMenu(window);
    w.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    w.N1 = w.PopupMenu1->addMenu(Ui("Создать пустую форму"));
    w.N1->setObjectName(QStringLiteral("N1"));
    w.N1->menuAction()->setObjectName(QStringLiteral("N1"));
    w.N3 = w.N1->addAction(Ui("Аморфную"));
    w.N3->setObjectName(QStringLiteral("N3"));
    w.N2 = w.N1->addAction(Ui("Табличную"));
    w.N2->setObjectName(QStringLiteral("N2"));
    w.N4 = w.PopupMenu1->addAction(Ui("Добавить \"Аморфный Ход\""));
    w.N4->setObjectName(QStringLiteral("N4"));
    // Each item writes into the note: none while a calculation runs.
    for (QAction* item : {w.N1->menuAction(), w.N2, w.N3, w.N4}) w.ApartFromRun->addAction(item);

    w.MemoNote->setContextMenuPolicy(Qt::CustomContextMenu);
    QPlainTextEdit* note = w.MemoNote;
    QMenu* menu = w.PopupMenu1;
    // popup, not exec: a menu opened during a calculation must not stop its turns.
    QObject::connect(
        note, &QWidget::customContextMenuRequested, menu,
        [note, menu](const QPoint& pos) { menu->popup(note->viewport()->mapToGlobal(pos)); });
}

}  // namespace kvorn

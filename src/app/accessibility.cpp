#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>

namespace kvorn {

namespace {

QString ShortcutText(const QToolButton* button) {
    const QAction* command = button->defaultAction();
    if (!command) return {};
    return command->shortcut().toString(QKeySequence::NativeText);
}

// A command's button: its name is the command's, its description the hint, its key binding
// the command's keys; pressing it triggers the command.
class CommandButtonInterface : public QAccessibleWidget {
public:
    explicit CommandButtonInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        const auto* button = static_cast<const QToolButton*>(widget());
        switch (t) {
        case QAccessible::Name:
            if (!button->accessibleName().isEmpty()) return button->accessibleName();
            if (button->defaultAction()) return button->defaultAction()->text();
            return button->text();
        case QAccessible::Accelerator:
            return ShortcutText(button);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (static_cast<const QToolButton*>(widget())->isDown()) s.pressed = true;
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            static_cast<QToolButton*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override {
        const QString keys = ShortcutText(static_cast<const QToolButton*>(widget()));
        if (actionName == pressAction() && !keys.isEmpty()) return {keys};
        return {};
    }
};

// A drawing of a text that stands beside the text itself (a shadow, a highlight): heard by
// nobody, so that the text is read once.
class SilentInterface : public QAccessibleWidget {
public:
    explicit SilentInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

// A label that opens an address when clicked: a link, pressed by the keyboard or a reader.
class LinkInterface : public QAccessibleWidget {
public:
    explicit LinkInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Link) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName != pressAction()) return QAccessibleWidget::doAction(actionName);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &press);
    }
};

// Our own windows are plain widgets, which the toolkit announces as unnamed fillers; they are
// frames named by their titles (a dialog keeps the toolkit's own interface).
QAccessibleInterface* OwnInterfaces(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || key != QLatin1String(object->metaObject()->className())) return nullptr;
    if (qobject_cast<CommandButton*>(widget)) return new CommandButtonInterface(widget);
    if (widget->property("accessibleShadow").toBool()) return new SilentInterface(widget);
    if (widget->property("accessibleLink").toBool() && qobject_cast<QLabel*>(widget))
        return new LinkInterface(widget);
    if (widget->isWindow() && !qobject_cast<QDialog*>(widget) &&
        key.startsWith(QLatin1String("kvorn::"))) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

QString NameFromLabel(const QString& text) {
    QString name = text.trimmed();
    while (!name.isEmpty() && (name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1Char('=')))) {
        name.chop(1);
        name = name.trimmed();
    }
    name.remove(QLatin1Char('&'));
    return name;
}

void NameFieldsByTheirLabels(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (QWidget* field = label->buddy()) field->setAccessibleName(NameFromLabel(label->text()));
    }
}

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(OwnInterfaces);
        return true;
    }();
    (void)installed;
}

void AnnounceDescriptionChange(QWidget* widget) {
    QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace kvorn

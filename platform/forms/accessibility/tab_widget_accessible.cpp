#include "tab_widget_accessible.h"

#include <QAccessibleWidget>
#include <QStackedWidget>
#include <QTabWidget>

#include "menu_accessible.h"

namespace qtaccess {

namespace {

class AccessibleTabWidget : public QAccessibleWidget, public OwnAccessible {
public:
    explicit AccessibleTabWidget(QWidget* w) : QAccessibleWidget(w, QAccessible::Grouping) {}
};

class AccessibleTabWidgetPage : public QAccessibleWidget, public OwnAccessible {
public:
    explicit AccessibleTabWidgetPage(QWidget* w) : QAccessibleWidget(w, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !widget()->accessibleName().isEmpty()) return QAccessibleWidget::text(t);
        QTabWidget* tabs = TabWidgetOfPage(widget());
        return tabs ? tabs->tabText(tabs->indexOf(widget())) : QString();
    }
};

}  // namespace

QTabWidget* TabWidgetOfPage(const QWidget* page) {
    QWidget* stack = page ? page->parentWidget() : nullptr;
    if (!qobject_cast<QStackedWidget*>(stack)) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    return tabs && tabs->indexOf(const_cast<QWidget*>(page)) >= 0 ? tabs : nullptr;
}

QAccessibleInterface* NewAccessibleTabWidget(QWidget* tabs) { return new AccessibleTabWidget(tabs); }

QAccessibleInterface* NewAccessibleTabWidgetPage(QWidget* page) { return new AccessibleTabWidgetPage(page); }

void RefreshTabWidgetPage(QWidget* page) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page);
    if (iface && !dynamic_cast<OwnAccessible*>(iface)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace qtaccess

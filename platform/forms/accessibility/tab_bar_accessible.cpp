#include "tab_bar_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <unordered_map>

#include "menu_accessible.h"

namespace qtaccess {

namespace {

QList<QToolButton*> ScrollButtons(const QTabBar* bar) {
    return bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// The part of the row where tabs show: left of (or above) its scroll buttons.
QRect TabArea(const QTabBar* bar) {
    QRect area = bar->rect();
    const bool across = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth ||
                        bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
    for (const QToolButton* button : ScrollButtons(bar)) {
        if (!button->isVisible()) continue;
        const QRect b = button->geometry();
        if (across && b.left() > area.center().x()) area.setRight(std::min(area.right(), b.left() - 1));
        if (!across && b.top() > area.center().y()) area.setBottom(std::min(area.bottom(), b.top() - 1));
    }
    return area;
}

class AccessibleTab : public QAccessibleInterface, public QAccessibleActionInterface, public OwnAccessible {
public:
    AccessibleTab(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return WithoutAccessKey(bar_->tabText(index_));
        if (t == QAccessible::Description) return bar_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid() || !bar_->isVisible()) return {};
        const QRect shown = bar_->tabRect(index_) & TabArea(bar_);
        return shown.isEmpty() ? QRect() : QRect(bar_->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = bar_->currentIndex() == index_;
        s.focused = s.selected && bar_->hasFocus();
        if (rect().isEmpty()) {
            s.invisible = true;
            s.offscreen = true;
        }
        if (!bar_->isEnabled() || !bar_->isTabEnabled(index_)) s.disabled = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override {
        if (!isValid() || !bar_->isEnabled() || !bar_->isTabEnabled(index_)) return {};
        return {ClickAction(), pressAction()};
    }
    void doAction(const QString& name) override {
        if (!isValid() || (name != ClickAction() && name != pressAction())) return;
        // From the event loop, as a click would: the change of page may show
        // a modal form.
        QPointer<QTabBar> bar = bar_;
        const int index = index_;
        QMetaObject::invokeMethod(
            bar.data(),
            [bar, index] {
                if (!bar || index >= bar->count() || !bar->isEnabled() || !bar->isTabEnabled(index)) return;
                emit bar->tabBarClicked(index);
                bar->setCurrentIndex(index);
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const QTabBar* Bar() const { return bar_; }
    int Index() const { return index_; }

private:
    QPointer<QTabBar> bar_;
    int index_;
};

class AccessibleTabBar : public QAccessibleWidget, public OwnAccessible {
public:
    explicit AccessibleTabBar(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~AccessibleTabBar() override { Forget(); }

    int childCount() const override { return Bar()->count() + static_cast<int>(ScrollButtons(Bar()).size()); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        if (index >= Bar()->count()) {
            const QList<QToolButton*> buttons = ScrollButtons(Bar());
            const int button = index - Bar()->count();
            return button < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[button]) : nullptr;
        }
        // Tabs come and go with their row: one made for a place that no
        // longer shows a tab is made again.
        const auto found = tabs_.find(index);
        if (found != tabs_.end()) {
            QAccessibleInterface* tab = QAccessible::accessibleInterface(found->second);
            if (tab && tab->isValid()) return tab;
            if (tab) QAccessible::deleteAccessibleInterface(found->second);
        }
        auto* tab = new AccessibleTab(Bar(), index);
        tabs_[index] = QAccessible::registerAccessibleInterface(tab);
        return tab;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const auto* tab = dynamic_cast<const AccessibleTab*>(child)) {
            return tab->Bar() == Bar() && tab->isValid() ? tab->Index() : -1;
        }
        const int button = static_cast<int>(ScrollButtons(Bar()).indexOf(child ? qobject_cast<QToolButton*>(child->object()) : nullptr));
        return button < 0 ? -1 : Bar()->count() + button;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c && c->rect().contains(x, y)) return c;
        }
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Bar()->currentIndex() >= 0) return WithoutAccessKey(Bar()->tabText(Bar()->currentIndex()));
        return QAccessibleWidget::text(t);
    }

private:
    QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }
    void Forget() {
        for (const auto& [index, id] : tabs_) {
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
        }
        tabs_.clear();
    }

    mutable std::unordered_map<int, QAccessible::Id> tabs_;
};

}  // namespace

bool IsTabBar(const QObject* object) { return qobject_cast<const QTabBar*>(object) != nullptr; }

QAccessibleInterface* NewAccessibleTabBar(QObject* bar) { return new AccessibleTabBar(static_cast<QTabBar*>(bar)); }

}  // namespace qtaccess

#include "item_list_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QListView>
#include <QPointer>
#include <QWindow>

#include <memory>
#include <unordered_map>

#include "item_choice.h"
#include "menu_accessible.h"

namespace qtaccess {

namespace {

QModelIndex EntryIndex(const QListView* view, int row) {
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model || row < 0) return {};
    return model->index(row, view->modelColumn(), view->rootIndex());
}

int EntryCount(const QListView* view) {
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    return model ? model->rowCount(view->rootIndex()) : 0;
}

// The part of entry `row` the view shows, in screen coordinates; empty when
// none of it is shown.
QRect VisibleEntryRect(const QListView* view, int row) {
    const QModelIndex index = EntryIndex(view, row);
    if (!index.isValid() || !view->isVisible()) return {};
    const QRect shown = view->visualRect(index) & view->viewport()->rect();
    if (shown.isEmpty()) return {};
    return QRect(view->viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

class AccessibleListEntry : public QAccessibleInterface, public QAccessibleActionInterface, public OwnAccessible {
public:
    AccessibleListEntry(QListView* view, int row) : view_(view), row_(row) {}

    bool isValid() const override { return view_ && row_ < EntryCount(view_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const QModelIndex index = EntryIndex(view_, row_);
        if (!index.isValid()) return {};
        if (t == QAccessible::Name) {
            const QVariant own = index.data(Qt::AccessibleTextRole);
            return own.isValid() ? own.toString() : index.data(Qt::DisplayRole).toString();
        }
        if (t == QAccessible::Description) return index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override { return VisibleEntryRect(view_, row_); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State s;
        const QModelIndex index = EntryIndex(view_, row_);
        if (!index.isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = view_->selectionMode() != QAbstractItemView::NoSelection;
        if (const QComboBox* combo = ComboOfPopup(view_)) {
            s.selected = combo->currentIndex() == row_;
        } else {
            s.selected = view_->selectionModel() && view_->selectionModel()->isSelected(index);
        }
        s.focused = view_->hasFocus() && view_->currentIndex() == index;
        if (rect().isEmpty()) {
            s.invisible = true;
            s.offscreen = true;
        }
        if (!view_->isEnabled() || !(index.flags() & Qt::ItemIsEnabled)) s.disabled = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        if (!isValid() || !view_->isEnabled()) return {};
        return {ClickAction(), pressAction()};
    }
    void doAction(const QString& name) override {
        if (isValid() && (name == ClickAction() || name == pressAction())) ChooseEntry(view_, row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const QListView* View() const { return view_; }
    int Row() const { return row_; }

private:
    QPointer<QListView> view_;
    int row_;
};

class AccessibleItemList : public QAccessibleWidget, public OwnAccessible {
public:
    explicit AccessibleItemList(QListView* view) : QAccessibleWidget(view, QAccessible::List) { Watch(); }
    ~AccessibleItemList() override { Forget(); }

    int childCount() const override { return EntryCount(View()); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (View()->model() != watched_) const_cast<AccessibleItemList*>(this)->Watch();
        const auto found = entries_.find(index);
        if (found != entries_.end()) {
            if (QAccessibleInterface* entry = QAccessible::accessibleInterface(found->second)) return entry;
        }
        auto* entry = new AccessibleListEntry(View(), index);
        entries_[index] = QAccessible::registerAccessibleInterface(entry);
        return entry;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* entry = dynamic_cast<const AccessibleListEntry*>(child);
        return entry && entry->View() == View() && entry->isValid() ? entry->Row() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = View()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!View()->viewport()->rect().contains(at)) return nullptr;
        const QModelIndex index = View()->indexAt(at);
        return index.isValid() && index.parent() == View()->rootIndex() ? child(index.row()) : nullptr;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const auto mode = View()->selectionMode();
        if (mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection) {
            s.multiSelectable = true;
            s.extSelectable = mode == QAbstractItemView::ExtendedSelection;
        }
        return s;
    }

private:
    QListView* View() const { return static_cast<QListView*>(widget()); }

    // Entries are told apart by their row: the interfaces made for them go
    // when the rows change.
    void Watch() {
        Forget();
        watch_ = std::make_unique<QObject>();
        watched_ = View()->model();
        if (!watched_) return;
        const auto forget = [this] { Forget(); };
        QObject::connect(watched_, &QAbstractItemModel::rowsInserted, watch_.get(), forget);
        QObject::connect(watched_, &QAbstractItemModel::rowsRemoved, watch_.get(), forget);
        QObject::connect(watched_, &QAbstractItemModel::rowsMoved, watch_.get(), forget);
        QObject::connect(watched_, &QAbstractItemModel::modelReset, watch_.get(), forget);
        QObject::connect(watched_, &QAbstractItemModel::layoutChanged, watch_.get(), forget);
    }
    void Forget() {
        auto entries = std::move(entries_);
        entries_.clear();
        for (const auto& [row, id] : entries) {
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
        }
    }

    mutable std::unordered_map<int, QAccessible::Id> entries_;
    QPointer<QAbstractItemModel> watched_;
    std::unique_ptr<QObject> watch_;
};

}  // namespace

bool IsItemListView(const QObject* object) { return qobject_cast<const QListView*>(object) != nullptr; }

QAccessibleInterface* NewAccessibleItemList(QObject* view) {
    return new AccessibleItemList(static_cast<QListView*>(view));
}

}  // namespace qtaccess

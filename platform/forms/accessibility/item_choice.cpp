#include "item_choice.h"

#include <QAccessible>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace qtaccess {

namespace {

// What a selection works on: a list view, and the combo box whose drop-down
// list it is (null for a list box).
struct Choice {
    QComboBox* combo = nullptr;
    QListView* view = nullptr;
    explicit operator bool() const { return view && view->model(); }
};

Choice ChoiceOf(QAccessibleInterface* iface) {
    if (!iface || !iface->isValid()) return {};
    QObject* object = iface->object();
    if (auto* combo = qobject_cast<QComboBox*>(object)) return {combo, qobject_cast<QListView*>(combo->view())};
    if (auto* view = qobject_cast<QListView*>(object)) return {ComboOfPopup(view), view};
    return {};
}

QModelIndex EntryIndex(const QAbstractItemView* view, int row) {
    const QAbstractItemModel* model = view->model();
    if (!model || row < 0) return {};
    const auto* list = qobject_cast<const QListView*>(view);
    const QModelIndex index = model->index(row, list ? list->modelColumn() : 0, view->rootIndex());
    return index.isValid() && (index.flags() & Qt::ItemIsEnabled) ? index : QModelIndex();
}

bool LetsUserExtend(const QAbstractItemView* view) {
    return view->selectionMode() == QAbstractItemView::MultiSelection ||
           view->selectionMode() == QAbstractItemView::ExtendedSelection;
}

std::vector<int> ChosenRows(const Choice& c) {
    std::vector<int> rows;
    if (c.combo) {
        if (c.combo->currentIndex() >= 0) rows.push_back(c.combo->currentIndex());
        return rows;
    }
    const QItemSelectionModel* selection = c.view->selectionModel();
    if (!selection) return rows;
    for (const QModelIndex& index : selection->selectedIndexes()) {
        if (index.parent() == c.view->rootIndex() && index.column() == c.view->modelColumn()) rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Runs `act` on the view from the event loop, as the user's input would run.
template <class Act>
void Later(QAbstractItemView* view, Act act) {
    QPointer<QAbstractItemView> guarded = view;
    QMetaObject::invokeMethod(
        view,
        [guarded, act] {
            if (guarded) act(guarded.data());
        },
        Qt::QueuedConnection);
}

// What the user's click on entry `row` does.
void ClickEntry(QAbstractItemView* view, int row) {
    if (!view->isEnabled()) return;
    if (QComboBox* combo = ComboOfPopup(view)) {
        if (!combo->isEnabled() || row >= combo->count()) return;
        if (view->isVisible()) combo->hidePopup();
        combo->setCurrentIndex(row);
        emit combo->activated(row);
        emit combo->textActivated(combo->itemText(row));
        return;
    }
    const QModelIndex index = EntryIndex(view, row);
    if (!index.isValid() || !view->selectionModel()) return;
    view->scrollTo(index);
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (view->selectionMode() == QAbstractItemView::NoSelection) how = QItemSelectionModel::NoUpdate;
    if (view->selectionMode() == QAbstractItemView::MultiSelection) how = QItemSelectionModel::Toggle;
    view->selectionModel()->setCurrentIndex(index, how);
    emit view->pressed(index);
    emit view->clicked(index);
}

}  // namespace

QComboBox* ComboOfPopup(const QAbstractItemView* view) {
    for (QWidget* w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->view() == view ? combo : nullptr;
    }
    return nullptr;
}

bool ChooseEntry(QAbstractItemView* view, int row) {
    if (!view || !view->isEnabled() || !EntryIndex(view, row).isValid()) return false;
    Later(view, [row](QAbstractItemView* v) { ClickEntry(v, row); });
    return true;
}

bool OffersSelection(QAccessibleInterface* iface) { return static_cast<bool>(ChoiceOf(iface)); }

int SelectedChildCount(QAccessibleInterface* iface) {
    const Choice c = ChoiceOf(iface);
    return c ? static_cast<int>(ChosenRows(c).size()) : 0;
}

QAccessibleInterface* SelectedChild(QAccessibleInterface* iface, int n) {
    const Choice c = ChoiceOf(iface);
    if (!c) return nullptr;
    const std::vector<int> rows = ChosenRows(c);
    if (n < 0 || n >= static_cast<int>(rows.size())) return nullptr;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(c.view);
    return list ? list->child(rows[static_cast<std::size_t>(n)]) : nullptr;
}

bool IsChildSelected(QAccessibleInterface* iface, int child) {
    const Choice c = ChoiceOf(iface);
    if (!c) return false;
    const std::vector<int> rows = ChosenRows(c);
    return std::find(rows.begin(), rows.end(), child) != rows.end();
}

bool SelectChild(QAccessibleInterface* iface, int child) {
    const Choice c = ChoiceOf(iface);
    if (!c || (c.combo && !c.combo->isEnabled())) return false;
    // A click on a chosen entry of a list that lets the user choose several
    // would drop it.
    if (!c.combo && LetsUserExtend(c.view) && IsChildSelected(iface, child)) return EntryIndex(c.view, child).isValid();
    return ChooseEntry(c.view, child);
}

bool DeselectChild(QAccessibleInterface* iface, int child) {
    const Choice c = ChoiceOf(iface);
    if (!c || c.combo || !c.view->isEnabled() || !LetsUserExtend(c.view)) return false;
    const QModelIndex index = EntryIndex(c.view, child);
    if (!index.isValid()) return false;
    Later(c.view, [index = QPersistentModelIndex(index)](QAbstractItemView* v) {
        if (index.isValid()) v->selectionModel()->select(index, QItemSelectionModel::Deselect);
    });
    return true;
}

bool ClearSelection(QAccessibleInterface* iface) {
    const Choice c = ChoiceOf(iface);
    if (!c || c.combo || !c.view->isEnabled() || !LetsUserExtend(c.view)) return false;
    Later(c.view, [](QAbstractItemView* v) { v->clearSelection(); });
    return true;
}

bool SelectAll(QAccessibleInterface* iface) {
    const Choice c = ChoiceOf(iface);
    if (!c || c.combo || !c.view->isEnabled() || !LetsUserExtend(c.view)) return false;
    Later(c.view, [](QAbstractItemView* v) { v->selectAll(); });
    return true;
}

}  // namespace qtaccess

#pragma once
// Choosing among the entries of a list box or a combo box without a pointer,
// as accessibility tools do through their selection interface: child i is
// entry i (of a combo box: of its drop-down list). Choosing does what the
// user's click on the entry does, with the events the runtime raises for
// that click; it happens from the event loop, as a click would, since an
// event handler may show a modal form while the tool that asked waits for an
// answer.
class QAbstractItemView;
class QAccessibleInterface;
class QComboBox;

namespace qtaccess {

// Whether the interface offers a selection (a list view's or a combo box's).
bool OffersSelection(QAccessibleInterface* iface);

int SelectedChildCount(QAccessibleInterface* iface);
// The n-th chosen entry's interface (n counts chosen entries only).
QAccessibleInterface* SelectedChild(QAccessibleInterface* iface, int n);
bool IsChildSelected(QAccessibleInterface* iface, int child);
// False for an index that is no entry or a control that is disabled.
bool SelectChild(QAccessibleInterface* iface, int child);
// Lists that let the user clear or extend the choice; a combo box refuses.
bool DeselectChild(QAccessibleInterface* iface, int child);
bool ClearSelection(QAccessibleInterface* iface);
bool SelectAll(QAccessibleInterface* iface);

// The combo box whose drop-down list `view` is, or null.
QComboBox* ComboOfPopup(const QAbstractItemView* view);
// Entry `row` of a list view chosen as the user's click on it (later).
bool ChooseEntry(QAbstractItemView* view, int row);

}  // namespace qtaccess

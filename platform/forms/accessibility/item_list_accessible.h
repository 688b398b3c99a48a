#pragma once
// Lists of entries as accessibility tools see them, in both runtimes (Qt
// only): a list box's view, a combo box's drop-down list. Each entry is a
// list item named by its text whose extents are the part of it the view shows
// (an entry laid out wider than the view, or scrolled partly out of it,
// reports only what is visible), so that a click at the centre of its extents
// lands on it. Its "click" and press actions choose it as the user's click
// does (item_choice.h).
class QAccessibleInterface;
class QObject;

namespace qtaccess {

// A list view that shows entries (any QListView, and the drop-down list of a
// combo box).
bool IsItemListView(const QObject* object);
QAccessibleInterface* NewAccessibleItemList(QObject* view);

}  // namespace qtaccess

#pragma once
// Rows of tabs as accessibility tools see them, in both runtimes (Qt only): a
// page tab list of its tabs (and of its scroll buttons when the tabs do not
// fit). A tab's extents are the part of it the row shows, none while the row
// is hidden, so that a click at their centre lands on the tab; its press and
// "click" actions do what the user's click on it does.
class QAccessibleInterface;
class QObject;

namespace qtaccess {

bool IsTabBar(const QObject* object);
QAccessibleInterface* NewAccessibleTabBar(QObject* bar);

}  // namespace qtaccess

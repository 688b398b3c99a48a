#pragma once
// Tab controls drawn with a QTabWidget as accessibility tools see them, in
// both runtimes (Qt only): the control is a panel holding its row of tabs
// (Qt's page tab list) and its pages, each page a panel named by its tab's
// caption that holds the controls on it.
class QAccessibleInterface;
class QTabWidget;
class QWidget;

namespace qtaccess {

// The tab widget that shows `page` as one of its pages, or null.
QTabWidget* TabWidgetOfPage(const QWidget* page);

// The interfaces of a tab widget and of one of its pages.
QAccessibleInterface* NewAccessibleTabWidget(QWidget* tabs);
QAccessibleInterface* NewAccessibleTabWidgetPage(QWidget* page);

// Drops the interface Qt made for a page before it was added to its tab
// widget, so that the next query gets the page's own.
void RefreshTabWidgetPage(QWidget* page);

}  // namespace qtaccess

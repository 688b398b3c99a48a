// How the runtime's windows look to accessibility tools (screen readers, and
// GUI testing tools that reach the programs over AT-SPI): every control's
// widget and menu item carries the object's name as its description, a
// DataWindow graph is a chart of its data, lists (a list box's, a drop-down's)
// show their entries and rows of tabs their tabs where they are drawn and let
// tools choose them, a tab control is a panel of its tabs and its pages, each
// page a panel named by its tab, and the rest keeps Qt's own interfaces.
#include <QAccessible>
#include <QAction>
#include <QTabWidget>

#include "atspi_selection.h"
#include "chart_accessible.h"
#include "item_list_accessible.h"
#include "tab_bar_accessible.h"
#include "menu_accessible.h"
#include "tab_widget_accessible.h"
#include "vm_state.h"

namespace pbvm {

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (qtaccess::IsItemListView(object)) return qtaccess::NewAccessibleItemList(object);
    if (qtaccess::IsTabBar(object)) return qtaccess::NewAccessibleTabBar(object);
    if (auto* action = qobject_cast<QAction*>(object))
        return qtaccess::MenuItemName(action).isEmpty() ? nullptr : qtaccess::NewAccessibleMenuItem(action);
    if (auto* tabs = qobject_cast<QTabWidget*>(object)) return qtaccess::NewAccessibleTabWidget(tabs);
    if (!object || !object->isWidgetType()) return nullptr;
    auto* page = static_cast<QWidget*>(object);
    return qtaccess::TabWidgetOfPage(page) ? qtaccess::NewAccessibleTabWidgetPage(page) : nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = (QAccessible::installFactory(&Factory), qtaccess::InstallChartAccessibility(),
                                   qtaccess::InstallAtSpiSelection(), true);
    (void)installed;
}

}  // namespace pbvm

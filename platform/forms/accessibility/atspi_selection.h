#pragma once
// The selection interface over the accessibility bus (AT-SPI's
// org.a11y.atspi.Selection) for the list and combo boxes of item_choice.h.
// The toolkit's bridge to the bus answers every other interface; this Qt
// offers no selection there, so the objects the bridge serves are served
// through a layer that answers the selection (and names it among an object's
// interfaces) and hands every other call on to the bridge. It also names
// extents among the interfaces of the items the runtimes make while they are
// not shown, the state "checkable" among a check box's states, and the role
// "menu" of a menu item that opens a submenu (the bridge knows no such role).
namespace qtaccess {

// Puts the layer in place once the bridge is on the bus (now, or when
// accessibility turns on). Call after the application object exists.
void InstallAtSpiSelection();

}  // namespace qtaccess

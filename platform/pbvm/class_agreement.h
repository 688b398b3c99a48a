#pragma once
// Whether the classes of an object library agree with what the program's
// generated code expects of them. That code creates each control by name as
// the type its place in the class's type list gives, stores it in its
// parent's field, runs the scripts listed for it, and creates the menu its
// window names; a library that disagrees is refused when it is read rather
// than failing while a window opens.
#include <string>
#include <vector>

#include "class_source.h"

namespace pbvm {

// Why the class's objects disagree with one another, its type list or its
// scripts: a control defined twice, a control without its parent or field,
// two controls in one field, an object missing from the type list, a script
// of no object. Empty when they agree.
std::string ClassDisagreement(const ClassDef& def);

// Why the classes disagree with one another: a window whose menu is no menu
// class among them, or not in the window's type list. Empty when they agree.
std::string LibraryDisagreement(const std::vector<const ClassDef*>& classes);

}  // namespace pbvm

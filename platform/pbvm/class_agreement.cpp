#include "class_agreement.h"

#include <map>
#include <set>
#include <utility>

namespace pbvm {

std::string ClassDisagreement(const ClassDef& def) {
    std::set<std::string> names;
    std::map<std::pair<std::string, int>, std::string> fields;  // (parent, field) -> control
    for (std::size_t i = 0; i < def.objects.size(); ++i) {
        const ObjectDef& o = def.objects[i];
        if (!names.insert(o.name).second) return "the object " + o.name + " is defined twice";
        if (def.typeId(o.name) == 0) return "the object " + o.name + " is not in the type list";
        if (i == 0) {
            if (!o.parent.empty() || o.field >= 0) return "the class " + o.name + " has a parent";
            continue;
        }
        if (o.parent.empty() || o.field < 0) return "the control " + o.name + " has no parent or no field";
        if (!names.count(o.parent)) return "the control " + o.name + " has the parent " + o.parent + ", not defined before it";
        auto [at, added] = fields.emplace(std::make_pair(o.parent, o.field), o.name);
        if (!added)
            return "the controls " + at->second + " and " + o.name + " share field " + std::to_string(o.field) + " of " +
                   o.parent;
    }
    for (const std::string& script : def.scripts) {
        const std::string object = script.substr(0, script.find(' '));
        if (!names.count(object)) return "the script " + script + " is of no object of the class";
    }
    return {};
}

std::string LibraryDisagreement(const std::vector<const ClassDef*>& classes) {
    for (const ClassDef* window : classes) {
        const std::string menu = window->objects.front().text("menuname");
        if (window->kind != "window" || menu.empty()) continue;
        bool found = false;
        for (const ClassDef* c : classes) found = found || (c->name == menu && c->kind == "menu");
        if (!found) return "the window " + window->name + " has the menu " + menu + ", which is no menu class of the library";
        if (window->typeId(menu) == 0) return "the window " + window->name + " has the menu " + menu + ", not in its type list";
    }
    return {};
}

}  // namespace pbvm

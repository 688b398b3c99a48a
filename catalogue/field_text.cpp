#include "field_text.h"

#include <string_view>

#include "dao.h"

namespace catalogue {

std::string FieldText(dao::Recordset& rs, const std::string& field) {
    const vb::Variant value = rs.Fields(field).Value();
    return value.IsNull() ? std::string() : value.ToString();
}

void ReadFieldText(dao::Recordset& rs, int index, std::string& text) {
    // A text stored as such is read where the recordset keeps it; any other
    // value (or a record being added) goes through the field's Value.
    const long position = rs.AbsolutePosition();
    std::string_view stored;
    if (position >= 0 && rs.PeekText(position, index, stored)) {
        text.assign(stored);
        return;
    }
    const vb::Variant value = rs.Fields(index).Value();
    if (value.IsNull()) {
        text.clear();
    } else {
        text = value.ToString();
    }
}

int FieldIndex(dao::Recordset& rs, const std::string& name) {
    const dao::Field& wanted = rs.Fields(name);
    int index = 0;
    while (&rs.Fields(index) != &wanted) ++index;
    return index;
}

}  // namespace catalogue

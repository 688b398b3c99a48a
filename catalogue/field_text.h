#pragma once
// The text of a field of a recordset's current row.
#include <string>

namespace dao {
class Recordset;
}

namespace catalogue {

// The field's value as text; a Null value counts as empty.
std::string FieldText(dao::Recordset& rs, const std::string& field);

// The same for the field at 0-based `index`, into `text`, whose memory is
// reused: a loop over many rows reads each text without a copy of its own.
void ReadFieldText(dao::Recordset& rs, int index, std::string& text);

// The 0-based index of the field `name` (case ignored); 3265 when there is none.
int FieldIndex(dao::Recordset& rs, const std::string& name);

}  // namespace catalogue

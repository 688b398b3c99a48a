#pragma once
// Retrieve: a DataWindow's query run on the engine connection of its
// transaction object, each row going straight into the DataWindow's rows as
// the statement steps to it; no copy of the result is kept on the way.
#include <optional>
#include <string>
#include <vector>

#include "dw_definition.h"
#include "dw_rows.h"

namespace dao {
class Connection;
}

namespace pbvm {

// Runs the query; throws vb::VBError with the database's number and text.
// The rows have one column for each result column (Null where the query
// has fewer); every value has the type and value that the field of a
// snapshot of the same query reads.
DwRows RetrieveRows(const DwDefinition& dw, const dao::Connection& connection,
                    const std::vector<std::optional<std::string>>& arguments);

}  // namespace pbvm

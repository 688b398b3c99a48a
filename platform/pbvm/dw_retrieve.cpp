#include "dw_retrieve.h"

#include <algorithm>

#include "connection.h"
#include "err.h"
#include "field_type.h"
#include "sql_dialect.h"

namespace pbvm {

namespace {

// The type of each of the first `count` result columns: the declared type of
// the column it comes from, or for an aggregate of a column that column's
// type in the file's tables.
std::vector<dao::ColumnType> columnTypes(sqlite3_stmt* s, int count, const std::string& sql,
                                         const dao::Connection& connection) {
    std::vector<std::string> aggregated = dao::AggregatedColumns(sql);
    const auto total = static_cast<std::size_t>(sqlite3_column_count(s));
    if (aggregated.size() != total) aggregated.assign(total, "");
    std::vector<dao::ColumnType> types;
    for (int i = 0; i < count; ++i) {
        const char* declared = sqlite3_column_decltype(s, i);
        dao::ColumnType type = dao::ColumnTypeFromDeclaration(declared ? declared : "");
        if (type.type == dao::dbUnknown && !aggregated[static_cast<std::size_t>(i)].empty())
            type = connection.columnTypeByName(aggregated[static_cast<std::size_t>(i)]);
        types.push_back(type);
    }
    return types;
}

bool readsAsStoredText(dao::DataTypeEnum type) {
    return type == dao::dbUnknown || type == dao::dbText || type == dao::dbMemo || type == dao::dbBinary ||
           type == dao::dbLongBinary;
}

// Column `column` of the statement's row, appended as a field of `type`
// reads it. Nulls and texts of text columns go in without a Variant.
void appendCell(DwRows& rows, sqlite3_stmt* s, int column, dao::ColumnType type) {
    sqlite3_value* v = sqlite3_column_value(s, column);
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        rows.appendNull();
        return;
    case SQLITE_INTEGER:
        rows.append(dao::VariantFromStored(type, dao::StoredValue::Integer, sqlite3_value_int64(v), 0.0, nullptr, 0));
        return;
    case SQLITE_FLOAT:
        rows.append(dao::VariantFromStored(type, dao::StoredValue::Real, 0, sqlite3_value_double(v), nullptr, 0));
        return;
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const std::size_t length = text ? static_cast<std::size_t>(sqlite3_value_bytes(v)) : 0;
        if (!text) text = "";
        if (readsAsStoredText(type.type)) rows.appendText({text, length});
        else rows.append(dao::VariantFromStored(type, dao::StoredValue::Text, 0, 0.0, text, length));
    }
    }
}

}  // namespace

DwRows RetrieveRows(const DwDefinition& dw, const dao::Connection& connection,
                    const std::vector<std::optional<std::string>>& arguments) {
    const std::string source = dw.sql(arguments);
    connection.handle();  // 3420 when the database was closed
    const dao::TranslatedStatement query = dao::TranslateStatement(source);
    if (query.kind != dao::StatementKind::Select)
        dao::RaiseEngineError(dao::errors::NotARecordSource, "Only a SELECT query or a table name can be opened as a recordset: " + source);
    const dao::Statement statement = connection.prepare(query.sql, dao::StatementKind::Select);
    sqlite3_stmt* s = statement.get();
    const int columns = static_cast<int>(dw.columns.size());
    const int count = std::min(sqlite3_column_count(s), columns);
    const std::vector<dao::ColumnType> types = columnTypes(s, count, query.sql, connection);
    DwRows rows(columns);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int i = 0; i < count; ++i) appendCell(rows, s, i, types[static_cast<std::size_t>(i)]);
        for (int i = count; i < columns; ++i) rows.appendNull();
    }
    if (rc != SQLITE_DONE) connection.fail(rc, dao::StatementKind::Select, query.sql);
    return rows;
}

}  // namespace pbvm

#pragma once
// The databases that transaction objects are connected to by CONNECT.
#include <memory>

#include "connection.h"
#include "dao.h"
#include "low_arena.h"

namespace pbvm {

// The database the transaction object is connected to; null when it is not
// connected.
std::shared_ptr<dao::Database> ConnectedDatabase(u32 transaction);
// The engine connection under that database, for statements the runtime
// steps through itself; null when it is not connected.
std::shared_ptr<dao::Connection> ConnectedEngine(u32 transaction);

}  // namespace pbvm

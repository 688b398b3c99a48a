#pragma once
// What a connection's reads see of its database file, as a mark: two marks
// taken on the same connection are equal only while no other connection
// (of this process or another) has committed a change to the file and the
// connection itself has written nothing, so the same query would read the
// same rows. A mark taken while a statement of the connection is reading
// stands for the data that statement reads.
#include <cstdint>

namespace dao {

struct ReadStamp {
    std::int64_t dataVersion = -1;  // -1: not known; equal to no other mark
    std::uint64_t writes = 0;       // statements the connection ran that may write

    bool known() const { return dataVersion >= 0; }
    bool operator==(const ReadStamp& other) const {
        return known() && dataVersion == other.dataVersion && writes == other.writes;
    }
};

}  // namespace dao

#pragma once
// Memory for SQLite's own small objects. Preparing a statement makes and
// frees a few hundred small objects (the parsed query, its column names,
// the program); through the C library's heap of a program that holds a
// million tree nodes and rows, each of them is a search among free chunks
// spread over that heap. Here they come from free lists by size, the last
// freed first, on pages of their own that stay warm from one statement to
// the next. Larger blocks (pages of the page cache) go to the heap as
// before. SQLite's own count of memory in use is left off: it takes a lock
// on every allocation and nothing here reads it.
//
// Takes effect only when called before the process's first use of SQLite;
// later it changes nothing. Returns whether it took effect.
namespace dao {

bool UseOwnMemoryForSqlite();

}  // namespace dao

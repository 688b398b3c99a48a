#pragma once
// A catalogue of a chosen size for the benchmarks: a program folder whose
// data folder holds the album pictures and an orvanta.mdb made from the
// sample database (its schema, customers and orders) with PRODUCTS and
// PRODUCTSbak refilled by `products` generated albums over `composers`
// composers. The albums of one composer are spread over the whole table
// (product i belongs to composer i mod `composers`), as a catalogue that
// grew over the years has them.
#include <filesystem>
#include <string>

namespace catalogue::bench {

// Makes <root>/bin/data with the catalogue; returns the program folder
// (<root>/bin). Throws std::runtime_error on failure.
std::filesystem::path MakeGeneratedCatalogue(const std::filesystem::path& root, int products, int composers);

// Adds `customers` customers (keys 1000 on) after the sample's own, with
// names, streets and towns of everyday length, to the catalogue's database.
void AddGeneratedCustomers(const std::filesystem::path& database, int customers);

// Adds `orders` orders (keys 1000 on): every tenth belongs to the sample
// customer `manyOrdersCustomer`, the others go round the generated
// customers; the products go round the first `products`.
void AddGeneratedOrders(const std::filesystem::path& database, int orders, int customers, int products,
                        int manyOrdersCustomer);

}  // namespace catalogue::bench

#pragma once

// Reply codes the callers act on, as the server gives them in the status
// record's status or error-code field. A code whose meaning belongs to one
// request is named beside that request.
namespace core {

// No row was found: nothing is stored under the key.
constexpr int FaerslaFannstEkki = 100;
// A row with the same key is in the table already.
constexpr int FaerslaThegarTil = 239;
// A unique key of the table holds the value already.
constexpr int LykillThegarTil = 268;

} // namespace core

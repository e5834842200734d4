#pragma once

namespace get_functions {

// Builds the fifteen box holders (their boxes not yet open) and registers
// each lazily by type, the builder returning that very holder. Holders that
// are registered already stay as they are.
void registerGet();

} // namespace get_functions

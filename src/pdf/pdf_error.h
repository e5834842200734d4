#pragma once

#include <stdexcept>

namespace pdf {

// Why a document could not be built, read or written.
class PdfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace pdf

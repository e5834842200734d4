/*
 * Gives the stored type's readable name, or the raw one when demangling fails.
 */
#include "object_ref.h"

#include <cxxabi.h>

#include <cstdlib>

namespace boxstore {

QString ObjectRef::typeName() const
{
    int status = 0;
    char *demangled = abi::__cxa_demangle(_ops->type->name(), nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : _ops->type->name());
    // __cxa_demangle allocates with malloc; freeing null does nothing.
    std::free(demangled);
    return name;
}

} // namespace boxstore

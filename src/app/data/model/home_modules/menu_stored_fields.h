#pragma once

// Field readers for the stored forms of the menu tree records. A field with a
// stored default gives it when the field is missing or null; any other field
// must be there. A field of the wrong kind means the row is not one of ours:
// reading fails rather than guessing.

#include "boxstore/field_table.h"

#include <QString>

namespace menu_stored {

int requiredInt(const boxstore::FieldTable &fields, int number);
int intOr(const boxstore::FieldTable &fields, int number, int fallback);
QString requiredText(const boxstore::FieldTable &fields, int number);
QString textOr(const boxstore::FieldTable &fields, int number, const QString &fallback);
bool boolOr(const boxstore::FieldTable &fields, int number, bool fallback);

} // namespace menu_stored

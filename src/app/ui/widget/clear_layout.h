#pragma once

class QLayout;

// Empties a layout that is about to be filled again: each widget leaves its
// parent at once (lookups by name see only the new ones) and is deleted once
// the current event is over, so a button may rebuild the view it sits in.
void clearLayout(QLayout *layout);

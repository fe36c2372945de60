#pragma once

namespace forms {

// Gives every text field that is made read-only the platform's read-only
// look (the window colour behind its text) and its own look back when it
// is made editable again, so that a field the user cannot change does not
// look like one to type into. Once per program; later calls do nothing.
void showReadOnlyFields();

} // namespace forms

#pragma once

// Every text field and grid cell of the program refuses a character the
// server's code page cannot carry as it is typed, pasted or dropped: one
// message names it ("Stafurinn ő er ekki leyfður") and the field keeps what
// it had. One filter on the application, so no window has to ask for it.
namespace forms {

// Installs the filter once; the form layer does it when the application
// starts.
void installTextGuard();

} // namespace forms

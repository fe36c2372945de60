#pragma once

// The calculation of a registration table ("&Reikna"): the server forms the
// table's units (request 512), the summary is fetched into its page (513),
// the ownership parts the server formed (514) are merged with the stored
// ones and every numbered part is stored again (616), and the spaces are
// read anew (622). The main window's status panel tells how far it got; its
// database panel looks busy while it runs.
namespace regtable {

class frmNyRein;

// The button: in the working database only (switching back to it from the
// register copy), the ownership parts page, the calculation, the cursor on
// the first part and the numbering and settlement buttons set for the user.
void Command3Click(frmNyRein& w);
// The whole calculation.
void Reikna(frmNyRein& w);
// The units (512); the server's status, 0 formed.
int Einingar(frmNyRein& w);
// The summary (513) into its grid from row 2 on; 0, or non-zero when refused.
int Samantekt(frmNyRein& w);
// The computed parts (514) merged with the stored parts (249), the numbered
// ones stored again; 0, or non-zero when 514 was refused.
int Eignir(frmNyRein& w);

} // namespace regtable

// The main window's position and size, kept from one run to the next in the geometry
// file beside the executable.
#pragma once

namespace app {

// Puts frmMain where the geometry file says; without a usable file it stays where it is.
void RestoreFormGeometry();
// Writes frmMain's place into the geometry file. A geometry that cannot be saved costs
// only the window's place; nothing to report.
void SaveFormGeometry();

}  // namespace app

// The main window's position and size, kept in an XML file beside the executable:
//   <CONFIG><frmMain Left=".." Top=".." Height=".." Width=".."/></CONFIG>
#pragma once

#include <optional>
#include <string>

namespace settings {

struct WindowGeometry {
    int Left = 0;
    int Top = 0;
    int Height = 0;
    int Width = 0;
    bool operator==(const WindowGeometry&) const = default;
};

// The executable's path with its extension replaced by ".xml" (added when it has none).
std::string WindowGeometryPath(const std::string& executablePath);
// The stored geometry, or nothing when the file is missing, unreadable, not such a
// document, or lacks one of the four whole numbers.
std::optional<WindowGeometry> LoadWindowGeometry(const std::string& path);
// Replaces the file as a whole; on failure error gets the file and the system's reason.
bool SaveWindowGeometry(const std::string& path, const WindowGeometry& geometry,
                        std::string& error);

}  // namespace settings

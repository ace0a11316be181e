/*
 * Carries frmMain's bounds to and from the geometry file; both ways derive its path from the
 * executable's, so a restore looks where the save wrote.
 */
#include "main/form_geometry.h"

#include <string>

#include "main/main_window.h"
#include "platform/platform.h"
#include "settings/window_geometry.h"

namespace app {

namespace {

std::string GeometryPath() {
    return settings::WindowGeometryPath(platform::Files().ExecutablePath());
}

}  // namespace

void RestoreFormGeometry() {
    if (auto g = settings::LoadWindowGeometry(GeometryPath())) {
        MainWindow().frmMain->SetBounds(
            {.left = g->Left, .top = g->Top, .width = g->Width, .height = g->Height});
    }
}

void SaveFormGeometry() {
    const platform::ui::Rect b = MainWindow().frmMain->Bounds();
    std::string ignored;
    // Fields are named because Height precedes Width here, unlike in Rect; by position the two
    // would be swapped.
    settings::SaveWindowGeometry(
        GeometryPath(), {.Left = b.left, .Top = b.top, .Height = b.height, .Width = b.width},
        ignored);
}

}  // namespace app

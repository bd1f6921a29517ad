// Creates the main window's controls from the layout table.
#pragma once

#include "app/window_resources_win32.h"

namespace quorvik::app {

// Every control becomes a child of the main window itself, placed at its
// container's offset, so that its notifications and colour requests reach
// the main window and GetDlgItem(main window, id) finds it.
void CreateControls(HWND window, HINSTANCE instance, double twips_per_pixel_x,
                    double twips_per_pixel_y, const WindowResources& resources);

}  // namespace quorvik::app

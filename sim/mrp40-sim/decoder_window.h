// The decoder's main window, titled "MRP40 Morse Decoder". Its children, in the order
// the bridge walks them: a status label, the "Pause"/"Type" button, the "Clear" button,
// and as the fourth the multi-line edit the decoded text grows in.
#pragma once

#include <windows.h>

#include "mrp40_options.h"
#include "typing_script.h"

namespace mrp40_sim {

inline constexpr const wchar_t* kWindowTitle = L"MRP40 Morse Decoder";

bool RegisterDecoderWindowClass(HINSTANCE instance);

// Creates and shows the window, typing the script unless options.idle. Null when that
// failed. Destroying the window ends the message loop.
HWND CreateDecoderWindow(HINSTANCE instance, const Options& options, TypingScript script);

}  // namespace mrp40_sim

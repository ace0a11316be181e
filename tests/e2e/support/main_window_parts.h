// The main window's parts as an operator names them, seen from outside.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "e2e/support/bridge.h"

namespace e2e {

HWND TabsOf(const Bridge& bridge);
int ActivePage(const Bridge& bridge);
// The pages, in the order of their tabs.
std::vector<HWND> Pages(const Bridge& bridge);
// A caption without its access-key marks.
std::string Caption(HWND window);
// What an operator would call the control ("panel", "Fldigi path", "Save Config"...).
std::string Describe(const Bridge& bridge, HWND control);
std::set<HWND> AllControls(const Bridge& bridge);
// Double-clicks the word in the receive panel as the mouse would and chooses the copy
// menu's item that many places down from its top. False when the menu did not open.
bool CopyWordFromPanel(Bridge& bridge, const std::wstring& word, int itemsDown);

}  // namespace e2e

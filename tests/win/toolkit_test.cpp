// The main window on the real Win32 toolkit, checked from the Win32 side: the windows
// exist with their captions, sit where the design puts them (96 DPI here), follow the
// form when it grows, and carry their fonts, hints and menus.
#include <cstdlib>
#include <string>
#include <vector>

#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "platform/win32/win32_form.h"
#include "toolkit_support.h"

using namespace toolkit_test;
using platform::ui::Rect;

namespace {

using MainWindowTest = MainWindowShown;

struct Placed {
    const char* name;
    const platform::ui::Control* control;
    const wchar_t* windowClass;
    const wchar_t* caption;
    Rect design;  // width 0: sized to the caption
};

TEST_F(MainWindowTest, ControlsHaveTheirCaptionsAndDesignPlacesAt96Dpi) {
    ASSERT_EQ(GetDpiForWindow(Hwnd(w->frmMain)), 96u) << "these places hold at 96 DPI";
    const std::vector<Placed> table = {
        {"RxPanel", w->RxPanel, L"BridgeRxPanel", L"", {0, 2, 433, 152}},
        {"btnClear", w->btnClear, L"Button", L"Clear", {436, 2, 75, 25}},
        {"GroupBox1", w->GroupBox1, L"Button", L"Status", {441, 30, 65, 62}},
        {"btSaveQSO", w->btSaveQSO, L"Button", L"Save QSO", {436, 96, 75, 25}},
        {"btnReverse", w->btnReverse, L"Button", L"", {436, 124, 75, 25}},
        {"Label1", w->Label1, L"Static", L"Path to Fldigi:", {8, 2, 0, 0}},
        {"edFldigiPath", w->edFldigiPath, L"Edit", L"", {4, 18, 192, 21}},
        {"btnBrwseFldigi", w->btnBrwseFldigi, L"Button", L"...", {200, 18, 30, 21}},
        {"Label2", w->Label2, L"Static", L"Path to MRP40:", {244, 2, 0, 0}},
        {"edMRP40Path", w->edMRP40Path, L"Edit", L"", {236, 18, 192, 21}},
        {"btnBrwseMRP40", w->btnBrwseMRP40, L"Button", L"...", {430, 18, 30, 21}},
        {"cbFreq", w->cbFreq, L"Button", L"Freq from Fldigi", {8, 72, 0, 0}},
        {"cbMode", w->cbMode, L"Button", L"Mode from Fldigi", {8, 98, 0, 0}},
        {"cbWOnly",
         w->cbWOnly,
         L"Button",
         L"Start Fldigi - Waterfall Only (SWL only)",
         {8, 126, 0, 0}},
        {"cbFldigiOnTop", w->cbFldigiOnTop, L"Button", L"Keep on top", {148, 72, 0, 0}},
        {"cbSWLMode", w->cbSWLMode, L"Button", L"SWL Mode", {148, 98, 0, 0}},
        {"cbOmniRig", w->cbOmniRig, L"Button", L"Control OmniRig", {256, 72, 0, 0}},
        {"cbAutoFldigi", w->cbAutoFldigi, L"Button", L"Autostart Fldigi", {256, 98, 0, 0}},
        {"btnSave", w->btnSave, L"Button", L"Save Config", {340, 124, 115, 25}},
        {"Label3", w->Label3, L"Static", L"Fldigi XML-RPC port:", {8, 47, 0, 0}},
        {"edFldigiPort", w->edFldigiPort, L"Edit", L"", {130, 44, 50, 21}},
        {"cbSpeakLines", w->cbSpeakLines, L"Button", L"Speak new lines", {376, 72, 0, 0}},
        {"cbCloseWithFldigi",
         w->cbCloseWithFldigi,
         L"Button",
         L"Close with Fldigi",
         {376, 98, 0, 0}},
        // Read by a screen reader as its words; drawn in the calls' looks.
        {"lgCalls",
         w->lgCalls,
         L"Static",
         L"Calls: new one, new band, new mode, new call, worked, dupe; Fldigi's call in bold",
         {8, 153, 498, app::kCallLegendHeight}},
    };
    for (const Placed& p : table) {
        SCOPED_TRACE(p.name);
        HWND hwnd = Hwnd(p.control);
        ASSERT_TRUE(IsWindow(hwnd));
        EXPECT_EQ(lstrcmpiW(ClassOf(hwnd).c_str(), p.windowClass), 0);
        EXPECT_EQ(CaptionOf(hwnd), p.caption);
        const RECT r = RectInParent(hwnd);
        EXPECT_EQ(r.left, p.design.left);
        EXPECT_EQ(r.top, p.design.top);
        if (p.design.width != 0) {
            EXPECT_EQ(r.right - r.left, p.design.width);
            EXPECT_EQ(r.bottom - r.top, p.design.height);
        } else {
            EXPECT_GT(r.right - r.left, 20) << "sized to its caption";
            EXPECT_GT(r.bottom - r.top, 10);
        }
    }
    // The column beside the panel: the same distances as in the design.
    EXPECT_EQ(RectInParent(Hwnd(w->btnClear)).left - RectInParent(Hwnd(w->RxPanel)).right, 3);
    EXPECT_EQ(RectInParent(Hwnd(w->GroupBox1)).left - RectInParent(Hwnd(w->RxPanel)).right, 8);

    // The status label sits inside the group box's frame, below its caption.
    const RECT label = RectInParent(Hwnd(w->lbTxRx));
    EXPECT_GE(label.left, 10);
    EXPECT_GT(label.top, 0);
    EXPECT_EQ(GetParent(Hwnd(w->lbTxRx)), Hwnd(w->GroupBox1));
}

TEST_F(MainWindowTest, FormHasItsCaptionDesignBoundsMenuBarAndPages) {
    HWND form = Hwnd(w->frmMain);
    EXPECT_EQ(WindowTextOf(form), L"Fldigi-->Torvel v1.1.3.3");
    const Rect bounds = w->frmMain->Bounds();
    EXPECT_EQ(bounds.left, 734);
    EXPECT_EQ(bounds.top, 149);
    EXPECT_EQ(bounds.width, 522);
    EXPECT_EQ(bounds.height, 199 + app::kCallLegendHeight + app::kStatusBarHeight);

    RECT client{};
    GetClientRect(form, &client);
    MENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    ASSERT_TRUE(GetMenuBarInfo(form, OBJID_MENU, 0, &bar));
    EXPECT_EQ(client.right, 522);
    EXPECT_EQ(client.bottom + (bar.rcBar.bottom - bar.rcBar.top),
              199 + app::kCallLegendHeight + app::kStatusBarHeight)
        << "the design height holds the menu bar and the client area";

    HMENU menu = GetMenu(form);
    ASSERT_EQ(GetMenuItemCount(menu), 2);
    wchar_t text[64];
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Start &Fldigi");
    GetMenuStringW(menu, 1, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Start &MRP40");

    // The page control fills the client area above the status bar; the pages fill its
    // display area.
    HWND tabs = Hwnd(w->PageControl1);
    EXPECT_EQ(ClassOf(tabs), L"SysTabControl32");
    const RECT tabsRect = RectInParent(tabs);
    const RECT statusRect = RectInParent(Hwnd(w->StatusBar1));
    EXPECT_EQ(tabsRect.right - tabsRect.left, client.right);
    EXPECT_EQ(tabsRect.bottom, statusRect.top);
    EXPECT_EQ(statusRect.bottom, client.bottom);
    ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    RECT display{};
    GetClientRect(tabs, &display);
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    const RECT page = RectInParent(Hwnd(w->TabSheet1));
    EXPECT_EQ(page.left, display.left);
    EXPECT_EQ(page.top, display.top);
    EXPECT_EQ(page.right, display.right);
    EXPECT_EQ(page.bottom, display.bottom);
    EXPECT_TRUE(IsWindowVisible(Hwnd(w->TabSheet1)));
    EXPECT_FALSE(IsWindowVisible(Hwnd(w->TabSheet2)));
    w->PageControl1->SetActivePage(1);
    EXPECT_FALSE(IsWindowVisible(Hwnd(w->TabSheet1)));
    EXPECT_TRUE(IsWindowVisible(Hwnd(w->TabSheet2)));
    EXPECT_EQ(w->PageControl1->ActivePage(), 1);
}

TEST_F(MainWindowTest, PanelGrowsWithTheFormAndTheColumnBesideItMoves) {
    const RECT panel = RectInParent(Hwnd(w->RxPanel));
    const RECT clear = RectInParent(Hwnd(w->btnClear));
    const RECT group = RectInParent(Hwnd(w->GroupBox1));
    const RECT reverse = RectInParent(Hwnd(w->btnReverse));
    const RECT save = RectInParent(Hwnd(w->btnSave));
    int resizes = 0;
    w->frmMain->onResize = [&] { ++resizes; };

    w->frmMain->SetBounds({100, 100, 722, 299 + app::kCallLegendHeight + app::kStatusBarHeight});
    EXPECT_EQ(resizes, 1);
    const Rect bounds = w->frmMain->Bounds();
    EXPECT_EQ(bounds.width, 722);
    EXPECT_EQ(bounds.height, 299 + app::kCallLegendHeight + app::kStatusBarHeight);

    const RECT panel2 = RectInParent(Hwnd(w->RxPanel));
    EXPECT_EQ(panel2.left, panel.left);
    EXPECT_EQ(panel2.top, panel.top);
    EXPECT_EQ(panel2.right, panel.right + 200);
    EXPECT_EQ(panel2.bottom, panel.bottom + 100);
    using Column = std::pair<RECT, const platform::ui::Control*>;
    for (const auto& [before, control] : {Column{clear, w->btnClear}, Column{group, w->GroupBox1},
                                          Column{reverse, w->btnReverse}}) {
        const RECT after = RectInParent(Hwnd(control));
        EXPECT_EQ(after.left, before.left + 200);
        EXPECT_EQ(after.top, before.top) << "kept at the top";
        EXPECT_EQ(after.right - after.left, before.right - before.left);
    }
    const RECT save2 = RectInParent(Hwnd(w->btnSave));
    EXPECT_EQ(save2.left, save.left) << "anchored to the top left";
    EXPECT_EQ(save2.top, save.top);

    // And back: the distances were kept, not accumulated.
    w->frmMain->SetBounds({100, 100, 522, 199 + app::kCallLegendHeight + app::kStatusBarHeight});
    EXPECT_EQ(RectInParent(Hwnd(w->RxPanel)).right, panel.right);
    EXPECT_EQ(RectInParent(Hwnd(w->btnClear)).left, clear.left);

    // Moving alone is no resize.
    w->frmMain->SetBounds({300, 200, 522, 199 + app::kCallLegendHeight + app::kStatusBarHeight});
    EXPECT_EQ(resizes, 2);
}

TEST_F(MainWindowTest, FontsHintsAndInitialStates) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Hwnd(w->RxPanel), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    // The system's fixed-pitch font, any character set, 13 pixels high at 96 DPI.
    EXPECT_STREQ(font.lfFaceName, L"");
    EXPECT_EQ(font.lfHeight, -13);
    EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(font.lfPitchAndFamily & 3, FIXED_PITCH);
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Hwnd(w->lbTxRx), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    EXPECT_EQ(font.lfHeight, -27);
    EXPECT_EQ(font.lfWeight, FW_BOLD);

    // Read-only: its text comes from the receiver alone.
    w->RxPanel->AppendLine("CQ");
    EXPECT_FALSE(SendMessageW(Hwnd(w->RxPanel), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x")));
    EXPECT_EQ(WindowTextOf(Hwnd(w->RxPanel)), L"CQ");

    // Hints: one tooltip for each control that has one (Save QSO, Save Config, the port, the
    // logbook, the spoken lines, the QSOs page's two buttons and Torvel's log export).
    auto* form = dynamic_cast<platform::win32::Win32Form*>(w->frmMain);
    ASSERT_NE(form, nullptr);
    HWND tips = form->Tooltips();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 8);
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = GetParent(Hwnd(w->btSaveQSO));
    tool.uId = reinterpret_cast<UINT_PTR>(Hwnd(w->btSaveQSO));
    tool.lpszText = text;
    SendMessageW(tips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"Save QSO in Torvel");

    std::vector<std::wstring> checked;
    for (auto* box : {w->cbFreq, w->cbMode, w->cbWOnly, w->cbFldigiOnTop, w->cbSWLMode,
                      w->cbOmniRig, w->cbAutoFldigi}) {
        if (SendMessageW(Hwnd(box), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            checked.push_back(CaptionOf(Hwnd(box)));
        }
    }
    EXPECT_EQ(checked, (std::vector<std::wstring>{L"Freq from Fldigi", L"Mode from Fldigi",
                                                  L"Control OmniRig"}));
    EXPECT_FALSE(w->Timer->Enabled());
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_TRUE(w->mnuRxEnable->Checked());
}

// Moved to a 144 DPI monitor, the form scales its controls and fonts by 1.5, and the
// anchored ones keep their distances, scaled.
TEST_F(MainWindowTest, MovingToAnotherDpiScalesControlsAndFonts) {
    HWND form = Hwnd(w->frmMain);
    RECT page96{};
    GetClientRect(Hwnd(w->TabSheet1), &page96);
    const int clearMargin96 = page96.right - RectInParent(Hwnd(w->btnClear)).right;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(form, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(form, GWL_EXSTYLE)), 144);
    RECT suggested{100, 100, 100 + 783 + (frame.right - frame.left),
                   100 + 299 + (frame.bottom - frame.top)};
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

    // (This process is not DPI aware, so the system keeps drawing the frame at 96 DPI
    // and the client area comes out a little wider; the form's bounds are not compared.)
    const RECT panel = RectInParent(Hwnd(w->RxPanel));
    const RECT clear = RectInParent(Hwnd(w->btnClear));
    EXPECT_EQ(panel.top, 3);
    EXPECT_NEAR(clear.left - panel.right, 4.5, 0.5) << "3 design pixels";
    EXPECT_EQ(clear.right - clear.left, 113);
    EXPECT_EQ(clear.bottom - clear.top, 38);
    RECT page{};
    GetClientRect(Hwnd(w->TabSheet1), &page);
    EXPECT_NEAR(page.right - clear.right, clearMargin96 * 1.5, 1.0);
    const RECT edit = RectInParent(Hwnd(w->edFldigiPath));
    EXPECT_EQ(edit.left, 6);
    EXPECT_EQ(edit.top, 27);
    // The path box also takes half of what the page grew beyond its scaled design width.
    EXPECT_NEAR(edit.right - edit.left, 288 + (page.right - MulDiv(page96.right, 144, 96)) / 2, 1);

    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Hwnd(w->RxPanel), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    EXPECT_EQ(font.lfHeight, -20);
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Hwnd(w->lbTxRx), WM_GETFONT, 0, 0)),
               sizeof(font), &font);
    EXPECT_EQ(font.lfHeight, -41);

    const char* dir = std::getenv("BRIDGE_SCREENSHOT_DIR");
    if (dir != nullptr) {
        w->RxPanel->AppendLine("CQ CQ DE DL1ABC K");
        w->lbTxRx->SetCaption("TX");
        w->lbTxRx->SetFontColor(0x0000FF);
        PumpUntil([] { return false; }, 500);
        SaveScreenshot(form, std::string(dir) + "/page1-144dpi.bmp");
    }
}

// The status bar lies along the form's bottom edge, as wide as the form, in two parts,
// and stays there when the form grows; the pages above it keep their whole height.
TEST_F(MainWindowTest, TheStatusBarLiesBelowThePagesInTwoParts) {
    HWND form = Hwnd(w->frmMain);
    HWND bar = Hwnd(w->StatusBar1);
    EXPECT_EQ(ClassOf(bar), L"msctls_statusbar32");
    EXPECT_EQ(SendMessageW(bar, SB_GETPARTS, 0, 0), 2);
    int edges[2] = {};
    SendMessageW(bar, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    EXPECT_EQ(edges[0], app::kLinkPartWidth);

    w->StatusBar1->SetPartText(0, "Fldigi: no answer on port 7362");
    w->StatusBar1->SetPartText(1, "Saved DL1ABC 14:32");
    w->StatusBar1->SetPartText(2, "nowhere");  // no such part: nothing changes
    EXPECT_EQ(w->StatusBar1->PartText(0), "Fldigi: no answer on port 7362");
    EXPECT_EQ(w->StatusBar1->PartText(1), "Saved DL1ABC 14:32");
    EXPECT_EQ(w->StatusBar1->PartText(2), "");
    // Another program reads the first part as the window's text.
    wchar_t text[64] = {};
    SendMessageW(bar, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Fldigi: no answer on port 7362");

    for (const Rect bounds : {Rect{100, 100, 722, 399}, Rect{100, 100, 470, 216}}) {
        w->frmMain->SetBounds(bounds);
        RECT client{};
        GetClientRect(form, &client);
        const RECT barRect = RectInParent(bar);
        EXPECT_EQ(barRect.left, 0);
        EXPECT_EQ(barRect.right, client.right);
        EXPECT_EQ(barRect.bottom, client.bottom);
        EXPECT_GE(barRect.bottom - barRect.top, 15);
        EXPECT_EQ(RectInParent(Hwnd(w->PageControl1)).bottom, barRect.top);
    }
    // At the design size the Setting page still shows its lowest controls whole.
    w->frmMain->SetBounds({100, 100, 522, 199 + app::kCallLegendHeight + app::kStatusBarHeight});
    RECT page{};
    GetClientRect(Hwnd(w->TabSheet2), &page);
    EXPECT_GE(page.bottom, RectInParent(Hwnd(w->btnSave)).bottom);
    EXPECT_GE(page.bottom, RectInParent(Hwnd(w->cbWOnly)).bottom);
    EXPECT_GE(page.bottom, RectInParent(Hwnd(w->lgCalls)).bottom);
}

// Both pages as the operator sees them, with text in the panel and the status shown.
// With BRIDGE_SCREENSHOT_DIR set, each page is also saved there as a BMP file.
TEST_F(MainWindowTest, BothPagesAreDrawnAsTheOperatorSeesThem) {
    const char* lines[] = {"CQ CQ CQ DE DL1ABC DL1ABC PSE K", "",
                           "DL1ABC DE G4XYZ GM UR RST 599 599 NAME JOHN QTH LONDON LONDON "
                           "HW? AR DL1ABC DE G4XYZ K",
                           "G4XYZ DE DL1ABC R FB JOHN TNX FER CALL UR 579 NAME HANS QTH "
                           "M\xC3\x9CNCHEN",
                           "73 TU SK"};
    for (const char* line : lines) w->RxPanel->AppendLine(line);
    w->RxPanel->SetCaretBeforeLastChar();
    w->lbTxRx->SetCaption("RX");
    w->lbTxRx->SetFontColor(0x008000);
    w->btnReverse->SetCaption("USB");
    w->edFldigiPath->SetText("C:\\Program Files\\Fldigi\\fldigi.exe");
    w->edMRP40Path->SetText("C:\\Program Files\\MRP40\\MRP40v61.exe");
    const char* dir = std::getenv("BRIDGE_SCREENSHOT_DIR");
    HWND form = Hwnd(w->frmMain);
    for (int page = 0; page < 2; ++page) {
        w->PageControl1->SetActivePage(page);
        RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        PumpUntil([] { return false; }, 500);
        if (dir != nullptr) {
            const std::string path = std::string(dir) + "/page" + std::to_string(page + 1) + ".bmp";
            EXPECT_TRUE(SaveScreenshot(form, path)) << path;
        }
    }
    // The pages' face colour, and the panel's window colour under its text.
    w->PageControl1->SetActivePage(0);
    PumpUntil([] { return false; }, 300);
    HWND panel = Hwnd(w->RxPanel);
    RECT inside{};
    GetClientRect(panel, &inside);
    EXPECT_EQ(ScreenColorAt(panel, inside.right - 4, inside.bottom - 4), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(ScreenColorAt(Hwnd(w->TabSheet1), 434, 60), GetSysColor(COLOR_BTNFACE));
}

}  // namespace

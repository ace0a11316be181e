#include "main/main_window_layout.h"

#include <string>

#include "main/main_window.h"
#include "panel/call_legend.h"
#include "platform/platform.h"

namespace app {

namespace {

using platform::ui::ControlSpec;
using platform::ui::Font;
using platform::ui::Rect;

constexpr unsigned kTopRight = platform::ui::kAnchorTop | platform::ui::kAnchorRight;

ControlSpec Spec(const std::string& name, Rect place, const std::string& caption = {},
                 const std::string& hint = {}, unsigned anchors = platform::ui::kAnchorTopLeft,
                 Font font = {}) {
    return ControlSpec{name, place, caption, hint, anchors, font};
}

// Access keys ("&" in a caption) are unique on each page, counting the menu bar and the
// tabs, which both pages share; the copy menu has its own.
void CreateReceivingPage(MainWindowControls& w) {
    auto& gui = platform::Gui();
    Font terminal{"Courier", 13, false, true};
    w.RxPanel = gui.CreateMemo(
        w.TabSheet1, Spec("RxPanel", {0, 2, 433, 152}, {}, {}, platform::ui::kAnchorAll, terminal));
    // The buttons and the status box keep their distance to the panel's right edge.
    w.btnClear =
        gui.CreateButton(w.TabSheet1, Spec("btnClear", {436, 2, 75, 25}, "&Clear", {}, kTopRight));
    w.GroupBox1 = gui.CreateGroupBox(w.TabSheet1,
                                     Spec("GroupBox1", {441, 30, 65, 62}, "Status", {}, kTopRight));
    w.lbTxRx = gui.CreateLabel(w.GroupBox1, Spec("lbTxRx", {10, 0, 0, 0}, {}, {},
                                                 platform::ui::kAnchorTopLeft, {"", 27, true}));
    w.btSaveQSO = gui.CreateButton(w.TabSheet1, Spec("btSaveQSO", {436, 96, 75, 25}, "Save &QSO",
                                                     "Save QSO in Torvel", kTopRight));
    w.btnReverse =
        gui.CreateButton(w.TabSheet1, Spec("btnReverse", {436, 124, 75, 25}, {}, {}, kTopRight));
}

void CreateSettingPage(MainWindowControls& w) {
    auto& gui = platform::Gui();
    auto* page = w.TabSheet2;
    // The two path boxes share the window's growth in width; a label's access key
    // moves the focus to the box after it.
    constexpr unsigned kGrow = platform::ui::kAnchorTopLeft | platform::ui::kGrowHalfWidth;
    constexpr unsigned kMove = platform::ui::kAnchorTopLeft | platform::ui::kMoveHalfWidth;
    w.Label1 = gui.CreateLabel(page, Spec("Label1", {8, 2, 0, 0}, "&Path to Fldigi:"));
    w.edFldigiPath = gui.CreateEdit(page, Spec("edFldigiPath", {4, 18, 192, 21}, {}, {}, kGrow));
    w.btnBrwseFldigi =
        gui.CreateButton(page, Spec("btnBrwseFldigi", {200, 18, 30, 21}, "...", {}, kMove));
    w.Label2 = gui.CreateLabel(page, Spec("Label2", {244, 2, 0, 0}, "Pat&h to MRP40:", {}, kMove));
    w.edMRP40Path =
        gui.CreateEdit(page, Spec("edMRP40Path", {236, 18, 192, 21}, {}, {}, kMove | kGrow));
    w.btnBrwseMRP40 =
        gui.CreateButton(page, Spec("btnBrwseMRP40", {430, 18, 30, 21}, "...", {}, kTopRight));

    // Made here so that Tab reaches it after the paths.
    w.Label3 = gui.CreateLabel(page, Spec("Label3", {8, 47, 0, 0}, "Fldigi &XML-RPC port:"));
    w.edFldigiPort =
        gui.CreateEdit(page, Spec("edFldigiPort", {130, 44, 50, 21}, {},
                                  "Fldigi's --xmlrpc-server-port; 7362 unless changed"));
    w.edFldigiPort->SetDigitsOnly();
    w.Label4 =
        gui.CreateLabel(page, Spec("Label4", {192, 47, 0, 0}, "Fldigi lo&gbook:", {}, kMove));
    w.edFldigiLogbook = gui.CreateEdit(
        page, Spec("edFldigiLogbook", {276, 44, 152, 21}, {},
                   "The logbook file Fldigi writes its QSOs to (Fldigi: Logbook, Open...)",
                   kMove | kGrow));
    w.btnBrwseLogbook =
        gui.CreateButton(page, Spec("btnBrwseLogbook", {430, 44, 30, 21}, "...", {}, kTopRight));

    // Check boxes are sized to their captions.
    w.cbFreq = gui.CreateCheckBox(page, Spec("cbFreq", {8, 72, 0, 0}, "Fre&q from Fldigi"));
    w.cbMode = gui.CreateCheckBox(page, Spec("cbMode", {8, 98, 0, 0}, "M&ode from Fldigi"));
    w.cbWOnly = gui.CreateCheckBox(
        page, Spec("cbWOnly", {8, 126, 0, 0}, "Start Fldigi - &Waterfall Only (SWL only)"));
    w.cbFldigiOnTop =
        gui.CreateCheckBox(page, Spec("cbFldigiOnTop", {148, 72, 0, 0}, "&Keep on top"));
    w.cbSWLMode = gui.CreateCheckBox(page, Spec("cbSWLMode", {148, 98, 0, 0}, "SW&L Mode"));
    w.cbOmniRig = gui.CreateCheckBox(page, Spec("cbOmniRig", {256, 72, 0, 0}, "&Control OmniRig"));
    w.cbAutoFldigi =
        gui.CreateCheckBox(page, Spec("cbAutoFldigi", {256, 98, 0, 0}, "&Autostart Fldigi"));
    w.cbSpeakLines = gui.CreateCheckBox(
        page, Spec("cbSpeakLines", {376, 72, 0, 0}, "Speak &new lines",
                   "While a screen reader runs, it reads out each line the decoders complete"));
    w.cbCloseWithFldigi =
        gui.CreateCheckBox(page, Spec("cbCloseWithFldigi", {376, 98, 0, 0}, "Clos&e with Fldigi"));
    // The design's check marks; the stored settings replace them when the window is shown.
    w.cbFreq->SetChecked(true);
    w.cbMode->SetChecked(true);
    w.cbOmniRig->SetChecked(true);
    w.cbSpeakLines->SetChecked(true);

    w.btnSave = gui.CreateButton(
        page, Spec("btnSave", {340, 124, 115, 25}, "Sa&ve Config", "To save the changes"));

    // Below the settings, where the window grows for it alone; as wide as the page.
    w.lgCalls = gui.CreateCallLegend(
        page, Spec("lgCalls", {8, 153, 498, kCallLegendHeight}, panel::LegendInWords(), {},
                   platform::ui::kAnchorTopLeft | platform::ui::kAnchorRight));
}

// The QSOs' fate, newest first, across the page's width so that the fate is read whole; the
// buttons below answer for a QSO that may not be in Torvel.
void CreateQsosPage(MainWindowControls& w) {
    auto& gui = platform::Gui();
    auto* page = w.TabSheet3;
    constexpr unsigned kBottomLeft = platform::ui::kAnchorLeft | platform::ui::kAnchorBottom;
    w.lbQsos = gui.CreateLabel(page, Spec("lbQsos", {4, 2, 0, 0}, "&QSOs, newest first:"));
    w.lvQsos = gui.CreateListView(
        page, Spec("lvQsos", {0, 18, 514, 102}, "QSOs", {}, platform::ui::kAnchorAll),
        {{"Call", 75}, {"Fldigi's time", 105}, {"Band", 45}, {"Mode", 55}, {"Fate", 230}});
    w.btnSaveAgain = gui.CreateButton(
        page, Spec("btnSaveAgain", {4, 124, 90, 25}, "Save &again",
                   "Fills the QSO into Torvel and saves it once more", kBottomLeft));
    w.btnInTorvel = gui.CreateButton(
        page, Spec("btnInTorvel", {98, 124, 100, 25}, "It &is in Torvel",
                   "Torvel's log has the QSO: the bridge counts it as saved", kBottomLeft));
    w.btnSaveAgain->SetEnabled(false);
    w.btnInTorvel->SetEnabled(false);
    // Beside the QSOs the calls are judged by, as the Setting page has no room left; kept
    // by Save Config as every setting.
    constexpr unsigned kBottomGrow = kBottomLeft | platform::ui::kAnchorRight;
    w.lbTorvelExport = gui.CreateLabel(
        page, Spec("lbTorvelExport", {206, 129, 0, 0}, "Torvel log e&xport:", {}, kBottomLeft));
    w.edTorvelExport = gui.CreateEdit(
        page, Spec("edTorvelExport", {312, 126, 164, 21}, {},
                   "An ADIF export of Torvel's log: its QSOs count for the calls' standing in "
                   "the panel (press Save Config on the Setting page)",
                   kBottomGrow));
    w.btnBrwseExport =
        gui.CreateButton(page, Spec("btnBrwseExport", {478, 126, 30, 21}, "...", {},
                                    platform::ui::kAnchorBottom | platform::ui::kAnchorRight));
}

void CreateCopyMenu(MainWindowControls& w) {
    auto* menu = platform::Gui().CreatePopupMenu("PopupMenu1");
    w.PopupMenu1 = menu;
    w.mnuRxEnable = menu->AddItem("mnuRxEnable", "Receiving &enabled");
    w.mnuRxEnable->SetChecked(true);
    w.MenuItem1 = menu->AddItem("MenuItem1", "Copy to &Callsign (HRD)");
    w.MenuItem7 = menu->AddItem("MenuItem7", "Copy to &Worked");
    w.MenuItem2 = menu->AddItem("MenuItem2", "Copy to &Name");
    w.MenuItem3 = menu->AddItem("MenuItem3", "Copy to &QTH");
    w.MenuItem4 = menu->AddItem("MenuItem4", "Copy to &Grid");
    w.MenuItem8 = menu->AddItem("MenuItem8", "Copy to RST &Received");
    w.MenuItem9 = menu->AddItem("MenuItem9", "Copy to RST &Sent");
    w.MenuItem5 = menu->AddItem("MenuItem5", "Copy to S&tate");
    w.MenuItem6 = menu->AddItem("MenuItem6", "Copy to &IOTA");
    w.MenuItem13 = menu->AddItem("MenuItem13", "-");
    w.MenuItem10 = menu->AddItem("MenuItem10", "Copy to Co&mment (WKD)");
    w.MenuItem11 = menu->AddItem("MenuItem11", "Copy to E&xch HRD");
    w.MenuItem12 = menu->AddItem("MenuItem12", "Copy to Exch W&KD");
}

}  // namespace

void CreateMainWindowControls() {
    auto& gui = platform::Gui();
    ResetMainWindow();
    MainWindowControls& w = MainWindow();

    // The design height holds the menu bar, the key to the calls' looks and the status bar.
    w.frmMain =
        gui.CreateForm(Spec("frmMain", {734, 149, 522, 199 + kCallLegendHeight + kStatusBarHeight},
                            kMainWindowCaption));
    w.mnuFldigi = w.frmMain->AddMenuItem("mnuFldigi", "Start &Fldigi");
    w.mnuMRP = w.frmMain->AddMenuItem("mnuMRP", "Start &MRP40");

    // The page control fills the client area between the menu bar and the status bar.
    w.PageControl1 =
        gui.CreatePageControl(w.frmMain, Spec("PageControl1", {0, 0, 522, 179 + kCallLegendHeight},
                                              {}, {}, platform::ui::kFillParent));
    // Made before the pages' controls, which keep their distances to the area above it.
    w.StatusBar1 = gui.CreateStatusBar(
        w.frmMain, Spec("StatusBar1", {0, 179 + kCallLegendHeight, 522, kStatusBarHeight}),
        {kLinkPartWidth});
    w.TabSheet1 = w.PageControl1->AddPage("TabSheet1", "&Receiving");
    w.TabSheet2 = w.PageControl1->AddPage("TabSheet2", "&Setting");
    w.TabSheet3 = w.PageControl1->AddPage("TabSheet3", "QSOs &to Torvel");
    CreateReceivingPage(w);
    CreateSettingPage(w);
    CreateQsosPage(w);
    w.PageControl1->SetActivePage(0);

    CreateCopyMenu(w);
    w.RxPanel->SetPopupMenu(w.PopupMenu1);

    w.Timer = gui.CreateTimer("Timer", 500);
    w.Timer1 = gui.CreateTimer("Timer1", 1000);
    w.Timer->SetEnabled(false);
    w.Timer1->SetEnabled(false);
}

platform::ui::FileDialogOptions FldigiDialogOptions() {
    return {".exe", "fldigi.exe", "Programs (*.exe)|*.exe|All files (*.*)|*.*",
            "C:\\Program Files\\Fldigi"};
}

platform::ui::FileDialogOptions LogbookDialogOptions() {
    return {".adi", "logbook.adi", "ADIF logbooks (*.adi;*.adif)|*.adi;*.adif|All files (*.*)|*.*",
            ""};
}

platform::ui::FileDialogOptions Mrp40DialogOptions() {
    return {"", "MRP40v61.exe",
            "MRP40 (MRP40*.exe)|MRP40*.exe|Programs (*.exe)|*.exe|All files (*.*)|*.*",
            "C:\\Program Files"};
}

}  // namespace app

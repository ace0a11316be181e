// The main window built on the in-memory toolkit: what the rest of the program relies
// on (the copy menu's order, the panel's menu, initial states, the anchored column).
#include <string>
#include <vector>

#include "main/main_window.h"
#include "main/main_window_layout.h"
#include "memory_toolkit_fixture.h"

using namespace platform;
using platform::memory::MemoryCheckBox;
using platform::memory::MemoryMemo;
using platform::memory::MemoryPopupMenu;
using platform::memory::MemoryWidget;

namespace {

// Builds the main window afresh for each test. The tests then look at it from two sides: through
// the pointers in app::MainWindow(), which the program uses, and by control name through the
// toolkit, so a pointer set to the wrong control shows up.
class MainWindowLayoutTest : public MemoryToolkitTest {
  protected:
    void SetUp() override {
        // Must come first, because it installs the toolkit in which the tests later look the
        // controls up.
        MemoryToolkitTest::SetUp();
        app::CreateMainWindowControls();
    }
};

TEST_F(MainWindowLayoutTest, CopyMenuIsThePanelsPopupWithItsItemsInOrder) {
    auto& w = app::MainWindow();
    auto& menu = toolkit.Popup("PopupMenu1");
    // Compares pointers, so a second menu with the same items would not pass.
    EXPECT_EQ(toolkit.Get<MemoryMemo>("RxPanel").PopupMenu(), w.PopupMenu1);
    std::vector<std::string> names;
    for (const auto& item : menu.Items()) names.push_back(item->Name());
    // The whole list is compared, so an added, missing or moved item fails. The numbers in the
    // names do not follow the menu order: MenuItem7 stands second after mnuRxEnable, and
    // MenuItem13 between MenuItem6 and MenuItem10.
    EXPECT_EQ(names, (std::vector<std::string>{"mnuRxEnable", "MenuItem1", "MenuItem7", "MenuItem2",
                                               "MenuItem3", "MenuItem4", "MenuItem8", "MenuItem9",
                                               "MenuItem5", "MenuItem6", "MenuItem13", "MenuItem10",
                                               "MenuItem11", "MenuItem12"}));
    EXPECT_TRUE(w.mnuRxEnable->Checked());
    EXPECT_TRUE(menu.FindItem("MenuItem13")->IsSeparator());
    EXPECT_EQ(w.MenuItem12, menu.FindItem("MenuItem12"));
    EXPECT_EQ(w.MenuItem1->Caption(), "Copy to Callsign (HRD)");
}

// Windows takes Tab through a page's controls in the order they were made, which is the
// order this toolkit keeps them in: so the order is checked here as well as under Wine.
TEST_F(MainWindowLayoutTest, TabGoesThroughEachPagesControlsInTheOrderTheyAreMade) {
    // Keeps the toolkit's creation order and filters it twice: by control type, then by the page
    // the control lies on.
    const auto tabStops = [&](const std::string& page) {
        std::vector<std::string> names;
        for (const auto& widget : toolkit.Widgets()) {
            // Only these four types count as tab stops here; a widget of another type is passed
            // over even when it lies on the page.
            const bool takesFocus = dynamic_cast<memory::MemoryEdit*>(widget.get()) ||
                                    dynamic_cast<memory::MemoryButton*>(widget.get()) ||
                                    dynamic_cast<memory::MemoryCheckBox*>(widget.get()) ||
                                    dynamic_cast<memory::MemoryMemo*>(widget.get());
            // Climbs from the parent until it meets the page or runs out of parents. A control
            // nested in a group box on the page therefore still counts, while one on the other
            // page ends at null and is left out.
            MemoryWidget* above = widget->Parent();
            while (above != nullptr && above->Spec().name != page) above = above->Parent();
            if (takesFocus && above != nullptr) names.push_back(widget->Spec().name);
        }
        return names;
    };
    EXPECT_EQ(tabStops("TabSheet1"),
              (std::vector<std::string>{"RxPanel", "btnClear", "btSaveQSO", "btnReverse"}));
    EXPECT_EQ(
        tabStops("TabSheet2"),
        (std::vector<std::string>{"edFldigiPath", "btnBrwseFldigi", "edMRP40Path", "btnBrwseMRP40",
                                  "edFldigiPort", "edFldigiLogbook", "btnBrwseLogbook", "cbFreq",
                                  "cbMode", "cbWOnly", "cbFldigiOnTop", "cbSWLMode", "cbOmniRig",
                                  "cbAutoFldigi", "cbSpeakLines", "cbCloseWithFldigi", "btnSave"}));
}

TEST_F(MainWindowLayoutTest, StartsOnTheReceivingPageWithTimersOffAndDesignCheckMarks) {
    auto& w = app::MainWindow();
    EXPECT_EQ(w.PageControl1->ActivePage(), 0);
    EXPECT_EQ(toolkit.Get<memory::MemoryContainer>("TabSheet1").Caption(), "Receiving");
    EXPECT_EQ(toolkit.Get<memory::MemoryContainer>("TabSheet2").Caption(), "Setting");
    // Both timers already have their intervals while off, so enabling one is enough to start it at
    // the right pace.
    EXPECT_FALSE(w.Timer->Enabled());
    EXPECT_FALSE(w.Timer1->Enabled());
    EXPECT_EQ(w.Timer->Interval(), 500u);
    EXPECT_EQ(w.Timer1->Interval(), 1000u);
    // Collecting the names of the ticked boxes tests both states at once: a box wrongly ticked or
    // wrongly clear changes the list, and the failure message names it.
    std::vector<std::string> checked;
    for (const char* name : {"cbFreq", "cbMode", "cbWOnly", "cbFldigiOnTop", "cbSWLMode",
                             "cbOmniRig", "cbAutoFldigi", "cbSpeakLines"}) {
        if (toolkit.Get<MemoryCheckBox>(name).Checked()) checked.push_back(name);
    }
    EXPECT_EQ(checked, (std::vector<std::string>{"cbFreq", "cbMode", "cbOmniRig", "cbSpeakLines"}));
    EXPECT_EQ(toolkit.MainForm()->Caption(), "Fldigi-->Torvel v1.1.3.3");
    ASSERT_EQ(toolkit.MainForm()->MenuItems().size(), 2u);
    EXPECT_EQ(w.mnuFldigi->Caption(), "Start Fldigi");
    EXPECT_EQ(w.mnuMRP->Caption(), "Start MRP40");
}

TEST_F(MainWindowLayoutTest, PanelGrowsAndTheColumnBesideItKeepsToTheRight) {
    // Holding the top and right edges but not the left moves a control with the right border
    // without stretching it.
    const unsigned topRight = ui::kAnchorTop | ui::kAnchorRight;
    struct Case {
        const char* name;
        unsigned anchors;
        const char* parent;
    };
    // Anchors work relative to the parent, so each case names both. lbTxRx is held top left, yet
    // still moves with the right border because its parent GroupBox1 does.
    for (const Case& c :
         {Case{"PageControl1", ui::kFillParent, "frmMain"},
          Case{"RxPanel", ui::kAnchorAll, "TabSheet1"}, Case{"btnClear", topRight, "TabSheet1"},
          Case{"GroupBox1", topRight, "TabSheet1"}, Case{"btSaveQSO", topRight, "TabSheet1"},
          Case{"btnReverse", topRight, "TabSheet1"},
          Case{"lbTxRx", ui::kAnchorTopLeft, "GroupBox1"},
          Case{"btnSave", ui::kAnchorTopLeft, "TabSheet2"}}) {
        const MemoryWidget* widget = toolkit.FindWidget(c.name);
        // Stops the test at a name that is not found, since the next lines dereference the
        // pointer.
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->Anchors(), c.anchors) << c.name;
        EXPECT_EQ(widget->Parent()->Name(), c.parent) << c.name;
    }
    const auto& panel = toolkit.FindWidget("RxPanel")->Spec();
    EXPECT_EQ(panel.font.face, "Courier");
    EXPECT_TRUE(panel.font.fixedPitch);
    EXPECT_TRUE(toolkit.FindWidget("lbTxRx")->Font().bold);
    EXPECT_EQ(toolkit.FindWidget("btSaveQSO")->Hint(), "Save QSO in Torvel");
}

}  // namespace

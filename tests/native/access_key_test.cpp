// Access keys: how a caption's marks read, and the main window's keys, which must be
// unique wherever one Alt+letter could reach two controls.
#include "ui_rules/access_key.h"

#include <map>
#include <string>
#include <vector>

#include "main/main_window_layout.h"
#include "main/panel_commands.h"
#include "memory_toolkit_fixture.h"

using platform::memory::MemoryWidget;
using platform::memory::WidgetKind;
using ui_rules::AccessKeyOf;
using ui_rules::PlainCaption;

namespace {

// A single & before a character names the key, returned upper-case whatever the caption's case
// ("&clear" gives 'C'). A doubled && is a literal ampersand and a trailing & stays as text; both
// give 0, no key.
TEST(AccessKey, MarksReadAsWindowsReadsThem) {
    struct Case {
        const char* caption;
        const char* plain;
        char key;
    };
    const Case cases[] = {
        {"Save &QSO", "Save QSO", 'Q'},     {"&clear", "clear", 'C'},
        {"Tom && Jerry", "Tom & Jerry", 0}, {"A && &B", "A & B", 'B'},
        {"no mark", "no mark", 0},          {"", "", 0},
        {"trailing &", "trailing &", 0},    {"Z\xC3\xBCrich &4", "Z\xC3\xBCrich 4", '4'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainCaption(c.caption), c.plain) << c.caption;
        EXPECT_EQ(AccessKeyOf(c.caption), c.key) << c.caption;
    }
}

class MainWindowAccessKeys : public MemoryToolkitTest {
  protected:
    // The base fixture is set up first, then the main window's controls are created, so each test
    // inspects a freshly built form.
    void SetUp() override {
        MemoryToolkitTest::SetUp();
        app::CreateMainWindowControls();
    }
    // The page a control stands on, or null for the form and the page control.
    static const MemoryWidget* PageOf(const MemoryWidget& widget) {
        // The walk starts at the widget itself, so a page counts as its own page; callers looking
        // for controls on it must skip that case.
        for (const MemoryWidget* w = &widget; w != nullptr; w = w->Parent()) {
            if (w->Kind() == WidgetKind::kPage) return w;
        }
        return nullptr;
    }
};

// The shared keys have to be complete before any control is checked, hence a first pass over the
// widgets for the tabs and a second for what stands on them. Controls on different pages may use
// the same letter.
TEST_F(MainWindowAccessKeys, NoTwoAlikeOnAPageCountingTheMenuBarAndTheTabs) {
    // What every page shares: the menu bar and the tabs.
    std::map<char, std::string> shared;
    for (const auto& item : toolkit.MainForm()->MenuItems()) {
        const char key = AccessKeyOf(item->MarkedCaption());
        EXPECT_NE(key, 0) << item->Name();
        EXPECT_TRUE(shared.emplace(key, item->Name()).second) << item->Name();
    }
    std::map<const MemoryWidget*, std::map<char, std::string>> perPage;
    for (const auto& widget : toolkit.Widgets()) {
        if (widget->Kind() != WidgetKind::kPage) continue;
        const char key = AccessKeyOf(widget->Spec().caption);
        EXPECT_NE(key, 0) << widget->Name();
        EXPECT_TRUE(shared.emplace(key, widget->Name()).second) << widget->Name();
    }
    for (const auto& widget : toolkit.Widgets()) {
        const MemoryWidget* page = PageOf(*widget);
        if (page == nullptr || page == widget.get()) continue;
        // The reverse button is captioned at run time, with the sideband.
        const std::string caption =
            widget->Name() == "btnReverse" ? app::SidebandCaption(false) : widget->Spec().caption;
        const char key = AccessKeyOf(caption);
        // Only buttons and check boxes with an ASCII letter in the caption must have a key. Other
        // kinds may go without, but a key they do have still counts below.
        const bool wantsKey =
            (widget->Kind() == WidgetKind::kButton || widget->Kind() == WidgetKind::kCheckBox) &&
            caption.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                std::string::npos;
        if (wantsKey) {
            EXPECT_NE(key, 0) << widget->Name() << " has no access key";
        }
        // Controls without a key would otherwise collide with each other under 0.
        if (key == 0) continue;
        auto& keys = perPage[page];
        // A page's map starts as a copy of the shared keys, so one emplace catches a clash with
        // the menu bar, a tab or a sibling. A failed emplace keeps the earlier entry, which the
        // message then names.
        if (keys.empty()) keys = shared;
        EXPECT_TRUE(keys.emplace(key, widget->Name()).second)
            << widget->Name() << " and " << keys[key] << " both have Alt+" << key;
    }
    // A page enters the map with its first keyed control, so this also proves the loop above did
    // check three pages.
    EXPECT_EQ(perPage.size(), 3u);
}

TEST_F(MainWindowAccessKeys, EveryCopyMenuItemHasItsOwn) {
    std::map<char, std::string> keys;
    for (const auto& item : toolkit.Popup("PopupMenu1").Items()) {
        // Separators carry no key. The items are compared only with each other, not with the menu
        // bar or the tabs.
        if (item->IsSeparator()) continue;
        const char key = AccessKeyOf(item->MarkedCaption());
        EXPECT_NE(key, 0) << item->Name();
        EXPECT_TRUE(keys.emplace(key, item->Name()).second)
            << item->Name() << " and " << keys[key] << " both have " << key;
    }
}

}  // namespace

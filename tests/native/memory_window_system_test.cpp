#include "platform/memory/memory_window_system.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::memory::MemoryWindowSystem;

class MemoryWindows : public ::testing::Test {
  protected:
    MemoryWindowSystem ws;
    platform::WindowHandle top = ws.AddTopLevel({"TForm", "Main", 1, false, std::nullopt});
    platform::WindowHandle a1 = ws.AddChild(top, "TPanel", "a1");
    platform::WindowHandle edit = ws.AddChild(top, "TEdit", "e");
    platform::WindowHandle a2 = ws.AddChild(top, "tpanel", "a2");
};

TEST_F(MemoryWindows, FindWindowExAWalksChildrenInCreationOrderIgnoringCase) {
    EXPECT_EQ(ws.FindWindowExA(top, 0, "TPANEL", nullptr), a1);
    // After a child of another class, as after a child of the same class.
    EXPECT_EQ(ws.FindWindowExA(top, edit, "TPanel", nullptr), a2);
    EXPECT_EQ(ws.FindWindowExA(top, a2, "TPanel", nullptr), 0u);
    EXPECT_EQ(ws.FindWindowExA(top, 0, nullptr, "A2"), a2);
    // A null parent searches the top-level windows; a child-after under another parent
    // finds nothing.
    EXPECT_EQ(ws.FindWindowExA(0, 0, "TForm", nullptr), top);
    EXPECT_EQ(ws.FindWindowExA(a1, edit, nullptr, nullptr), 0u);
    EXPECT_EQ(ws.GetWindow(top, platform::kGwChild), a1);
    EXPECT_EQ(ws.GetWindow(a1, platform::kGwHwndNext), edit);
}

TEST_F(MemoryWindows, TextMessagesFollowWin32) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    ws.SetText(edit, "0123456789");
    EXPECT_EQ(ws.SendMessageA(edit, platform::msg::kGetTextLength, 0, 0), 10);
    EXPECT_EQ(
        ws.SendMessageA(edit, platform::msg::kGetText, 4, reinterpret_cast<std::intptr_t>(buffer)),
        3);
    EXPECT_STREQ(buffer, "012");
    EXPECT_EQ(buffer[4], 'x');  // nothing beyond wParam bytes
    ws.SendMessageA(edit, platform::msg::kSetText, 0, 0);
    EXPECT_EQ(ws.Text(edit), "");

    // The null window receives nothing and answers 0.
    EXPECT_EQ(ws.SendMessageA(0, platform::msg::kGetTextLength, 0, 0), 0);
    EXPECT_EQ(ws.Sent().size(), 3u);
    EXPECT_EQ(ws.CountCalls("SendMessageA"), 4u);
}

// A timed send delivers as SendMessageA does, fails for the null window, and fails with
// nothing delivered while the window's thread does not answer; a plain send still goes.
TEST_F(MemoryWindows, TimedSendsFailWhileTheThreadDoesNotAnswer) {
    std::intptr_t answer = -1;
    const auto send = [&](platform::WindowHandle window) {
        return ws.SendMessageTimeoutA(window, platform::msg::kSetText, 0,
                                      reinterpret_cast<std::intptr_t>("new"),
                                      platform::kSmtoAbortIfHung, 2000, &answer);
    };
    EXPECT_TRUE(send(edit));
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(ws.Text(edit), "new");
    EXPECT_FALSE(send(0));

    ws.SetText(edit, "old");
    ws.SetAnswering(1, false);
    EXPECT_FALSE(send(edit));
    EXPECT_EQ(ws.Text(edit), "old");
    ws.SendMessageA(edit, platform::msg::kSetText, 0, reinterpret_cast<std::intptr_t>("plain"));
    EXPECT_EQ(ws.Text(edit), "plain");
    ws.SetAnswering(1, true);
    EXPECT_TRUE(send(edit));

    const auto timed = ws.CallsTo("SendMessageTimeoutA");
    ASSERT_EQ(timed.size(), 4u);
    EXPECT_EQ(timed[0].number, 2000);
    EXPECT_EQ(timed[0].flags, platform::kSmtoAbortIfHung);
    EXPECT_EQ(timed[0].text, std::optional<std::string>("new"));
    EXPECT_EQ(ws.Sent().size(), 3u);
}

TEST_F(MemoryWindows, MenusAnswerAsUser32) {
    using platform::memory::MenuItemSpec;
    platform::memory::WindowSpec spec{"TMenuOwner", "", 1, false, std::nullopt};
    spec.menu = std::vector<MenuItemSpec>{MenuItemSpec::Popup({MenuItemSpec::Command(42)})};
    const auto owner = ws.AddTopLevel(spec);
    const auto bar = ws.GetMenu(owner);
    EXPECT_NE(bar, 0u);
    EXPECT_EQ(ws.GetMenuItemID(bar, 0), 0xFFFFFFFFu);  // opens a submenu
    EXPECT_EQ(ws.GetMenuItemID(ws.GetSubMenu(bar, 0), 0), 42u);
    EXPECT_EQ(ws.GetSubMenu(bar, 1), 0u);
    EXPECT_EQ(ws.GetMenuItemID(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(ws.GetMenu(top), 0u);
}

}  // namespace

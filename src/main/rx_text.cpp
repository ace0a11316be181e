#include "main/rx_text.h"

#include "main/app_state.h"
#include "platform/platform.h"
#include "platform/utf8.h"

namespace app {
namespace {

// Keeps the panel's drawing suspended while alive, so that the drawing is resumed on
// every way out, also when the panel throws.
class DrawingSuspended {
  public:
    explicit DrawingSuspended(platform::WindowHandle window) {
        platform::Windows().LockWindowUpdate(window);
    }
    ~DrawingSuspended() { platform::Windows().LockWindowUpdate(0); }
    DrawingSuspended(const DrawingSuspended&) = delete;
    DrawingSuspended& operator=(const DrawingSuspended&) = delete;
};

// Removes the last character of the line: a whole UTF-8 sequence when the line ends in
// a valid one, otherwise the last byte, so an erased accented letter leaves no half
// character behind. The panel counts characters by the same rule.
void EraseLastCharacter(std::string& line) {
    if (line.empty()) return;
    line.erase(platform::utf8::CharacterStart(line, line.size() - 1));
}

}  // namespace

void AddText(platform::ui::Memo& panel, const std::string& text) {
    if (text.empty()) return;
    DrawingSuspended suspended(panel.Handle());

    bool& lastWasLineBreak = State().LastWasLineBreak;
    int last = panel.LineCount() - 1;  // index of the open line
    std::string open;
    if (last < 0) {
        panel.AppendLine("");
        last = 0;
        lastWasLineBreak = false;
    } else {
        open = panel.Line(last);
    }

    const auto closeLine = [&] {
        panel.SetLine(last, open);
        panel.AppendLine("");
        ++last;
        open.clear();
    };

    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == 0x0D || byte == 0x0A) {
            if (!lastWasLineBreak) {
                closeLine();
                lastWasLineBreak = true;
            }
            continue;
        }
        lastWasLineBreak = false;
        if (byte == 0x08) {
            EraseLastCharacter(open);
        } else if (byte == 0x20) {
            if (open.size() > kWrapAfterBytes) {
                closeLine();
            } else {
                open.push_back(ch);
            }
        } else if (byte > 0x20) {
            open.push_back(ch);
        }
        // Every other control byte is dropped.
    }

    panel.SetLine(last, open);
    panel.SetCaretBeforeLastChar();
}

}  // namespace app

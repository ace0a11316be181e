#include "main/rx_text.h"

#include <algorithm>

#include "main/app_state.h"
#include "platform/platform.h"
#include "text/utf8.h"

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
    line.erase(text::utf8::CharacterStart(line, line.size() - 1));
}

// Whether the open line is broken before this byte: it holds kHardBreakBytes, and the byte
// does not continue the line's last character (a continuation byte, of which a character
// has at most three).
bool HardBreakBefore(const std::string& open, unsigned char byte) {
    if (open.size() < kHardBreakBytes) return false;
    const bool continuation = (byte & 0xC0) == 0x80;
    return !continuation || open.size() >= kHardBreakBytes + 3;
}

// Drops the oldest lines past the scrollback, all in one change.
void KeepScrollback(platform::ui::Memo& panel, int count) {
    std::size_t bytes = panel.TextLength();
    int drop = std::max(count - kScrollbackLines, 0);
    if (drop == 0 && bytes <= kScrollbackBytes) return;
    for (int i = 0; i < drop; ++i) bytes -= panel.Line(i).size() + 2;
    while (bytes > kScrollbackBytes && drop < count - 1) {
        bytes -= panel.Line(drop).size() + 2;
        ++drop;
    }
    panel.RemoveFirstLines(drop);
}

}  // namespace

void AddText(platform::ui::Memo& panel, const std::string& text) {
    if (text.empty()) return;
    DrawingSuspended suspended(panel.Handle());
    // An operator reading back keeps the view; at the end, the panel follows the text.
    const bool following = panel.ViewAtEnd();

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

    const auto closeLine = [&](bool wrapped) {
        panel.SetLine(last, open);
        if (wrapped) panel.SetBreakSoft(last);
        panel.AppendLine("");
        ++last;
        open.clear();
    };

    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == 0x0D || byte == 0x0A) {
            if (!lastWasLineBreak) {
                closeLine(false);
                lastWasLineBreak = true;
            }
            continue;
        }
        lastWasLineBreak = false;
        if (byte == 0x08) {
            EraseLastCharacter(open);
        } else if (byte == 0x20) {
            if (open.size() > kWrapAfterBytes) {
                closeLine(true);
            } else {
                open.push_back(ch);
            }
        } else if (byte > 0x20) {
            if (HardBreakBefore(open, byte)) closeLine(false);
            open.push_back(ch);
        }
        // Every other control byte is dropped.
    }

    panel.SetLine(last, open);
    KeepScrollback(panel, last + 1);
    if (following) panel.SetCaretBeforeLastChar();
}

void AddTextFrom(platform::ui::Memo& panel, platform::ui::TextSource source,
                 const std::string& text) {
    if (text.empty()) return;
    const std::size_t length = panel.TextLength();
    const int lines = panel.LineCount();
    // The open line holds the other decoder's text: this text begins a line of its own,
    // as if that decoder had ended its line.
    const bool openLineHasText = lines > 0 && !panel.Line(lines - 1).empty();
    panel.SetTextSource(source);
    if (openLineHasText && panel.SourceAt(length - 1) != source) {
        AddText(panel, "\r\n" + text);
        return;
    }
    AddText(panel, text);
}

}  // namespace app

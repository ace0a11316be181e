// Random batches of received bytes into the fake panel. Checks that the batching does
// not matter, that no control byte or line break ever reaches a line, that lines end
// only at a line break or a wrap, that no byte is lost or reordered, that valid UTF-8
// stays valid, and that the line list and the drawing lock are used as promised.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../tests/native/fake_panel.h"
#include "main/app_state.h"
#include "main/rx_text.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool ValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        unsigned char low = 0x80, high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<std::string> batches;
    std::string stream;
    while (input.remaining_bytes() > 0) {
        batches.push_back(input.ConsumeRandomLengthString(300));
        stream += batches.back();
    }

    fakes::PanelRig rig;
    std::size_t nonEmpty = 0;
    for (const std::string& batch : batches) {
        app::AddText(rig.panel, batch);
        if (!batch.empty()) ++nonEmpty;
    }
    const bool batchedBreak = app::State().LastWasLineBreak;
    // Every call that shows text suspends the panel's drawing once and resumes it.
    Check(rig.windows.locks.size() == 2 * nonEmpty);
    for (std::size_t i = 0; i < rig.windows.locks.size(); ++i) {
        Check(rig.windows.locks[i] == (i % 2 == 0 ? rig.panel.handle : 0));
    }
    const std::vector<std::string>& lines = rig.panel.lines;

    // The same bytes in one batch give the same panel.
    fakes::FakeMemo whole;
    app::State().LastWasLineBreak = false;
    app::AddText(whole, stream);
    Check(whole.lines == lines);
    Check(app::State().LastWasLineBreak == batchedBreak);

    bool hasBreak = false, hasBackspace = false;
    std::string printable;  // every byte above the space, in order
    for (const char ch : stream) {
        const auto byte = static_cast<unsigned char>(ch);
        hasBreak |= byte == '\r' || byte == '\n';
        hasBackspace |= byte == 0x08;
        if (byte > 0x20) printable.push_back(ch);
    }

    std::string shown;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        for (std::size_t k = 0; k < line.size(); ++k) {
            const auto byte = static_cast<unsigned char>(line[k]);
            Check(byte >= 0x20);
            Check(byte != 0x20 || k <= app::kWrapAfterBytes);  // no space behind byte 61
            if (byte > 0x20) shown.push_back(line[k]);
        }
        // No line runs on without bound, and a character is never cut (checked below).
        Check(line.size() < app::kHardBreakBytes + 4);
        // Without line breaks, only a wrap ends a line, and only a long one.
        if (!hasBreak && i + 1 < lines.size()) Check(line.size() > app::kWrapAfterBytes);
    }
    if (!hasBackspace) Check(shown == printable);
    if (ValidUtf8(stream)) {
        for (const std::string& line : lines) Check(ValidUtf8(line));
    }

    const auto& touches = rig.panel.touches;
    Check(touches.textReads == 0 && touches.badIndex == 0 && touches.setLineNotLast == 0);
    Check(static_cast<std::size_t>(touches.append) == lines.size());
    Check(nonEmpty == 0 || rig.panel.selLength == 0);
    return 0;
}

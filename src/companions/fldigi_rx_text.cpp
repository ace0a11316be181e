/*
 * Walks the held and new bytes once, sorting each position into kept, converted or held back.
 */
#include "companions/fldigi_rx_text.h"

#include <utility>

#include "platform/platform.h"
#include "text/utf8.h"

namespace companions {

std::string DecodeFldigiRxText(std::string& held, std::string_view received) {
    std::string bytes = std::move(held);
    // A moved-from string has no specified content, so it is emptied explicitly.
    held.clear();
    bytes += received;
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const text::utf8::Character c = text::utf8::Decode(bytes, i);
        if (c.cutShort) {
            // A reply ending in E2 82 leaves both bytes here; AC opening the next completes the
            // euro sign.
            held = bytes.substr(i);
            break;
        }
        if (c.valid) {
            text.append(bytes, i, c.length);
        } else {
            text += platform::Text().AnsiToUtf8(std::string(1, bytes[i]));
        }
        // The invalid branch converted one byte, so a longer length there would drop bytes.
        i += c.length;
    }
    return text;
}

}  // namespace companions

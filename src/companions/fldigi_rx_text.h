// Fldigi's received text as Fldigi's own receive pane reads it. rx.get_data hands out
// the raw bytes Fldigi decoded off the air: UTF-8 when the other station sends UTF-8
// (Fldigi's default), single bytes of a Windows code page otherwise, and whatever noise
// decodes to. Fldigi buffers byte by byte, so one reply can end inside a character and
// the next one brings the rest.
#pragma once

#include <string>
#include <string_view>

namespace companions {

// Decodes `received` (one reply's bytes) behind `held` (the cut-off end of the
// replies before) into UTF-8: each valid UTF-8 character stays as it is, every other
// byte is one character of the ANSI code page. A sequence that is sound so far but cut
// off by the end is not shown: it is left in `held`, to be decoded with the next reply,
// so no byte is shown half or converted twice. Control bytes pass through unchanged.
std::string DecodeFldigiRxText(std::string& held, std::string_view received);

}  // namespace companions

// The QSOs page of the main window: the QSOs' fate (QsoFateRows) in a list, newest first,
// and for a QSO that may not be in Torvel the operator's two answers, Save again and "It is
// in Torvel".
#pragma once

namespace app {

// The list as the QSOs stand now, once a tick: changed only where a row changed, and the
// selection kept on the QSO it was on; with none, on the newest unsure QSO.
void ShowQsoFates();
// The list's selection changed: the two buttons serve an unsure QSO alone.
void lvQsosSelect();
void btnSaveAgainClick();
void btnInTorvelClick();
// Nothing shown (tests, a new program).
void ResetQsoPage();

}  // namespace app

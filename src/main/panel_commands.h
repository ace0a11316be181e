// The buttons beside the receive panel, and "Save QSO".
#pragma once

namespace app {

void btnClearClick();
void btnReverseClick();
void btSaveQSOClick();

}  // namespace app

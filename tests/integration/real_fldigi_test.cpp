// The bridge's Fldigi operations against Debian's fldigi, natively over loopback. The
// ctest fixture starts fldigi (scripts/real-fldigi.sh) before this program runs.
#include "integration/real_fldigi_cases.h"

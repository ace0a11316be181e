#include "main/frequency_field.h"

#include "companions/launcher.h"
#include "logger/band_mode.h"
#include "main/main_window.h"
#include "platform/platform.h"
#include "text/regional_number.h"

namespace app {

bool FrequencyFieldWanted() {
    // A ticked cbFreq wins even after a waterfall-only start; that start rules out only the band.
    return MainWindow().cbFreq->Checked() || !companions::Launcher().WaterfallOnlyStarted;
}

std::string FrequencyFieldText(double kilohertz) {
    const std::string text =
        text::FormatTwoDecimals(kilohertz, platform::Numbers().DecimalSeparator());
    // The band is looked up from the formatted text, regional decimal separator included, not from
    // the number.
    return MainWindow().cbFreq->Checked() ? text : logger::FrequencyToBand(text);
}

}  // namespace app

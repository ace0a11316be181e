// What Torvel's frequency field gets from a frequency, as the Setting page asks: the
// frequency in kHz with two decimals ("Freq from Fldigi"), else the band it lies in; but
// nothing once Fldigi was started for the waterfall only, where the operator enters it.
#pragma once

#include <string>

namespace app {

bool FrequencyFieldWanted();
// The field's text for a frequency in kHz, while FrequencyFieldWanted().
std::string FrequencyFieldText(double kilohertz);

}  // namespace app

// Regional number format for tests, settable.
#pragma once

#include "platform/number_format.h"

namespace platform::memory {

class FakeNumberFormat : public NumberFormat {
  public:
    char DecimalSeparator() override { return decimal; }
    char ThousandSeparator() override { return thousand; }
    char decimal = '.';
    char thousand = ',';
};

}  // namespace platform::memory

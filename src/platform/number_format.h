// The regional number format of the user's settings.
#pragma once

namespace platform {

class NumberFormat {
  public:
    virtual ~NumberFormat() = default;
    virtual char DecimalSeparator() = 0;
    virtual char ThousandSeparator() = 0;
};

}  // namespace platform

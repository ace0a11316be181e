// The bridge's Fldigi operations under Wine against Debian's fldigi, which runs natively
// beside Wine and answers on the shared loopback interface. The ctest fixture starts it
// (scripts/real-fldigi.sh); Wine's sound driver reaches fldigi's sound server through
// PULSE_SERVER.
#include "integration/real_fldigi_cases.h"
#include "integration/wave_air.h"
#include "platform/win32/win32_window_system.h"

namespace real_fldigi {
namespace {

// Fldigi is an X11 program here, so Wine has no window of class "fldigi" for it: the
// bridge sees fldigi's server but not fldigi running.
TEST_F(RealFldigi, FldigiRunningFindsNoWindowOfTheNativeProgram) {
    platform::win32::Win32WindowSystem windows;
    platform::Current().windows = &windows;
    companions::FldigiWindow = 1;
    EXPECT_FALSE(companions::FldigiRunning());
    EXPECT_EQ(companions::FldigiWindow, platform::WindowHandle{0});
}

}  // namespace

std::unique_ptr<Air> OpenAir() { return OpenWaveAir(); }

}  // namespace real_fldigi

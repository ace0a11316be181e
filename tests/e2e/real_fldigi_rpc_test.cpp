// The bridge's Fldigi operations under Wine against Debian's fldigi, which runs natively
// beside Wine and answers on the shared loopback interface. The ctest fixture starts it
// (scripts/real-fldigi.sh); Wine's sound driver reaches fldigi's sound server through
// PULSE_SERVER.
#include <windows.h>
// After windows.h:
#include <mmsystem.h>

#include "integration/real_fldigi_cases.h"
#include "platform/win32/win32_window_system.h"

namespace real_fldigi {
namespace {

bool Mci(const std::wstring& command, std::wstring* answer = nullptr) {
    wchar_t text[128] = L"";
    const MCIERROR error = mciSendStringW(command.c_str(), text, 128, nullptr);
    if (answer) *answer = text;
    if (error != 0) {
        wchar_t why[256] = L"";
        mciGetErrorStringW(error, why, 256);
        ADD_FAILURE() << "MCI \"" << ::testing::PrintToString(command)
                      << "\" failed: " << ::testing::PrintToString(std::wstring(why));
    }
    return error == 0;
}

// The air through Windows' own sound commands (MCI), a wave file in the temp folder.
class MciAir : public Air {
  public:
    MciAir() {
        wchar_t folder[MAX_PATH] = L"";
        GetTempPathW(MAX_PATH, folder);
        file_ = std::wstring(folder) + L"real_fldigi_air_" +
                std::to_wstring(GetCurrentProcessId()) + L".wav";
    }
    ~MciAir() override {
        mciSendStringW(L"close air_rec", nullptr, 0, nullptr);
        mciSendStringW(L"close air_play", nullptr, 0, nullptr);
        DeleteFileW(file_.c_str());
    }

    bool StartRecording() override {
        return Mci(L"open new type waveaudio alias air_rec") &&
               Mci(L"set air_rec bitspersample 16 samplespersec 8000 channels 1") &&
               Mci(L"record air_rec");
    }
    bool StopRecording() override {
        return Mci(L"stop air_rec") && Mci(L"save air_rec \"" + file_ + L"\"") &&
               Mci(L"close air_rec");
    }
    bool PlayBack(int limitMs) override {
        if (!Mci(L"open \"" + file_ + L"\" type waveaudio alias air_play") ||
            !Mci(L"play air_play")) {
            return false;
        }
        const bool played = WaitUntil(
            [] {
                std::wstring mode;
                return !Mci(L"status air_play mode", &mode) || mode != L"playing";
            },
            limitMs);
        return Mci(L"close air_play") && played;
    }

  private:
    std::wstring file_;
};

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

std::unique_ptr<Air> OpenAir() {
    if (waveInGetNumDevs() == 0 || waveOutGetNumDevs() == 0) {
        ADD_FAILURE() << "Wine has no sound device: PULSE_SERVER must name fldigi's sound "
                         "server, unix:<state-dir>/pulse/native";
        return nullptr;
    }
    return std::make_unique<MciAir>();
}

}  // namespace real_fldigi

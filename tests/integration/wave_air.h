// Fldigi's air (see Air in real_fldigi_support.h) reached through Windows' wave audio
// functions: under Wine they record from and play into the PulseAudio server that
// PULSE_SERVER names. One buffer holds the whole recording, 8 kHz mono 16-bit.
#pragma once

#include <windows.h>
// After windows.h:
#include <mmsystem.h>

#include <memory>
#include <vector>

#include "integration/real_fldigi_support.h"

namespace real_fldigi {

// Records fldigi's transmission into one memory buffer and plays the same samples back through the
// default wave devices. StartRecording queues the buffer, StopRecording takes it back and notes
// how many bytes arrived, and PlayBack sends just those bytes, so it needs a finished recording
// first. No callbacks are used: completion is seen by polling the header's done flag.
class WaveAir : public Air {
  public:
    // The buffer is queued once, so sound after 30 s is not kept: 8000 * 30 = 240000 samples, or
    // 480000 bytes.
    static constexpr int kLongestRecordingS = 30;

    WaveAir() : samples_(8000 * kLongestRecordingS) {}
    ~WaveAir() override {
        // Still open here only when a recording was started, even partly, and not stopped; the
        // device must give up the buffer before the members are freed.
        if (in_) {
            waveInReset(in_);
            waveInUnprepareHeader(in_, &header_, sizeof header_);
            waveInClose(in_);
        }
    }

    bool StartRecording() override {
        WAVEFORMATEX format = Format();
        if (waveInOpen(&in_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            in_ = nullptr;
            return false;
        }
        header_ = WAVEHDR{};
        header_.lpData = reinterpret_cast<LPSTR>(samples_.data());
        header_.dwBufferLength = static_cast<DWORD>(samples_.size() * sizeof(short));
        // On failure the device stays open in in_, for StopRecording or the destructor to close.
        return waveInPrepareHeader(in_, &header_, sizeof header_) == MMSYSERR_NOERROR &&
               waveInAddBuffer(in_, &header_, sizeof header_) == MMSYSERR_NOERROR &&
               waveInStart(in_) == MMSYSERR_NOERROR;
    }

    // Stopping hands back the buffer with what it holds so far.
    bool StopRecording() override {
        if (!in_) return false;
        const bool reset = waveInReset(in_) == MMSYSERR_NOERROR &&
                           WaitUntil([&] { return (header_.dwFlags & WHDR_DONE) != 0; });
        // Read before the header is unprepared; one second of sound gives 16000 bytes.
        recordedBytes_ = header_.dwBytesRecorded;
        waveInUnprepareHeader(in_, &header_, sizeof header_);
        waveInClose(in_);
        in_ = nullptr;
        return reset && recordedBytes_ > 0;
    }

    bool PlayBack(int limitMs) override {
        WAVEFORMATEX format = Format();
        HWAVEOUT out = nullptr;
        if (waveOutOpen(&out, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
            return false;
        WAVEHDR header{};
        header.lpData = reinterpret_cast<LPSTR>(samples_.data());
        header.dwBufferLength = recordedBytes_;
        // The result is settled before the reset below, which marks an unfinished buffer done too.
        bool played = waveOutPrepareHeader(out, &header, sizeof header) == MMSYSERR_NOERROR &&
                      waveOutWrite(out, &header, sizeof header) == MMSYSERR_NOERROR &&
                      WaitUntil([&] { return (header.dwFlags & WHDR_DONE) != 0; }, limitMs);
        // After a timeout the device may still hold this local header, so it is reset before
        // unpreparing and returning.
        waveOutReset(out);
        waveOutUnprepareHeader(out, &header, sizeof header);
        waveOutClose(out);
        return played;
    }

  private:
    static WAVEFORMATEX Format() {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = 8000;
        format.wBitsPerSample = 16;
        // One channel of 16 bits makes 2 bytes a frame, and 8000 frames make 16000 bytes a second.
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = 16000;
        return format;
    }

    std::vector<short> samples_;
    HWAVEIN in_ = nullptr;
    WAVEHDR header_{};
    DWORD recordedBytes_ = 0;
};

// The wave air, or a failure when Wine has no sound device.
inline std::unique_ptr<Air> OpenWaveAir() {
    if (waveInGetNumDevs() == 0 || waveOutGetNumDevs() == 0) {
        // The failure does not end the test, so the caller has to check for null.
        ADD_FAILURE() << "Wine has no sound device: PULSE_SERVER must name fldigi's sound "
                         "server, unix:<state-dir>/pulse/native";
        return nullptr;
    }
    return std::make_unique<WaveAir>();
}

}  // namespace real_fldigi

// Mrp40Link: reading the MRP40 decoder's text out of its window. The decoder shows what it
// decodes in a text control that only grows until someone empties it; the link hands out
// what is new since the last reading, always holding the newest character back until the
// text grows again (the decoder may still be drawing it).
//
// Every message to the decoder has a time limit, and after one that went unanswered the
// decoder is left alone for a pause: a decoder whose window thread hangs costs the tick one
// time limit now and then, not every tick as long as it hangs. A reading that did not get
// its answers hands out nothing and learns nothing: the text comes with a later one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/limited_messenger.h"
#include "platform/window_system.h"

namespace companions {

inline constexpr const char* kMrp40Title = "MRP40 Morse Decoder";
inline constexpr std::uint32_t kMrp40FullLength = 8192;
// A decoder that runs answers its text control's messages at once.
inline constexpr unsigned kMrp40AnswerLimitMs = 100;
inline constexpr std::uint32_t kMrp40PauseMs = 2000;
// Room in each reading for what the decoder typed since the one before: as much as a full
// control holds, so that the first reading already sees a full one. Text that grew by more
// is read on over the next readings.
inline constexpr std::uint32_t kMrp40ReadRoom = kMrp40FullLength;

struct Mrp40LinkState {
    platform::WindowHandle Mrp40Window = 0;  // found by the latest Mrp40Running
    unsigned ticksUnseen = 0;  // ticks since the poll cycle last looked for it in vain
    // The length of the control's text as the latest reading fetched it; also the position
    // (from 1) of the first character not yet handed out.
    std::uint32_t Mrp40TextLength = 0;
    std::string Mrp40Path;  // the decoder's executable, as stored in the settings
    // Every message to the decoder's control goes through it.
    platform::LimitedMessenger messenger{kMrp40AnswerLimitMs, kMrp40PauseMs};
};

Mrp40LinkState& Mrp40Link();
void ResetMrp40Link();  // back to the start values (tests)

// Whether the decoder's window is there: the one kept in Mrp40Window while it is there
// with the decoder's title, else one looked for anew and kept.
bool Mrp40Running();
// The text that appeared since the last reading, the decoder's 0xD8 zero as "0". Uses the
// window of the latest Mrp40Running.
std::string Mrp40ReadNewText();
// Leaves a single space in the control; the next reading hands it out first.
void Mrp40ClearText();
bool Mrp40TextFull();
// Starts the decoder from Mrp40Path unless the path is empty or it runs, then waits for
// its window, letting messages flow. The wait ends after 60 s or when the program is
// closing. A start asked for while one is waiting starts nothing. Throws SystemError when
// the shell cannot start it.
void StartMrp40AndWait();

}  // namespace companions

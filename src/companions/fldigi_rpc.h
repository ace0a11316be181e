// Fldigi's remote procedures, one operation each, over its XML-RPC server, and the test
// whether Fldigi is running. Failures give an empty text, 0 or false and are not
// reported; the last-call record of xmlrpc tells them apart.
#pragma once

#include <string>

#include "platform/window_system.h"

namespace companions {

// Fldigi's XML-RPC server listens on IPv4 only.
inline constexpr char kFldigiEndpoint[] = "http://127.0.0.1:7362/RPC2";

// The endpoint every operation posts to: kFldigiEndpoint unless a test set another.
const std::string& FldigiEndpoint();
// For tests only: post to url instead; an empty url restores kFldigiEndpoint.
void SetFldigiEndpointForTests(const std::string& url);

// Fldigi's main window as the latest FldigiRunning found it; 0 when none was found.
extern platform::WindowHandle FldigiWindow;

// A top-level window of class "fldigi", whatever its title; refreshes FldigiWindow.
bool FldigiRunning();

std::string FldigiGetTrxStatus();  // "rx", "tx", ...
// The frequency in the unit Fldigi sends (kHz), read with the regional decimal
// separator, or with "." when Fldigi's text is a plain decimal number; else 0.
double FldigiGetFrequency();
std::string FldigiGetCall();
std::string FldigiGetName();
std::string FldigiGetQth();
std::string FldigiGetLocator();
std::string FldigiGetRstIn();
std::string FldigiGetRstOut();
bool FldigiGetReverse();
void FldigiSetReverse(bool on);
// The modem's name without any "-" or "_".
std::string FldigiGetModemName();
void FldigiClearRx();
bool FldigiClearLog();
// The receive text that is new since the last call, as Fldigi's bytes.
std::string FldigiGetRxData();

}  // namespace companions

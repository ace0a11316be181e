#include "companions/fldigi_rpc.h"

#include <algorithm>

#include "logger/regional_number.h"
#include "platform/platform.h"
#include "xmlrpc/calls.h"

namespace companions {

platform::WindowHandle FldigiWindow = 0;

namespace {

std::string& EndpointOverride() {
    static std::string url;
    return url;
}

std::string Text(const char* methodName) {
    return xmlrpc::CallString(FldigiEndpoint(), methodName);
}

void RemoveAll(std::string& text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

}  // namespace

const std::string& FldigiEndpoint() {
    static const std::string kDefault = kFldigiEndpoint;
    return EndpointOverride().empty() ? kDefault : EndpointOverride();
}

void SetFldigiEndpointForTests(const std::string& url) { EndpointOverride() = url; }

bool FldigiRunning() {
    FldigiWindow = platform::Windows().FindWindowA("fldigi", nullptr);
    return FldigiWindow != 0;
}

std::string FldigiGetTrxStatus() { return Text("main.get_trx_status"); }

double FldigiGetFrequency() {
    const std::string text = Text("log.get_frequency");
    if (const auto regional = logger::ParseRegionalNumber(text)) return *regional;
    // Fldigi writes the number with "." whatever the regional settings say.
    if (text.find('.') != std::string::npos) {
        if (const auto plain = logger::ParsePlainNumber(text)) return *plain;
    }
    return 0;
}

std::string FldigiGetCall() { return Text("log.get_call"); }
std::string FldigiGetName() { return Text("log.get_name"); }
std::string FldigiGetQth() { return Text("log.get_qth"); }
std::string FldigiGetLocator() { return Text("log.get_locator"); }
std::string FldigiGetRstIn() { return Text("log.get_rst_in"); }
std::string FldigiGetRstOut() { return Text("log.get_rst_out"); }

bool FldigiGetReverse() { return xmlrpc::CallFlag(FldigiEndpoint(), "main.get_reverse"); }

void FldigiSetReverse(bool on) {
    xmlrpc::CallStringFlagArg(FldigiEndpoint(), "main.set_reverse", on);
}

std::string FldigiGetModemName() {
    std::string name = Text("modem.get_name");
    RemoveAll(name, '-');
    RemoveAll(name, '_');
    return name;
}

void FldigiClearRx() { Text("text.clear_rx"); }

bool FldigiClearLog() { return xmlrpc::CallFlag(FldigiEndpoint(), "log.clear"); }

std::string FldigiGetRxData() { return Text("rx.get_data"); }

}  // namespace companions

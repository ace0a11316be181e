#include "companions/fldigi_rpc.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/regional_number.h"
#include "xmlrpc/calls.h"
#include "xmlrpc/http_post.h"

namespace companions {

platform::WindowHandle FldigiWindow = 0;

namespace {

std::uint16_t port = kDefaultFldigiPort;

FldigiLinkRecord& Link() {
    static FldigiLinkRecord record;
    return record;
}

// Keeps what the latest call learnt of Fldigi in the link record.
void NoteCall() {
    FldigiLinkRecord& link = Link();
    if (!xmlrpc::LastCallFailed || xmlrpc::LastFaultCode != xmlrpc::kPostFailedCode) {
        link.last = xmlrpc::LastCallFailed ? FldigiAnswer::kFault : FldigiAnswer::kAnswered;
        link.faultCode = xmlrpc::LastFaultCode;
        link.faultText = xmlrpc::LastFaultString;
        link.everAnswered = true;
        if (platform::Current().clock) link.lastAnsweredTick = platform::Ticks().TickCount();
    } else {
        link.last = FldigiAnswer::kNoAnswer;
        link.faultCode = 0;
        link.faultText.clear();
    }
}

std::string Text(const char* methodName) {
    std::string value = xmlrpc::CallString(FldigiEndpoint(), methodName);
    NoteCall();
    return value;
}

bool Flag(const char* methodName) {
    const bool value = xmlrpc::CallFlag(FldigiEndpoint(), methodName);
    NoteCall();
    return value;
}

void RemoveAll(std::string& text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

}  // namespace

void SetFldigiPort(std::uint16_t newPort) { port = newPort; }

std::uint16_t FldigiPort() { return port; }

std::string FldigiEndpoint() { return "http://127.0.0.1:" + std::to_string(port) + "/RPC2"; }

const FldigiLinkRecord& FldigiLink() { return Link(); }

void ResetFldigiRpc() {
    Link() = FldigiLinkRecord{};
    FldigiWindow = 0;
    // The XML-RPC client below, whose only user these operations are.
    xmlrpc::ResetLastCall();
    xmlrpc::SetReplyWaitLimitMsForTests(xmlrpc::kDefaultReplyWaitLimitMs);
}

bool FldigiRunning() {
    FldigiWindow = platform::Windows().FindWindowA("fldigi", nullptr);
    return FldigiWindow != 0;
}

std::string FldigiGetTrxStatus() { return Text("main.get_trx_status"); }

double FldigiGetFrequency() {
    return platform::ParseFldigiNumber(Text("log.get_frequency")).value_or(0);
}

std::string FldigiGetCall() { return Text("log.get_call"); }
std::string FldigiGetName() { return Text("log.get_name"); }
std::string FldigiGetQth() { return Text("log.get_qth"); }
std::string FldigiGetLocator() { return Text("log.get_locator"); }
std::string FldigiGetRstIn() { return Text("log.get_rst_in"); }
std::string FldigiGetRstOut() { return Text("log.get_rst_out"); }

bool FldigiGetReverse() { return Flag("main.get_reverse"); }

void FldigiSetReverse(bool on) {
    xmlrpc::CallStringFlagArg(FldigiEndpoint(), "main.set_reverse", on);
    NoteCall();
}

std::string FldigiGetModemName() {
    std::string name = Text("modem.get_name");
    RemoveAll(name, '-');
    RemoveAll(name, '_');
    return name;
}

void FldigiClearRx() { Text("text.clear_rx"); }

bool FldigiClearLog() { return Flag("log.clear"); }

std::string FldigiGetRxData() { return Text("rx.get_data"); }

}  // namespace companions

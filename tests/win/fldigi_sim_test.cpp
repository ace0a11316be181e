// fldigi-sim as the bridge and the end-to-end tests meet it: the real program started
// beside this test, spoken to over real loopback sockets, its window found by class.
#include <winsock2.h>
// after winsock2.h
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// ---- raw HTTP over loopback -------------------------------------------------------------

struct Exchange {
    // Headers and body in one string, as received, so that a test can compare a whole reply byte
    // for byte.
    std::string bytes;
    bool refused = false;  // no connection could be made
    bool closed = false;   // the server closed the connection
};

// Keeps Winsock started for as long as it lives. The fixture holds one as a member, so it is ready
// before the test body runs and outlives every Sim made in that body, whose port search, probes
// and requests all need sockets.
class Winsock {
  public:
    Winsock() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~Winsock() { WSACleanup(); }
};

// Gives a connected socket that the caller must close, or INVALID_SOCKET after closing its own.
// Send's `refused` flag and Sim::Listening both rest on this one result.
SOCKET Connect(int port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

// Reads until the server closes the connection or `waitMs` pass without an end.
void ReadReply(SOCKET s, Exchange& result, DWORD waitMs) {
    // One deadline covers the whole reply; it is not renewed by each piece received, so a server
    // that trickles bytes cannot stretch the wait.
    const ULONGLONG deadline = GetTickCount64() + waitMs;
    char buffer[8192];
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(s, &readable);
        // The check above has made sure that now lies before the deadline, so this unsigned
        // difference is at least 1 and does not wrap. It is then split for timeval: 1700 ms left
        // becomes 1 second and 700000 microseconds.
        const long left = static_cast<long>(deadline - now);
        timeval timeout{left / 1000, (left % 1000) * 1000};
        // Winsock ignores the first argument of select. A timeout or an error returns here with
        // `closed` still false, which is how a silent server or a kept connection is told from one
        // that has ended.
        if (select(0, &readable, nullptr, nullptr, &timeout) <= 0) return;
        const int got = recv(s, buffer, sizeof buffer, 0);
        // Zero is an orderly close and a negative result an error such as a reset; both count as
        // closed.
        if (got <= 0) {
            result.closed = true;
            return;
        }
        result.bytes.append(buffer, got);
    }
}

// One request on a connection of its own. Reading ends when the server closes, so an answered
// HTTP/1.0 request returns at once, while a connection that is kept open costs the full waitMs.
Exchange Send(int port, const std::string& request, DWORD waitMs = 5000) {
    Exchange result;
    SOCKET s = Connect(port);
    if (s == INVALID_SOCKET) {
        result.refused = true;
        return result;
    }
    send(s, request.data(), static_cast<int>(request.size()), 0);
    ReadReply(s, result, waitMs);
    closesocket(s);
    return result;
}

// With the default params the params element is left out altogether. That is a case of its own:
// main.set_reverse without it must fault with "type error: expected an array".
std::string CallBody(const std::string& method, const std::string& params = "") {
    return "<?xml version=\"1.0\"?><methodCall><methodName>" + method + "</methodName>" + params +
           "</methodCall>";
}

// The value goes in as it stands, so callers write their own type tags and entities. Text without
// a tag makes an untyped value, which XML-RPC takes as a string.
std::string Param(const std::string& typedValue) {
    return "<params><param><value>" + typedValue + "</value></param></params>";
}

// The request exactly as the bridge's HTTP client sends it.
std::string Post(const std::string& body, const std::string& version = "HTTP/1.0",
                 const std::string& extraHeaders = "") {
    // The length counts bytes, not characters: a two-byte UTF-8 letter in the body adds 2.
    return "POST /RPC2 " + version + "\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n" +
           extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The length is passed separately from any body, so that the wrong-length check can announce 100
// bytes more than are sent. Comparisons are exact, down to the small l in "Content-length".
std::string Head(const std::string& status, const std::string& type, std::size_t length) {
    return "HTTP/1.1 " + status + "\r\nServer: XMLRPC++ 0.8\r\nContent-Type: " + type +
           "\r\nContent-length: " + std::to_string(length) + "\r\n\r\n";
}

// Expects the value with its value tags, since some replies carry a type tag inside them and
// others do not.
std::string Ok(const std::string& value) {
    const std::string body = "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param>\r\n\t" +
                             value + "\r\n</param></params></methodResponse>\r\n";
    return Head("200 OK", "text/xml", body.size()) + body;
}

// A fault travels under status 200 like a success; only the body tells them apart. The message is
// inserted without escaping.
std::string Fault(const std::string& message) {
    const std::string body =
        "<?xml version=\"1.0\"?>\r\n<methodResponse><fault>\r\n\t<value><struct><member><name>"
        "faultCode</name><value><i4>-1</i4></value></member><member><name>faultString</name>"
        "<value>" +
        message + "</value></member></struct></value>\r\n</fault></methodResponse>\r\n";
    return Head("200 OK", "text/xml", body.size()) + body;
}

std::string BodyOf(const std::string& reply) {
    const std::size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

// The text of a struct member of sim.get_state, with its type tags if any.
std::string Member(const std::string& reply, const std::string& name) {
    const std::string open = "<member><name>" + name + "</name><value>";
    const std::size_t at = reply.find(open);
    // A marker of its own, since an empty string is what a member with an empty value gives. Type
    // tags stay in the result, so an integer reads "<i4>1</i4>" and an untyped string reads as
    // bare text.
    if (at == std::string::npos) return "(missing)";
    const std::size_t from = at + open.size();
    return reply.substr(from, reply.find("</value></member>", from) - from);
}

// Collects six bits per character and hands out a byte whenever eight are there. For "QQ==" each Q
// is 16, so the group becomes 16 * 64 + 16 = 1040 with 12 bits; shifted right by the 4 left over
// it gives 65, the letter A, and the first '=' ends the loop. Bits already used are not cleared:
// they move up and out of the unsigned value, and the mask with 0xFF keeps them out of the result.
std::string DecodeBase64(const std::string& text) {
    static const std::string kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned group = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t at = kAlphabet.find(c);
        // Must come before the skip below, because '=' is not in the alphabet either and would be
        // passed over instead of ending the text. The skip itself is needed for the line breaks in
        // wrapped replies.
        if (c == '=') break;
        if (at == std::string::npos) continue;
        group = (group << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return out;
}

// ---- the simulator process ---------------------------------------------------------------

std::wstring ExeDir() {
    wchar_t path[MAX_PATH];
    // A null module means the running executable, so fldigi-sim.exe has to lie in the same folder
    // as this test program.
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path, length);
    return dir.substr(0, dir.find_last_of(L"\\/"));
}

// Two ports that nothing listens on now, so parallel runs do not meet.
std::pair<int, int> FreePorts() {
    SOCKET a = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    SOCKET b = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    int ports[2] = {0, 0};
    SOCKET both[2] = {a, b};
    // Both sockets stay bound until the loop is done. If the first were closed before the second
    // was bound, the system could hand out the same port twice. The port left at 0 in the address
    // asks the system to choose one, and getsockname reads back which it was.
    for (int i = 0; i < 2; ++i) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(both[i], reinterpret_cast<const sockaddr*>(&address), sizeof address);
        int size = sizeof address;
        getsockname(both[i], reinterpret_cast<sockaddr*>(&address), &size);
        ports[i] = ntohs(address.sin_port);
    }
    // Released before returning, because the simulator has to bind these ports itself.
    closesocket(a);
    closesocket(b);
    return {ports[0], ports[1]};
}

// Owns one simulator process from the constructor to the destructor. Main talks to the port that
// the fault modes act on, Control to the other one, which goes on answering under them and also
// takes the sim.* methods that steer the simulator.
class Sim {
  public:
    // kWindow suits a simulator that opens no ports, kNothing one that is expected to end by
    // itself: for either, the default wait would report a failure.
    enum class Wait { kControlPort, kWindow, kNothing };

    // Starts fldigi-sim on two free ports with the extra arguments and waits until it
    // is up: its window is there and, unless told otherwise, its control port answers.
    explicit Sim(const std::wstring& extra = L"", Wait wait = Wait::kControlPort) {
        std::tie(port, control) = FreePorts();
        // The port makes the title unique, so Window() finds this instance and not that of a test
        // running at the same time.
        title = L"fldigi-sim test " + std::to_wstring(port);
        std::wstring command = L"\"" + ExeDir() + L"\\fldigi-sim.exe\" --port " +
                               std::to_wstring(port) + L" --control-port " +
                               std::to_wstring(control) + L" --title \"" + title + L"\" " + extra;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        // CreateProcessW may write into the command line it is given, hence the non-const string
        // and its data().
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &info)) {
            // GoogleTest's ASSERT macros cannot be used in a constructor, so this only records the
            // failure and the test body goes on. `process` stays null then, which Running and the
            // destructor allow for.
            ADD_FAILURE() << "fldigi-sim.exe does not start, error " << GetLastError();
            return;
        }
        CloseHandle(info.hThread);
        process = info.hProcess;
        if (wait == Wait::kNothing) return;
        const ULONGLONG deadline = GetTickCount64() + 20000;
        // Asking Running() as well ends the wait as soon as the program has died, instead of after
        // the full 20 seconds.
        while (GetTickCount64() < deadline && Running()) {
            if (Window() != nullptr && (wait == Wait::kWindow || Listening(control))) return;
            Sleep(50);
        }
        ADD_FAILURE() << "fldigi-sim did not come up";
    }

    ~Sim() {
        if (!process) return;
        if (Running()) {
            // TerminateProcess only sets the end in motion; the wait after it lets the process let
            // go of its ports and files before the test goes on. This is not the program's orderly
            // exit, so a test that wants what happens there must ask for it and call WaitExit.
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 10000);
        }
        CloseHandle(process);
    }

    static bool Listening(int port) {
        SOCKET s = Connect(port);
        if (s == INVALID_SOCKET) return false;
        closesocket(s);
        return true;
    }

    // A wait of 0 ms only looks: WAIT_TIMEOUT means that the process handle is not signalled yet,
    // so the process is still running.
    bool Running() const { return process && WaitForSingleObject(process, 0) == WAIT_TIMEOUT; }

    // The exit code, or STILL_ACTIVE when it has not ended within `ms`.
    DWORD WaitExit(DWORD ms) const {
        // STILL_ACTIVE is 259, so a process that has not ended cannot pass for one with the exit
        // codes 0 or 2 that the tests expect.
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(process, ms) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
        return code;
    }

    HWND Window() const { return FindWindowW(L"fldigi", title.c_str()); }

    Exchange Main(const std::string& method, const std::string& params = "", DWORD waitMs = 5000) {
        return Send(port, Post(CallBody(method, params)), waitMs);
    }
    std::string Control(const std::string& method, const std::string& params = "") {
        return Send(control, Post(CallBody(method, params))).bytes;
    }
    void SetFault(const std::string& mode) {
        // A failed ASSERT_NE returns from this method only, not from the test that called it, and
        // it needs the method to be void.
        ASSERT_NE(Control("sim.set_fault", Param(mode)).find("</methodResponse>"),
                  std::string::npos);
    }

    int port = 0;
    int control = 0;
    std::wstring title;
    HANDLE process = nullptr;
};

// GoogleTest makes a new fixture object for each test, so each starts and ends its own use of
// Winsock.
class FldigiSim : public ::testing::Test {
  protected:
    Winsock winsock;
};

// ---- the wire, byte for byte ----------------------------------------------------------------

TEST_F(FldigiSim, AnswersFldigiMethodsByteForByte) {
    Sim sim;
    // In order: each step may depend on the state the steps before it left.
    struct Step {
        const char* method;
        std::string params;
        std::string reply;
    } const steps[] = {
        {"main.get_trx_status", "", Ok("<value>rx</value>")},
        {"log.get_frequency", "", Ok("<value>14071.500</value>")},
        {"modem.get_name", "", Ok("<value>BPSK31</value>")},
        {"log.get_rst_out", "", Ok("<value>599</value>")},
        {"log.set_call", Param("<string>dl1abc &amp; &lt;x&gt; &quot;q&apos;\tz</string>"),
         Ok("<value></value>")},
        {"log.get_call", "", Ok("<value>DL1ABC &amp; &lt;X&gt; &quot;Q&apos;\tZ</value>")},
        {"log.set_name", Param("J\xC3\xBCrgen &#65;"), Ok("<value></value>")},  // untyped string
        {"log.get_name", "", Ok("<value>J\xC3\xBCrgen &amp;#65;</value>")},
        {"main.get_reverse", "", Ok("<value><i4>0</i4></value>")},
        {"main.set_reverse", Param("<boolean>1</boolean>"),
         Ok("<value><boolean>0</boolean></value>")},
        {"main.get_reverse", "", Ok("<value><i4>1</i4></value>")},
        {"main.set_reverse", Param("<boolean>0</boolean>"),
         Ok("<value><boolean>1</boolean></value>")},
        {"main.set_reverse", Param("<i4>1</i4>"), Fault("type error")},
        {"main.set_reverse", Param("<string>1</string>"), Fault("type error")},
        {"main.set_reverse", Param("<boolean>2</boolean>"), Fault("type error")},
        {"main.set_reverse", "", Fault("type error: expected an array")},
        {"main.get_reverse", "", Ok("<value><i4>0</i4></value>")},
        {"log.set_qth", Param("<i4>5</i4>"), Fault("type error")},
        {"no.such_method", "", Fault("no.such_method: unknown method name")},
        {"modem.set_by_name", Param("RTTY"), Ok("<value>BPSK31</value>")},
        {"modem.set_by_name", Param("rtty"), Ok("<value>No such modem</value>")},
        {"modem.get_name", "", Ok("<value>RTTY</value>")},
        {"main.tx", "", Ok("<value></value>")},
        {"main.get_trx_status", "", Ok("<value>tx</value>")},
        {"rx.get_data", "", Ok("<value><base64></base64></value>")},
    };
    // State carries over from step to step. main.set_reverse answers with the value it replaces,
    // so setting 1 answers 0 and setting 0 answers 1. The four faulting calls after that must
    // leave it alone, which the next main.get_reverse checks by reading 0. In the same way
    // modem.set_by_name answers BPSK31 for RTTY, and the refused "rtty" leaves RTTY in place.
    for (const Step& step : steps) {
        const Exchange reply = sim.Main(step.method, step.params);
        // Two steps pin down the escaping: the call comes back in capitals with its five named
        // entities intact, while the numeric "&#65;" is not decoded but kept as text, so its
        // ampersand returns as "&amp;".
        EXPECT_EQ(reply.bytes, step.reply) << step.method << " " << step.params;
        EXPECT_TRUE(reply.closed) << "an HTTP/1.0 request gets its connection closed";
    }
}

// A system.multicall body: the given array items, each a struct with methodName and
// params unless already written out.
std::string Entry(const std::string& method) {
    // The empty params array has to be there: an entry without the member gets a fault slot
    // instead of a call.
    return "<value><struct><member><name>methodName</name><value><string>" + method +
           "</string></value></member><member><name>params</name><value><array><data></data>"
           "</array></value></member></struct></value>";
}
std::string MulticallBody(const std::string& items) {
    return CallBody("system.multicall", Param("<array><data>" + items + "</data></array>"));
}
// A result sits in an array of one element, which tells it from the bare struct of a FaultSlot
// even when the result is itself a struct.
std::string Slot(const std::string& value) {
    return "<value><array><data>" + value + "</data></array></value>";
}
std::string FaultSlot(const std::string& message) {
    return "<value><struct><member><name>faultCode</name><value><i4>-1</i4></value></member>"
           "<member><name>faultString</name><value>" +
           message + "</value></member></struct></value>";
}
// The reply as a whole is a success even when slots in it are faults; a fault stays in its own
// slot and the calls after it are still answered.
std::string Slots(const std::string& slots) {
    return Ok("<value><array><data>" + slots + "</data></array></value>");
}

// The order matters: the first multicall case lists its eleven expected slots in this same order.
const char* const kTickMethods[] = {"main.get_trx_status", "main.get_reverse", "log.get_frequency",
                                    "modem.get_name",      "rx.get_data",      "log.get_call",
                                    "log.get_name",        "log.get_qth",      "log.get_locator",
                                    "log.get_rst_in",      "log.get_rst_out"};

// The replies are those of fldigi 4.1.23, fresh from its start, to the same requests.
TEST_F(FldigiSim, AnswersMulticallByteForByte) {
    Sim sim;
    std::string tick;
    for (const char* method : kTickMethods) tick += Entry(method);
    // Shared by two cases, an entry that is no struct and a struct that lacks params.
    const std::string badEntry = FaultSlot(
        "system.multicall: Invalid argument (expected a struct with members "
        "methodName and params)");
    const struct {
        const char* name;
        std::string body;
        std::string reply;
    } cases[] = {
        {"the tick's reads", MulticallBody(tick),
         Slots(Slot("<value>rx</value>") + Slot("<value><i4>0</i4></value>") +
               Slot("<value>14071.500</value>") + Slot("<value>BPSK31</value>") +
               Slot("<value><base64></base64></value>") + Slot("<value></value>") +
               Slot("<value></value>") + Slot("<value></value>") + Slot("<value></value>") +
               Slot("<value>599</value>") + Slot("<value>599</value>"))},
        {"an unknown method in the middle",
         MulticallBody(Entry("main.get_trx_status") + Entry("no.such_method") +
                       Entry("log.get_call")),
         Slots(Slot("<value>rx</value>") + FaultSlot("no.such_method: unknown method name") +
               Slot("<value></value>"))},
        {"no calls", MulticallBody(""), Slots("")},
        {"no parameter", CallBody("system.multicall"), Fault("type error")},
        {"no array", CallBody("system.multicall", Param("<string>x</string>")),
         Fault("system.multicall: Invalid argument (expected an array)")},
        {"an entry that is no struct",
         MulticallBody("<value>main.get_trx_status</value>" + Entry("log.get_call")),
         Slots(badEntry + Slot("<value></value>"))},
        {"an entry without params",
         MulticallBody("<value><struct><member><name>methodName</name><value>"
                       "main.get_trx_status</value></member></struct></value>"),
         Slots(badEntry)},
        {"a call that faults, then one with a value",
         MulticallBody("<value><struct><member><name>methodName</name><value>main.set_reverse"
                       "</value></member><member><name>params</name><value><array><data><value>"
                       "<i4>1</i4></value></data></array></value></member></struct></value>" +
                       Entry("log.get_rst_in")),
         Slots(FaultSlot("type error") + Slot("<value>599</value>"))},
    };
    for (const auto& c : cases) {
        const Exchange reply = Send(sim.port, Post(c.body));
        EXPECT_EQ(reply.bytes, c.reply) << c.name;
        EXPECT_TRUE(reply.closed) << c.name;
    }
    // One request each; the methods inside count on their own as well.
    EXPECT_EQ(sim.Control("sim.request_count"), Ok("<value><i4>8</i4></value>"));
    // All eight cases count, including the two refused as a whole, one without a parameter and one
    // without an array.
    EXPECT_EQ(sim.Control("sim.method_count", Param("system.multicall")),
              Ok("<value><i4>8</i4></value>"));
    // Three of the bodies hold log.get_call: the tick's reads, the one with the unknown method,
    // and the one that begins with an entry that is no struct.
    EXPECT_EQ(sim.Control("sim.method_count", Param("log.get_call")),
              Ok("<value><i4>3</i4></value>"));
}

TEST_F(FldigiSim, CanBeToldToLackMulticall) {
    const std::string request = Post(MulticallBody(Entry("main.get_trx_status")));
    const std::string refused = Fault("system.multicall: unknown method name");
    const std::string answered = Slots(Slot("<value>rx</value>"));
    {
        Sim sim(L"--no-multicall");
        EXPECT_EQ(Send(sim.port, request).bytes, refused);
        // The refused batch must not have run the read inside it, so the method's own count is
        // still 0.
        EXPECT_EQ(sim.Control("sim.method_count", Param("main.get_trx_status")),
                  Ok("<value><i4>0</i4></value>"));
        // The answer is the setting before the change: 0, from the --no-multicall start.
        EXPECT_EQ(sim.Control("sim.set_multicall", Param("<boolean>1</boolean>")),
                  Ok("<value><boolean>0</boolean></value>"));
        EXPECT_EQ(Send(sim.port, request).bytes, answered);
    }
    Sim sim;
    EXPECT_EQ(Member(sim.Control("sim.get_state"), "multicall"), "<i4>1</i4>");
    sim.Control("sim.set_multicall", Param("<boolean>0</boolean>"));
    EXPECT_EQ(Send(sim.port, request).bytes, refused);
    // The refused request is counted although it faulted; the calls on the control port are not.
    EXPECT_EQ(sim.Control("sim.request_count"), Ok("<value><i4>1</i4></value>"));
}

TEST_F(FldigiSim, ReceiveTextIsHandedOutOnceAsWrappedBase64WithCrLf) {
    Sim sim;
    std::string text;
    // Each line has 18 bytes, or 19 once its newline has become CR LF. Eight lines and the single
    // byte queued next make 153 bytes, which are 204 base64 characters: two full lines of 72 and
    // one of 60, enough for the wrapping to show.
    for (int i = 0; i < 8; ++i) text += "CQ CQ de DL1ABC " + std::to_string(i) + "\n";
    ASSERT_NE(
        sim.Control("sim.queue_rx", Param("<string>" + text + "</string>")).find("<value></value>"),
        std::string::npos);
    // Raw ANSI bytes travel too, base64-encoded for the control call.
    sim.Control("sim.queue_rx", Param("<base64>6Q==</base64>"));  // one byte 0xE9

    const std::string reply = sim.Main("rx.get_data").bytes;
    const std::string body = BodyOf(reply);
    const std::size_t open = body.find("<value><base64>"), close = body.find("</base64>");
    ASSERT_NE(open, std::string::npos) << reply;
    // 15 is the length of "<value><base64>".
    const std::string encoded = body.substr(open + 15, close - open - 15);
    std::istringstream lines(encoded);
    std::string line, last;
    int fullLines = 0;
    while (std::getline(lines, line)) {
        // getline splits at the line feed alone, so a carriage return would be left in the line:
        // the wrapping uses a bare LF, although the text inside carries CR LF.
        EXPECT_EQ(line.find('\r'), std::string::npos);
        // A line is checked only once another has followed it, which leaves the last one free to
        // be shorter.
        if (!last.empty()) {
            EXPECT_EQ(last.size(), 72u) << "only the last line may be shorter";
        }
        fullLines += line.size() == 72;
        last = line;
    }
    EXPECT_GE(fullLines, 2);
    std::string expected;
    for (char c : text) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(DecodeBase64(encoded), expected + "\xE9");

    // The first read has emptied the queue, so the second gets an empty base64 value and not the
    // same text again.
    EXPECT_EQ(sim.Main("rx.get_data").bytes, Ok("<value><base64></base64></value>"));
}

TEST_F(FldigiSim, LogClearEmptiesTheFieldsAndResetsTheReports) {
    Sim sim;
    const char* setters[] = {"log.set_call",    "log.set_name",   "log.set_qth",
                             "log.set_locator", "log.set_rst_in", "log.set_rst_out"};
    for (const char* setter : setters) sim.Main(setter, Param("<string>579x</string>"));
    // Shows on one field that the setters took effect; without it, empty fields after log.clear
    // would prove little.
    EXPECT_EQ(sim.Main("log.get_locator").bytes, Ok("<value>579x</value>"));

    EXPECT_EQ(sim.Main("log.clear").bytes, Ok("<value></value>"));
    struct Field {
        const char* getter;
        const char* value;
    } const fields[] = {{"log.get_call", ""},      {"log.get_name", ""},
                        {"log.get_qth", ""},       {"log.get_locator", ""},
                        {"log.get_rst_in", "599"}, {"log.get_rst_out", "599"}};
    for (const Field& field : fields) {
        EXPECT_EQ(sim.Main(field.getter).bytes,
                  Ok(std::string("<value>") + field.value + "</value>"))
            << field.getter;
    }
}

TEST_F(FldigiSim, FramesRequestsLikeFldigi) {
    Sim sim;
    const std::string body = CallBody("main.get_trx_status");
    const std::string rx = Ok("<value>rx</value>");

    // Without "Content-length: " (any letter case, one blank) nothing is answered.
    for (const std::string& request :
         {std::string("POST /RPC2 HTTP/1.0\r\nContent-Type: text/xml\r\n\r\n") + body,
          "POST /RPC2 HTTP/1.0\r\nContent-Length:" + std::to_string(body.size()) + "\r\n\r\n" +
              body}) {
        const Exchange reply = Send(sim.port, request);
        EXPECT_EQ(reply.bytes, "");
        EXPECT_TRUE(reply.closed);
    }
    // Neither the method nor the path decides whether a request is served: a GET for another path
    // with the header in small letters is answered like a normal POST.
    EXPECT_EQ(Send(sim.port, "GET /elsewhere HTTP/1.0\r\ncontent-length: " +
                                 std::to_string(body.size()) + "\r\n\r\n" + body)
                  .bytes,
              rx);

    // HTTP/1.1 keeps the connection for the next request, unless told to close it.
    SOCKET s = Connect(sim.port);
    ASSERT_NE(s, INVALID_SOCKET);
    // Both requests leave in one send, so the server may receive them together and must keep what
    // follows the first body for the second reply.
    const std::string twice = Post(body, "HTTP/1.1") + Post(body, "HTTP/1.1");
    send(s, twice.data(), static_cast<int>(twice.size()), 0);
    Exchange kept;
    // A kept connection has no end to wait for, so this read is meant to run into its 700 ms limit
    // and leave `closed` false.
    ReadReply(s, kept, 700);
    closesocket(s);
    EXPECT_EQ(kept.bytes, rx + rx);
    EXPECT_FALSE(kept.closed);
    const Exchange closed = Send(sim.port, Post(body, "HTTP/1.1", "Connection: close\r\n"));
    EXPECT_EQ(closed.bytes, rx);
    EXPECT_TRUE(closed.closed);
}

// ---- misbehaviour and healing -------------------------------------------------------------------

TEST_F(FldigiSim, FaultModesMisbehaveOnTheMainPortOnly) {
    // The main port is shut from the start. The constructor can still wait for the simulator,
    // because it probes only the control port.
    Sim sim(L"--fault not-listening");
    EXPECT_TRUE(sim.Main("log.get_call").refused);
    EXPECT_EQ(sim.Control("log.get_rst_in"), Ok("<value>599</value>"));

    sim.SetFault("silent");
    // The silent mode uses up the whole wait, so a short one is given in place of the default 5
    // seconds.
    Exchange silent = sim.Main("log.get_call", "", 700);
    EXPECT_EQ(silent.bytes, "");
    EXPECT_FALSE(silent.closed);

    sim.Control("sim.set_slow_ms", Param("<i4>600</i4>"));
    sim.SetFault("slow");
    std::string controlReply;
    ULONGLONG controlTook = 0;
    // The main request below blocks this thread for as long as its reply is held, so the control
    // call needs a thread of its own. Its 100 ms pause lets the slow request get there first.
    std::thread meanwhile([&] {
        Sleep(100);
        const ULONGLONG start = GetTickCount64();
        controlReply = sim.Control("log.get_rst_in");
        controlTook = GetTickCount64() - start;
    });
    const ULONGLONG start = GetTickCount64();
    const Exchange slow = sim.Main("log.get_rst_in");
    const ULONGLONG took = GetTickCount64() - start;
    // The other thread writes controlReply and controlTook, so they may be read only after the
    // join.
    meanwhile.join();
    EXPECT_EQ(slow.bytes, Ok("<value>599</value>"));
    // Somewhat less than the 600 ms set above, because GetTickCount64 moves in steps of some 10 to
    // 16 ms.
    EXPECT_GE(took, 550u);
    EXPECT_EQ(controlReply, Ok("<value>599</value>"));
    // A control call stuck behind the held reply would take about 500 ms, 600 less the 100 ms
    // pause, so 300 tells the two cases apart.
    EXPECT_LT(controlTook, 300u) << "a held reply must not hold up other connections";

    sim.SetFault("cut");
    const Exchange cut = sim.Main("log.get_rst_in");
    const std::string full = Ok("<value>599</value>");
    EXPECT_TRUE(cut.closed);
    // The cut has to fall inside the body: the headers are complete and at least one byte follows,
    // yet the end is missing.
    EXPECT_GT(cut.bytes.size(), full.find("\r\n\r\n") + 4);
    EXPECT_LT(cut.bytes.size(), full.size());
    EXPECT_EQ(cut.bytes, full.substr(0, cut.bytes.size()));

    sim.SetFault("wrong-length");
    const Exchange wrong = sim.Main("log.get_rst_in");
    const std::string body = BodyOf(full);
    // The header promises 100 bytes more than come. ReadReply does not look at the length and ends
    // when the server closes, so the mismatch can be seen here.
    EXPECT_EQ(wrong.bytes, Head("200 OK", "text/xml", body.size() + 100) + body);
    EXPECT_TRUE(wrong.closed);

    sim.SetFault("404");
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with".
    const Exchange notFound = sim.Main("log.get_rst_in");
    EXPECT_EQ(notFound.bytes.rfind("HTTP/1.1 404 Not Found\r\nServer: XMLRPC++ 0.8\r\n"
                                   "Content-Type: text/html\r\n",
                                   0),
              0u)
        << notFound.bytes;
    EXPECT_NE(BodyOf(notFound.bytes).find("<html>"), std::string::npos);

    sim.SetFault("500");
    const Exchange serverError = sim.Main("log.get_rst_in");
    EXPECT_EQ(serverError.bytes.rfind("HTTP/1.1 500 Internal Server Error\r\n", 0), 0u);
    EXPECT_NE(BodyOf(serverError.bytes).find("<methodResponse><fault>"), std::string::npos);
    EXPECT_NE(BodyOf(serverError.bytes).find("<i4>500</i4>"), std::string::npos);

    sim.SetFault("fault-all");
    // The mode reaches into a batch too: system.multicall itself still answers, and each call
    // inside it gets its own fault slot.
    EXPECT_EQ(sim.Main("log.get_rst_in").bytes, Fault("log.get_rst_in: unknown method name"));
    EXPECT_EQ(
        Send(sim.port, Post(MulticallBody(Entry("log.get_call") + Entry("rx.get_data")))).bytes,
        Slots(FaultSlot("log.get_call: unknown method name") +
              FaultSlot("rx.get_data: unknown method name")));

    EXPECT_NE(sim.Control("sim.set_fault", Param("sideways")).find("unknown fault mode: sideways"),
              std::string::npos);

    sim.SetFault("not-listening");
    EXPECT_TRUE(sim.Main("log.get_rst_in").refused);
    sim.SetFault("none");
    // The port may open again only after the control reply has come, so it is probed for up to 3
    // seconds before the next request.
    const ULONGLONG deadline = GetTickCount64() + 3000;
    while (!Sim::Listening(sim.port) && GetTickCount64() < deadline) Sleep(20);
    EXPECT_EQ(sim.Main("log.get_rst_in").bytes, Ok("<value>599</value>"));
}

// ---- counting, many connections, the logbook --------------------------------------------------

TEST_F(FldigiSim, ServesThousandsOfConnectionsAndCountsThem) {
    Sim sim;
    constexpr int kRequests = 3000;
    const std::string request = Post(CallBody("log.get_call"));
    const ULONGLONG start = GetTickCount64();
    int answered = 0;
    for (int i = 0; i < kRequests; ++i) {
        const Exchange reply = Send(sim.port, request);
        // Adds 1 only for a reply that is exact and properly closed, so one comparison after the
        // loop stands for all 3000.
        answered += reply.closed && reply.bytes == Ok("<value></value>");
    }
    const ULONGLONG took = GetTickCount64() - start;
    std::printf("%d sequential connections in %llu ms\n", kRequests, took);
    EXPECT_EQ(answered, kRequests);

    sim.Main("sim.get_state");  // the simulator's own methods are not counted
    EXPECT_EQ(sim.Control("sim.request_count"), Ok("<value><i4>3000</i4></value>"));
    EXPECT_EQ(sim.Control("sim.method_count", Param("log.get_call")),
              Ok("<value><i4>3000</i4></value>"));
    const std::string state = sim.Control("sim.get_state");
    EXPECT_EQ(Member(state, "connections"), "<i4>1</i4>") << "only the asking connection is open";
}

TEST_F(FldigiSim, LoggingAQsoAppendsAnAdifRecordAndCreatesFolders) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process ID keeps parallel runs apart. A folder left by an earlier process with the same
    // ID is removed below, as its records would come before the ones expected here.
    const std::filesystem::path root =
        std::filesystem::path(temp) / (L"fldigi-sim-" + std::to_wstring(GetCurrentProcessId()));
    // None of these folders exists at the start, so the simulator has to create them, including
    // the one whose name is not ASCII.
    const std::filesystem::path logbook = root / L"fldigi.files" / L"l\u00F6gs" / L"logbook.adi";
    std::filesystem::remove_all(root);
    {
        // The inner block ends the process before the file is read and the folders are removed.
        // The destructor terminates it, so the file holds what was appended after each QSO.
        Sim sim(L"--logbook \"" + logbook.wstring() + L"\"");
        sim.Control("log.set_call", Param("dl1abc"));
        sim.Control("log.set_name", Param("Hans"));
        // Given in kHz but logged in MHz with six decimals: 7070.5 becomes "7.070500", eight
        // characters as its tag says. log.clear does not touch the frequency, so the second record
        // is still on 40m.
        sim.Control("sim.set_frequency", Param("7070.5"));
        EXPECT_NE(sim.Control("sim.log_qso").find("logbook.adi</value>"), std::string::npos);
        sim.Control("log.clear");
        sim.Control("log.set_call", Param("ok2xyz"));
        sim.Control("sim.log_qso");
        EXPECT_EQ(Member(sim.Control("sim.get_state"), "qsos_logged"), "<i4>2</i4>");
    }
    std::ifstream file(logbook, std::ios::binary);
    ASSERT_TRUE(file.is_open());
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    file.close();
    // Fldigi 4.1.23's header and field order (tests/integration/real_fldigi_logbook.adif).
    EXPECT_EQ(text.rfind("File: logbook.adi\r\n<ADIF_VER:5>2.2.7\r\n<PROGRAMID:6>fldigi\r\n"
                         "<PROGRAMVERSION:6>4.1.23\r\n<EOH>\r\n<FREQ:8>7.070500<CALL:6>DL1ABC"
                         "<MODE:5>PSK31<NAME:4>Hans<QSO_DATE:8>",
                         0),
              0u)
        << text;
    // The second QSO has no name, since log.clear emptied it, so the NAME field is left out and
    // the date follows the mode directly. The search stops at the date's tag because the date and
    // time differ from run to run.
    const std::size_t second = text.find("<CALL:6>OK2XYZ<MODE:5>PSK31<QSO_DATE:8>");
    EXPECT_NE(second, std::string::npos) << text;
    EXPECT_NE(text.find("<RST_RCVD:3>599<RST_SENT:3>599<BAND:3>40m<STX:3>000<EOR>\r\n", second),
              std::string::npos)
        << text;
    std::filesystem::remove_all(root);
}

// "Clear log fields on save" leaves the fields as fldigi does; an edit, a delete and the
// exit write the whole file anew in fldigi's order, the exit saving the QSO still in the
// log fields first.
TEST_F(FldigiSim, ClearOnSaveEditsDeletesAndTheExitAsFldigiDoes) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path logbook =
        std::filesystem::path(temp) /
        (L"fldigi-sim-rw-" + std::to_wstring(GetCurrentProcessId()) + L".adif");
    std::filesystem::remove(logbook);
    // Reads the file anew on each use and lists the calls in file order, each followed by a blank,
    // with "(Otto) " in front when the edited name is found anywhere.
    const auto calls = [&] {
        std::ifstream file(logbook, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        std::string found;
        if (text.find("<NAME:4>Otto") != std::string::npos) found = "(Otto) ";
        for (std::size_t at = text.find("<CALL:"); at != std::string::npos;
             at = text.find("<CALL:", at + 1)) {
            // The value runs from the '>' of its tag to the next '<': "<CALL:6>OK2XYZ<MODE" gives
            // OK2XYZ.
            const std::size_t value = text.find('>', at) + 1;
            found += text.substr(value, text.find('<', value) - value) + " ";
        }
        return found;
    };
    Sim sim(L"--clear-on-save --logbook \"" + logbook.wstring() + L"\"");
    for (const char* call : {"OK2XYZ", "DL1ABC", "G4AAA"}) {
        sim.Control("log.set_call", Param(call));
        sim.Control("log.set_name", Param("Hans"));
        sim.Control("log.set_rst_in", Param("579"));
        sim.Control("sim.log_qso");
    }
    EXPECT_EQ(Member(sim.Control("sim.get_state"), "call"), "");
    EXPECT_EQ(Member(sim.Control("sim.get_state"), "name"), "");
    // The reports go back to 599 when the fields are cleared; they do not become empty like the
    // others.
    EXPECT_EQ(Member(sim.Control("sim.get_state"), "rst_in"), "599");
    EXPECT_EQ(Member(sim.Control("sim.get_state"), "rst_out"), "599");
    EXPECT_EQ(calls(), "OK2XYZ DL1ABC G4AAA ");

    // Written out by hand because Param holds a single value and this method takes two, the call
    // to find and the field to change.
    sim.Control("sim.edit_qso",
                "<params><param><value>OK2XYZ</value></param><param><value>"
                "NAME=Otto</value></param></params>");
    const std::string edited = calls();
    EXPECT_EQ(edited.rfind("(Otto) ", 0), 0u) << "the edit was not written: " << edited;
    // Only the length is compared, because an edit writes the file anew and may put the records in
    // another order.
    EXPECT_EQ(edited.size(), std::string("(Otto) OK2XYZ DL1ABC G4AAA ").size()) << edited;
    EXPECT_EQ(Member(sim.Control("sim.get_state"), "logbook_records"), "<i4>3</i4>");
    EXPECT_NE(sim.Control("sim.delete_qso", Param("NOSUCH")).find("faultString"),
              std::string::npos);
    sim.Control("sim.delete_qso", Param("G4AAA"));
    EXPECT_EQ(Member(sim.Control("sim.get_state"), "logbook_records"), "<i4>2</i4>");
    EXPECT_EQ(calls().find("G4AAA"), std::string::npos) << calls();

    // With clearing off, SP6CCC stays in the log fields after it is logged, and so the exit finds
    // it there and saves it a second time.
    sim.Control("sim.set_clear_on_save", Param("<boolean>0</boolean>"));
    sim.Control("log.set_call", Param("SP6CCC"));
    sim.Control("sim.log_qso");
    sim.Control("fldigi.terminate", Param("<i4>2</i4>"));
    // The final write belongs to the exit, so the file may be read only after the process has
    // ended.
    EXPECT_EQ(sim.WaitExit(10000), 0u);
    const std::string atExit = calls();
    EXPECT_NE(atExit.find("SP6CCC SP6CCC"), std::string::npos) << "saved again at exit: " << atExit;
    std::filesystem::remove(logbook);
}

// ---- the window and the ways to end -------------------------------------------------------------

std::wstring TextOf(HWND control) {
    wchar_t text[512] = L"";
    DWORD_PTR ignored = 0;
    // GetWindowText does not fetch the text of a control in another process, so the message is
    // sent directly. The timeout keeps a hung simulator from hanging the test; the text then stays
    // empty.
    SendMessageTimeoutW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 2000,
                        &ignored);
    return text;
}

// The callback must be a plain function pointer, so the lambda captures nothing and gets its state
// through the LPARAM. It returns FALSE at the first exact match, which ends the enumeration early.
bool WindowShows(HWND window, const std::wstring& wanted) {
    struct Search {
        const std::wstring* wanted;
        bool found;
    } search{&wanted, false};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            s->found = s->found || TextOf(child) == *s->wanted;
            return !s->found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(FldigiSim, WindowShowsTheStateAndClosesOnWmClose) {
    Sim sim;
    const HWND window = sim.Window();
    ASSERT_NE(window, nullptr) << "a top-level window of class fldigi with the given title";
    sim.Main("log.set_call", Param("dl1abc"));
    sim.Main("log.set_qth", Param("M\xC3\xBCnchen"));
    bool shown = false;
    // The window may catch up only after the reply has been sent, so it is looked at up to 100
    // times, 20 ms apart, about 2 seconds in all.
    for (int i = 0; i < 100 && !shown; ++i, Sleep(20)) {
        shown = WindowShows(window, L"DL1ABC") && WindowShows(window, L"M\u00FCnchen");
    }
    EXPECT_TRUE(shown);

    // Posted, not sent, so the test does not wait inside the simulator's handling of the message;
    // WaitExit does the waiting, with a limit.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(sim.WaitExit(10000), 0u);
    EXPECT_FALSE(Sim::Listening(sim.control));
}

TEST_F(FldigiSim, SimQuitEndsTheProgram) {
    Sim sim;
    // The full reply must arrive although the call ends the program.
    EXPECT_EQ(sim.Control("sim.quit"), Ok("<value></value>"));
    EXPECT_EQ(sim.WaitExit(10000), 0u);
}

TEST_F(FldigiSim, NoRpcShowsTheWindowAndServesNothing) {
    // No control port ever opens here, so the default wait would run its 20 seconds and report a
    // failure.
    Sim sim(L"--no-rpc", Sim::Wait::kWindow);
    EXPECT_NE(sim.Window(), nullptr);
    EXPECT_FALSE(Sim::Listening(sim.port));
    EXPECT_FALSE(Sim::Listening(sim.control));
}

TEST_F(FldigiSim, RefusesABadCommandLine) {
    // 70000 is above 65535, the highest TCP port. These arguments come after the valid ones that
    // Sim passes itself, so a bad one must be refused even when a good --port stands before it.
    for (const wchar_t* arguments : {L"--fault sideways", L"--port 70000", L"--bogus"}) {
        Sim sim(arguments, Sim::Wait::kNothing);
        EXPECT_EQ(sim.WaitExit(10000), 2u) << arguments;
    }
}

}  // namespace

// Fault runs of the whole program: while the bridge polls, fldigi-sim misbehaves on its
// XML-RPC port (switched through its always-healthy control port), the companions' windows
// go away and come back, and the bridge's window is watched from outside for how long it
// keeps other programs waiting. Every run ends with a row of the table printed at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "../../sim/common/busy_request.h"
#include "e2e/support/bridge.h"
#include "e2e/support/companions.h"
#include "e2e/support/config_file.h"
#include "e2e/support/fault_companions.h"
#include "e2e/support/fault_decoder.h"
#include "e2e/support/fault_figures.h"
#include "e2e/support/fault_gui_sampler.h"
#include "e2e/support/windows_probe.h"
#include "ui_rules/access_key.h"
#include "xmlrpc/reply_reader.h"
#include "xmlrpc_calls.h"

namespace e2e {
namespace {

constexpr int kSlowMs = 300;
constexpr DWORD kReadLimitMs = 5000;  // longer than the longest freeze of the slow run

int Occurrences(const std::wstring& text, const std::wstring& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

struct Station {
    const char* call;
    const char* name;
    const char* qth;
    const char* locator;
};

constexpr Station kBefore{"DL1ABC", "Hans", "Berlin", "JO62QM"};
constexpr Station kDuring{"OK2SLO", "Petr", "Brno", "JN89HF"};
constexpr Station kHealed{"OK1NEW", "Jana", "Praha", "JO70FC"};

// Torvel's new-QSO fields that the poll tick writes.
struct TorvelView {
    std::string call, name, qth, locator, rstIn, rstOut, frequency, mode;
};

TorvelView ReadTorvel() {
    return {TorvelField("TdxButtonEdit", 1), TorvelField("TdxEdit", 9),
            TorvelField("TdxEdit", 8),       TorvelField("TdxEdit", 6),
            TorvelField("TRzComboBox", 1),   TorvelField("TRzComboBox", 2),
            TorvelField("TComboBox", 2),     TorvelField("TdxLookupEdit", 1)};
}

bool Shows(const TorvelView& v, const Station& s) {
    return v.call == s.call && v.name == s.name && v.qth == s.qth && v.locator == s.locator;
}

std::string Describe(const TorvelView& v) {
    return "call '" + v.call + "' name '" + v.name + "' qth '" + v.qth + "' loc '" + v.locator +
           "' rst '" + v.rstIn + "/" + v.rstOut + "' freq '" + v.frequency + "' mode '" + v.mode +
           "'";
}

std::string FrozenText(const WaitFigures& f, const std::string& clientCall) {
    std::string text = "window wait max " + Ms(f.maxMs) + " ms, median " + Ms(f.medianMs) + " ms";
    if (!clientCall.empty()) text += "; one client call " + clientCall;
    return text;
}

// Median of three calls of the bridge's own client against the main port, in ms.
std::string ClientCallMs() {
    double times[3];
    for (double& t : times) {
        const double start = NowMs();
        xmlrpc::CallString(kFldigiMainUrl, "main.get_trx_status");
        t = NowMs() - start;
    }
    std::sort(std::begin(times), std::end(times));
    return Ms(times[1]) + " ms";
}

// Another run on this machine may hold Fldigi's ports for a while: wait for its end, but
// only once in this program.
bool WaitForFreeFldigiPorts() {
    static bool gaveUp = false;
    if (gaveUp) return !PortTaken(7362) && !PortTaken(7363);
    const bool free = WaitFor([] { return !PortTaken(7362) && !PortTaken(7363); }, 90000, 500);
    gaveUp = !free;
    return free;
}

class TablePrinter : public ::testing::Environment {
  public:
    void TearDown() override { PrintFaultTable(); }
};

[[maybe_unused]] ::testing::Environment* const kTablePrinter =
    ::testing::AddGlobalTestEnvironment(new TablePrinter);

class FaultRuns : public ::testing::Test {
  protected:
    struct Setup {
        bool freq = true;  // "Freq from Fldigi"; otherwise the band is written
        bool swl = false;  // "SWL Mode"
    };

    // The bridge with its settings, Torvel, and the Fldigi simulator that the bridge
    // starts itself, so its poll tick runs.
    void StartAll(Setup setup) {
        setup_ = setup;
        InstallWin32Backends();
        CloseDecoderWindows();
        ASSERT_TRUE(WaitForFreeFldigiPorts())
            << "another program holds the Fldigi ports; run no other Fldigi test meanwhile";
        const std::string conf =
            ConfigWith(FldigiSimPathKey() + "<Freq Value=\"" + (setup.freq ? "True" : "False") +
                       "\"/><Mode Value=\"True\"/><SWLMode Value=\"" +
                       (setup.swl ? "True" : "False") + "\"/><AutoFldigi Value=\"True\"/>");
        ASSERT_TRUE(WriteFileBytes(dir.File(L"Config.conf"), conf));
        StartTorvel();
        ASSERT_NE(WaitNewQsoWindow(torvel), nullptr);
        bridge = std::make_unique<Bridge>(dir);
        ASSERT_NE(bridge->WaitMainWindow(), nullptr);
        ASSERT_TRUE(sim.WaitAnswering(15000)) << "the bridge did not start the Fldigi simulator";
        HWND simWindow = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (simWindow = FldigiWindowExcept(0)) != nullptr; }, 5000));
        simPid = OwnerOf(simWindow);
    }

    void StartTorvel() { torvel = StartTorvelSim(dir); }

    void TearDown() override {
        if (HasFailure()) std::printf("%s\n", Interference().c_str());
        if (bridge) {
            if (!bridge->CloseAndWait(5000)) bridge->Proc().Kill();
            bridge.reset();
        }
        CloseDecoderWindows();
    }

    void SetStation(const Station& s) {
        sim.Call("log.set_call", s.call);
        sim.Call("log.set_name", s.name);
        sim.Call("log.set_qth", s.qth);
        sim.Call("log.set_locator", s.locator);
    }

    // Fields, reports, transmit state and reverse set in the simulator and seen in Torvel
    // and in the bridge's window; finds the bridge's controls while it answers.
    void Baseline() {
        SetStation(kBefore);
        sim.Call("log.set_rst_in", "579");
        sim.Call("log.set_rst_out", "559");
        sim.Call("main.tx");
        ASSERT_TRUE(SetSimReverse(true));
        label = FindDescendant(bridge->Control(L"Button", L"Status"), L"Static", L"");
        ASSERT_NE(label, nullptr);
        panel = bridge->Panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(WaitFor(
            [&] { return (reverse = bridge->Control(L"Button", L"LSB")) != nullptr; }, 4000));
        frequencyShown = setup_.freq ? "14071" + Utf8(DecimalSeparator()) + "50" : "14";
        TorvelView v;
        ASSERT_TRUE(WaitFor(
            [&] {
                v = ReadTorvel();
                return Shows(v, kBefore) && v.rstIn == "579" && v.rstOut == "559" &&
                       v.frequency == frequencyShown && !v.mode.empty() && Label() == "TX";
            },
            4000))
            << Describe(v) << " label " << Label() << Interference();
        modeShown = v.mode;
    }

    // These runs never make the bridge clear Fldigi's log: a clear comes from another run
    // on this machine that talks to the same ports.
    std::string Interference() {
        sim.Call("sim.method_count", "log.clear");
        const int clears = xmlrpc::LastCallFailed ? 0 : xmlrpc::ReplyI4(xmlrpc::LastResponse);
        if (clears == 0) return {};
        return " (log.clear called " + std::to_string(clears) +
               " times: another run uses the same ports?)";
    }

    // Where a received line the panel did not show is on fldigi-sim's side: never queued,
    // still queued (the bridge has not read it since), or handed out by rx.get_data.
    std::string SimSideOf(const std::string& line) {
        sim.Call("sim.get_state");
        if (xmlrpc::LastCallFailed) return "fldigi-sim did not answer";
        const std::string& state = xmlrpc::LastResponse;
        const auto member = [&](const std::string& name) {
            const std::size_t at = state.find("<name>" + name + "</name>");
            if (at == std::string::npos) return std::string();
            return state.substr(at, state.find("</value>", at) - at);
        };
        if (member("rx_pane").find(line) == std::string::npos) return "never queued";
        return member("rx_queue").find(line) == std::string::npos ? "handed out by rx.get_data"
                                                                  : "still queued";
    }

    std::string Label() { return Utf8(TextWithin(label, kReadLimitMs).value_or(L"?")); }
    std::string Reverse() {
        return ui_rules::PlainCaption(Utf8(TextWithin(reverse, kReadLimitMs).value_or(L"?")));
    }
    std::wstring PanelText() { return TextWithin(panel, kReadLimitMs).value_or(L"?"); }

    // Torvel shows the station, the reports and the frequency and mode of the baseline.
    bool ShowsHealed(const Station& s) {
        const TorvelView v = ReadTorvel();
        return Shows(v, s) && v.rstIn == "579" && v.rstOut == "559" &&
               v.frequency == frequencyShown && v.mode == modeShown;
    }

    // A fldigi-sim without XML-RPC, whose window stands in for Fldigi's while the real
    // simulator is away, so the bridge's watch does not close the bridge.
    Process StartStandIn() {
        Process standIn(BinDir() + L"\\fldigi-sim.exe", {L"--no-rpc", L"--title", L"stand-in"});
        EXPECT_NE(WaitTopLevel(standIn.Id(), L"fldigi", L"", 5000), nullptr);
        return standIn;
    }

    TempDir dir{L"faults"};
    Process torvel;
    std::unique_ptr<Bridge> bridge;
    FldigiSimControl sim;
    DWORD simPid = 0;
    Setup setup_;
    HWND label = nullptr;    // lbTxRx
    HWND reverse = nullptr;  // btnReverse
    HWND panel = nullptr;    // RxPanel
    std::string frequencyShown, modeShown;
};

// --- misbehaviours of the XML-RPC port, one table row each ---

struct FaultCase {
    const char* testName;
    const char* mode;  // fldigi-sim's name of the misbehaviour
    bool freq;
    bool swl;
    // The answers are right, only late: data keeps moving while the fault lasts.
    bool late;
    // The simulator hands out no received text while the fault lasts, so text queued
    // meanwhile is owed to the bridge after the heal. With "cut" and "wrong-length" it
    // hands the text out in a reply that never arrives whole.
    bool keepsRx;
};

constexpr FaultCase kCases[] = {
    {"NotListening", "not-listening", true, false, false, true},
    {"Slow", "slow", true, false, true, false},
    {"CutMidBody", "cut", true, false, false, false},
    {"WrongLength", "wrong-length", true, false, false, false},
    {"Http404", "404", true, false, false, true},
    {"Http500", "500", true, false, false, true},
    {"Http500SwlModeAndBand", "500", false, true, false, true},
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.testName; }

class FaultWhilePolling : public FaultRuns, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultWhilePolling, BridgeGoesOnAndRecoversWhenTheServerBehaves) {
    const FaultCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartAll({c.freq, c.swl}));
    ASSERT_NO_FATAL_FAILURE(Baseline());
    const std::wstring panelBefore = PanelText();
    GuiWaitSampler sampler(bridge->Window());
    if (c.late) {
        ASSERT_TRUE(SetSimSlowMs(kSlowMs));
    }
    ASSERT_TRUE(SetSimFault(c.mode));
    const double faultAt = NowMs();
    std::string outcome;

    if (c.late) {
        SetStation(kDuring);
        bool sawEmptyCall = false;
        const bool moved = WaitFor(
            [&] {
                const TorvelView v = ReadTorvel();
                sawEmptyCall = sawEmptyCall || v.call.empty();
                return Shows(v, kDuring);
            },
            15000);
        const double movedMs = NowMs() - faultAt;
        EXPECT_TRUE(moved) << Describe(ReadTorvel());
        EXPECT_FALSE(sawEmptyCall) << "a late but right answer emptied Torvel's call";
        EXPECT_EQ(Label(), "TX");
        EXPECT_EQ(Reverse(), "LSB");
        outcome = "answers late but right: new station reached Torvel after " + Ms(movedMs) +
                  " ms, nothing emptied, label TX kept";
    } else {
        // A tick under the fault has run once the window no longer shows Fldigi's state.
        ASSERT_TRUE(WaitFor([&] { return Reverse() == "Reverse"; }, 5000)) << Reverse();
        if (c.keepsRx) sim.Call("sim.queue_rx", "HELD BACK TEXT\n");
        Sleep(1600);  // three more ticks under the fault
        // What Fldigi did not answer is unknown, not empty: Torvel keeps every field.
        const TorvelView v = ReadTorvel();
        EXPECT_TRUE(Shows(v, kBefore)) << Describe(v);
        EXPECT_EQ(v.rstIn, "579");
        EXPECT_EQ(v.rstOut, "559");
        EXPECT_EQ(v.frequency, frequencyShown);
        EXPECT_EQ(v.mode, modeShown);
        EXPECT_EQ(Label(), "--") << "no state is shown while Fldigi does not answer";
        EXPECT_EQ(Utf8(PanelText()), Utf8(panelBefore)) << "nothing of a broken reply is shown";
        outcome = std::string("Torvel's fields kept (") + (c.freq ? "freq '" : "band '") +
                  v.frequency + "', mode '" + v.mode + "'), label " + Label() + ", reverse " +
                  Reverse();
        if (!c.keepsRx) outcome += "; rx text handed out in a broken reply is lost";
    }
    const std::string clientCall = ClientCallMs();
    const WaitFigures frozen = sampler.Stop();
    EXPECT_TRUE(bridge->Proc().Running());
    EXPECT_LE(frozen.maxMs, 2500) << "one exchange a tick holds the window briefly";

    ASSERT_TRUE(SetSimFault("none"));
    const double healAt = NowMs();
    SetStation(kHealed);
    sim.Call("main.rx");
    const bool recovered = WaitFor(
        [&] {
            return ShowsHealed(kHealed) && Label() == "RX" && Reverse() == "LSB" &&
                   (!c.keepsRx || PanelText().find(L"HELD BACK TEXT") != std::wstring::npos);
        },
        8000, 10);
    const double recoverMs = NowMs() - healAt;
    EXPECT_TRUE(recovered) << Describe(ReadTorvel()) << " label " << Label() << " reverse "
                           << Reverse() << " panel " << Utf8(PanelText());
    if (c.keepsRx) {
        EXPECT_EQ(Occurrences(PanelText(), L"HELD BACK TEXT"), 1);
    }
    EXPECT_TRUE(bridge->Proc().Running());
    EXPECT_TRUE(AnswersWithin(bridge->Window(), 2000)) << "the window does not answer";

    AddFaultRow({std::string(c.mode) + (c.swl ? " (SWL Mode, band)" : ""), outcome,
                 recovered ? "yes" : "no", recovered ? Ms(recoverMs) : "-",
                 FrozenText(frozen, clientCall)});
}

INSTANTIATE_TEST_SUITE_P(Modes, FaultWhilePolling, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.testName);
                         });

// --- slow peers: the window never waits on them ---

struct SlowPeer {
    const char* testName;
    const char* row;
    int fldigiSlowMs;  // 0: Fldigi answers at once, MRP40's window thread hangs instead
    bool multicall;
    // The decoder hangs right after answering one of the bridge's questions about its
    // text, in the middle of a reading (a stand-in in this process); otherwise mrp40-sim
    // hangs whenever it takes the request posted to it.
    bool midReading = false;
};

constexpr SlowPeer kSlowPeers[] = {
    {"SlowBatch", "Fldigi answers each batch after 1.9 s", 1900, true},
    {"SlowSingleCalls", "Fldigi without system.multicall, each call answered after 1.5 s", 1500,
     false},
    {"HungMrp40", "MRP40's window thread hangs for 8 s", 0, true},
    {"Mrp40HungMidReading",
     "MRP40's window thread hangs for 8 s right after answering a question about its text", 0, true,
     true},
};

void PrintTo(const SlowPeer& c, std::ostream* out) { *out << c.testName; }

class SlowPeerRuns : public FaultRuns, public ::testing::WithParamInterface<SlowPeer> {};

// Another program sends the bridge's window a message every 50 ms, as the operator's
// clicks and keys need it to answer: a slow Fldigi is waited for on the exchange's own
// thread, and a hung MRP40 within a short time limit, so the window answers within 100 ms
// (beyond what the machine's load makes any window wait) whatever the peer does. Received
// text keeps coming meanwhile, also when MRP40 hangs in the middle of a reading. The
// sampling sees only sent messages, which a thread waiting in a send of its own still
// answers: a tick held that way shows in the received text alone.
TEST_P(SlowPeerRuns, TheWindowAnswersWithinATenthOfASecond) {
    const SlowPeer& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartAll({}));
    ASSERT_NO_FATAL_FAILURE(Baseline());
    Process mrp40;
    std::unique_ptr<HangingDecoder> hanging;
    HWND decoder = nullptr;
    if (c.midReading) {
        hanging = std::make_unique<HangingDecoder>(L"MMMMM ");
        decoder = hanging->Window();
    } else if (c.fldigiSlowMs == 0) {
        mrp40 = Process(BinDir() + L"\\mrp40-sim.exe", {L"--text", L"MMMMM ", L"--cps", L"50"});
        decoder = WaitTopLevel(mrp40.Id(), L"", L"MRP40 Morse Decoder", 10000);
    }
    if (c.fldigiSlowMs == 0) {
        ASSERT_NE(decoder, nullptr);
        ASSERT_TRUE(
            WaitFor([&] { return PanelText().find(L"MMMMM") != std::wstring::npos; }, 5000));
    }
    GuiWaitSampler sampler(bridge->Window(), 50);
    // The same sampling of a window that nothing holds (fldigi-sim's: its replies, slow or
    // not, come from another thread): what the machine's load makes any window wait.
    HWND idleWindow = FldigiWindowExcept(0);
    ASSERT_NE(idleWindow, nullptr);
    GuiWaitSampler machine(idleWindow, 50);
    if (c.fldigiSlowMs > 0) {
        ASSERT_TRUE(SetSimMulticall(c.multicall));
        ASSERT_TRUE(SetSimSlowMs(c.fldigiSlowMs));
        ASSERT_TRUE(SetSimFault("slow"));
    } else if (hanging) {
        hanging->HangAfterNextTextQuestion(8000);
    } else {
        ASSERT_TRUE(PostMessageW(decoder, sim_common::kBusyRequest, 8000, 0));
    }
    // Received text queued now and then: how late it reaches the panel.
    const double start = NowMs();
    double latest = 0;
    int shown = 0, queued = 0;
    std::string missed;  // the lines that did not reach the panel in time, and when queued
    while (NowMs() - start < 8000) {
        const std::wstring line = L"SLOW LINE " + std::to_wstring(queued++);
        sim.Call("sim.queue_rx", Utf8(line) + "\n");
        ASSERT_FALSE(xmlrpc::LastCallFailed) << "fldigi-sim did not take " << Utf8(line);
        const double at = NowMs();
        if (WaitFor([&] { return PanelText().find(line) != std::wstring::npos; }, 6000, 20)) {
            latest = std::max(latest, NowMs() - at);
            ++shown;
        } else {
            missed += " '" + Utf8(line) + "' (queued at " + Ms(at - start) + " ms, " +
                      SimSideOf(Utf8(line)) + ")";
        }
    }
    const WaitFigures frozen = sampler.Stop();
    const WaitFigures machineFrozen = machine.Stop();
    ASSERT_TRUE(SetSimFault("none"));
    ASSERT_TRUE(SetSimMulticall(true));
    EXPECT_TRUE(bridge->Proc().Running());
    EXPECT_LE(frozen.maxMs, 100 + machineFrozen.maxMs)
        << "the window was kept from answering; a window nothing holds waited at most "
        << Ms(machineFrozen.maxMs) << " ms";
    if (hanging) {
        EXPECT_TRUE(hanging->Hung()) << "the bridge did not read the decoder's text";
    }
    if (c.fldigiSlowMs == 0) {
        // Fldigi answers at once: its text flows on while MRP40 hangs.
        EXPECT_EQ(shown, queued) << "not shown within 6 s:" << missed;
        EXPECT_LE(latest, 1500) << "the ticks waited for MRP40";
    }
    EXPECT_FALSE(frozen.endedWaiting);
    EXPECT_TRUE(AnswersWithin(bridge->Window(), 2000));
    AddFaultRow({c.row,
                 std::to_string(shown) + " of " + std::to_string(queued) +
                     " received lines shown meanwhile, the latest " + Ms(latest) +
                     " ms after "
                     "it was queued",
                 "-", "-",
                 FrozenText(frozen, "") + "; a window nothing holds: max " +
                     Ms(machineFrozen.maxMs) + " ms"});
}

INSTANTIATE_TEST_SUITE_P(Peers, SlowPeerRuns, ::testing::ValuesIn(kSlowPeers),
                         [](const ::testing::TestParamInfo<SlowPeer>& info) {
                             return std::string(info.param.testName);
                         });

// --- a server that reads and never answers ---

// The requests of Fldigi's own methods that have reached the simulator's main port.
int SimRequests() {
    return xmlrpc::ReplyI4(xmlrpc::XmlRpcCall(kFldigiControlUrl, "sim.request_count", "", ""));
}

// Each exchange with the silent server ends at the 2 s exchange limit, after which the
// tick leaves Fldigi alone for its back-off: the window is held one exchange at a time and
// answers in between. Once the server answers again, the next try moves the data.
// The 2.5 s bound needs the transport's 2 s exchange limit (with the 90 s wait of a
// client without it, the first stalled exchange holds the window that long).
TEST_F(FaultRuns, SilentServerHoldsTheWindowOneExchangeAtATime) {
    ASSERT_NO_FATAL_FAILURE(StartAll({}));
    ASSERT_NO_FATAL_FAILURE(Baseline());
    GuiWaitSampler sampler(bridge->Window(), 50);
    ASSERT_TRUE(SetSimFault("silent"));
    const double silentAt = NowMs();
    // Every read fails while the server is silent: Torvel keeps what it shows.
    TorvelView v;
    const bool changed = WaitFor([&] { return !Shows(v = ReadTorvel(), kBefore); }, 6000);
    Sleep(static_cast<DWORD>(std::max(0.0, silentAt + 9000 - NowMs())));  // stalls and pauses
    const WaitFigures frozen = sampler.Stop();
    EXPECT_FALSE(changed) << "a silent Fldigi changed Torvel's fields: " << Describe(v);
    EXPECT_LE(frozen.maxMs, 2500) << "the window was held longer than one exchange";
    EXPECT_FALSE(frozen.endedWaiting);
    EXPECT_TRUE(bridge->Proc().Running());
    EXPECT_EQ(Label(), "--");

    ASSERT_TRUE(SetSimFault("none"));
    const double healAt = NowMs();
    const int before = SimRequests();
    SetStation(kHealed);
    sim.Call("main.rx");
    const bool asked = WaitFor([&] { return SimRequests() > before; }, 8000, 5);
    const double answerAt = NowMs();
    const bool recovered =
        WaitFor([&] { return ShowsHealed(kHealed) && Label() == "RX"; }, 8000, 10);
    const double dataAt = NowMs();
    EXPECT_TRUE(asked) << "the bridge did not try Fldigi again";
    EXPECT_TRUE(recovered) << Describe(ReadTorvel()) << " label " << Label();
    EXPECT_LE(dataAt - answerAt, 1500) << "data did not move on the try after the heal";
    EXPECT_TRUE(AnswersWithin(bridge->Window(), 2000));

    AddFaultRow({"silent (healed after 9 s)",
                 "Torvel's fields kept, label --; the window held one exchange at a "
                 "time, answering during the back-off",
                 recovered ? "yes" : "no",
                 recovered
                     ? Ms(dataAt - healAt) + " from the heal, " +
                           Ms(std::max(0.0, dataAt - answerAt)) + " from the bridge's next try"
                     : "-",
                 FrozenText(frozen, "")});
}

// --- the companions' windows going away ---

TEST_F(FaultRuns, FldigiRestartedWhileAStandInKeepsItsWindow) {
    ASSERT_NO_FATAL_FAILURE(StartAll({}));
    ASSERT_NO_FATAL_FAILURE(Baseline());
    GuiWaitSampler sampler(bridge->Window());
    Process standIn = StartStandIn();
    ASSERT_TRUE(TerminateById(simPid));
    // Calls are refused while no simulator listens: Torvel keeps what it shows, the window
    // shows no state.
    TorvelView v;
    EXPECT_FALSE(WaitFor([&] { return !Shows(v = ReadTorvel(), kBefore); }, 3000)) << Describe(v);
    EXPECT_EQ(Label(), "--");

    Process fresh = StartAnsweringFldigiSim();
    ASSERT_TRUE(fresh.Started()) << "a new simulator did not start";
    const double restartedAt = NowMs();
    standIn.Kill();
    SetStation(kHealed);
    sim.Call("log.set_rst_in", "579");
    sim.Call("log.set_rst_out", "559");
    const bool recovered =
        WaitFor([&] { return ShowsHealed(kHealed) && Label() == "RX"; }, 8000, 10);
    const double recoverMs = NowMs() - restartedAt;
    const WaitFigures frozen = sampler.Stop();
    EXPECT_TRUE(recovered) << Describe(ReadTorvel()) << " label " << Label();
    EXPECT_TRUE(bridge->Proc().Running());
    EXPECT_TRUE(AnswersWithin(bridge->Window(), 2000));

    AddFaultRow({"fldigi-sim restarted (stand-in window kept)",
                 "bridge kept running; while away Torvel's fields kept, label --",
                 recovered ? "yes" : "no", recovered ? Ms(recoverMs) + " (from the restart)" : "-",
                 FrozenText(frozen, "")});
}

TEST_F(FaultRuns, FldigiKilledEndsTheBridge) {
    ASSERT_NO_FATAL_FAILURE(StartAll({}));
    ASSERT_NO_FATAL_FAILURE(Baseline());
    HWND window = bridge->Window();
    ASSERT_TRUE(TerminateById(simPid));
    const double killedAt = NowMs();
    // The watch looks once a second once a tick has seen Fldigi.
    const bool closed =
        WaitFor([&] { return !IsWindow(window) || !IsWindowVisible(window); }, 5000, 10);
    const double closedMs = NowMs() - killedAt;
    ASSERT_TRUE(closed) << "the bridge's window stayed";
    EXPECT_LE(closedMs, 1600);
    DWORD code = 1;
    ASSERT_TRUE(bridge->Proc().WaitExit(10000, &code));
    EXPECT_EQ(code, 0u);
    bridge.reset();
    AddFaultRow({"fldigi-sim killed (its window gone)",
                 "bridge closed itself " + Ms(closedMs) + " ms later, exit code " +
                     std::to_string(code) + " (intended)",
                 "n/a: the bridge ends with Fldigi", "-", "-"});
}

// Closed while Fldigi takes every request and answers none, with the operator's commands
// waiting behind a stalled exchange: the window goes at once, the process within 3 s, and
// the journal names the commands that were not carried out.
TEST_F(FaultRuns, ClosedWhileFldigiIsSilentTheBridgeEndsWithinThreeSeconds) {
    ASSERT_NO_FATAL_FAILURE(StartAll({}));
    ASSERT_NO_FATAL_FAILURE(Baseline());
    ASSERT_TRUE(SetSimFault("silent"));
    Sleep(700);  // a tick's round of reads is under way and stalls
    for (int i = 0; i < 3; ++i) Click(reverse);
    Click(bridge->Control(L"Button", L"Clear"));
    HWND window = bridge->Window();
    const double closedAt = NowMs();
    PostMessageW(window, WM_CLOSE, 0, 0);
    const bool gone =
        WaitFor([&] { return !IsWindow(window) || !IsWindowVisible(window); }, 3000, 5);
    const double goneMs = NowMs() - closedAt;
    DWORD code = 1;
    const bool ended = bridge->Proc().WaitExit(10000, &code);
    const double endedMs = NowMs() - closedAt;
    EXPECT_TRUE(gone);
    EXPECT_LE(goneMs, 500) << "the window stayed while Fldigi was silent";
    ASSERT_TRUE(ended);
    EXPECT_LE(endedMs, 3000) << "the process waited for the silent Fldigi";
    bridge.reset();
    const std::string journal = ReadFileBytes(dir.File(L"QsoJournal.txt"));
    EXPECT_NE(journal.find("the bridge ended before Fldigi answered; not carried out: "
                           "Fldigi's reverse setting"),
              std::string::npos)
        << journal;
    std::printf("[ close  ] with a silent Fldigi: window gone %.0f ms, process ended %.0f ms\n",
                goneMs, endedMs);
    AddFaultRow({"closed while silent, 4 commands waiting",
                 "window gone " + Ms(goneMs) + ", process ended " + Ms(endedMs) +
                     " after the close; the commands not carried out are in the journal",
                 "n/a", "-", "-"});
    ASSERT_TRUE(SetSimFault("none"));
}

TEST_F(FaultRuns, TorvelClosedAndReopenedWhilePolling) {
    ASSERT_NO_FATAL_FAILURE(StartAll({}));
    ASSERT_NO_FATAL_FAILURE(Baseline());
    GuiWaitSampler sampler(bridge->Window());
    torvel.Kill();
    Sleep(1500);  // three ticks without the logger
    EXPECT_TRUE(bridge->Proc().Running());
    sim.Call("sim.queue_rx", "NO LOGGER NOW\n");
    sim.Call("main.rx");
    EXPECT_TRUE(WaitFor(
        [&] { return PanelText().find(L"NO LOGGER NOW") != std::wstring::npos && Label() == "RX"; },
        3000))
        << "the tick did not go on without Torvel: " << Utf8(PanelText()) << " label " << Label();
    const WaitFigures frozen = sampler.Stop();

    StartTorvel();
    ASSERT_NE(WaitNewQsoWindow(torvel), nullptr);
    const double reopenedAt = NowMs();
    SetStation(kHealed);
    const bool recovered = WaitFor([&] { return ShowsHealed(kHealed); }, 5000, 10);
    const double recoverMs = NowMs() - reopenedAt;
    EXPECT_TRUE(recovered) << Describe(ReadTorvel());
    EXPECT_TRUE(bridge->Proc().Running());

    AddFaultRow({"torvel-sim terminated and reopened",
                 "bridge kept running; Fldigi text and label went on without the logger",
                 recovered ? "yes" : "no",
                 recovered ? Ms(recoverMs) + " (from the reopening)" : "-",
                 FrozenText(frozen, "")});
}

TEST_F(FaultRuns, Mrp40ClosedAndReopenedWhilePolling) {
    ASSERT_NO_FATAL_FAILURE(StartAll({}));
    ASSERT_NO_FATAL_FAILURE(Baseline());
    const std::wstring mrp40Exe = BinDir() + L"\\mrp40-sim.exe";
    // The decoder's text is read by its length alone, so the reopened decoder starts below the
    // old length, typing at a decoder's pace.
    Process mrp40(mrp40Exe, {L"--text", L"MMMMM NNNNN OOOOO RRRRR ", L"--cps", L"100"});
    ASSERT_TRUE(WaitFor([&] { return PanelText().find(L"RRRRR") != std::wstring::npos; }, 5000))
        << Utf8(PanelText());
    GuiWaitSampler sampler(bridge->Window());
    mrp40.Kill();
    Sleep(1500);  // three ticks without the decoder
    sim.Call("sim.queue_rx", "FLDIGI GOES ON\n");
    SetStation(kHealed);
    EXPECT_TRUE(WaitFor(
        [&] {
            return PanelText().find(L"FLDIGI GOES ON") != std::wstring::npos &&
                   ShowsHealed(kHealed);
        },
        3000))
        << Utf8(PanelText()) << " " << Describe(ReadTorvel());
    const WaitFigures frozen = sampler.Stop();

    mrp40 = Process(mrp40Exe, {L"--text", L"PPPPP QQQQQ ", L"--cps", L"10"});
    const double reopenedAt = NowMs();
    const bool recovered =
        WaitFor([&] { return PanelText().find(L"QQQQQ") != std::wstring::npos; }, 6000, 10);
    const double recoverMs = NowMs() - reopenedAt;
    const std::wstring text = PanelText();
    EXPECT_TRUE(recovered) << Utf8(text);
    EXPECT_EQ(Occurrences(text, L"PPPPP"), 1) << Utf8(text);
    EXPECT_EQ(Occurrences(text, L"MMMMM"), 1) << Utf8(text);
    EXPECT_TRUE(bridge->Proc().Running());

    AddFaultRow({"mrp40-sim terminated and reopened",
                 "bridge kept running; Fldigi text and fields went on; the new decoder's text "
                 "shown once",
                 recovered ? "yes" : "no",
                 recovered ? Ms(recoverMs) + " (from the start, typed at 10 cps)" : "-",
                 FrozenText(frozen, "")});
}

}  // namespace
}  // namespace e2e

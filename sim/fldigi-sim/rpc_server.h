// The XML-RPC server: the main port, which answers like Fldigi and misbehaves on
// demand, and the control port, which always behaves. One thread serves both.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "fldigi_state.h"

namespace fldigi_sim {

struct ServerEvents {
    std::function<void()> changed;  // the state or a counter changed
    std::function<void()> quit;     // sim.quit was answered
};

class RpcServer {
  public:
    RpcServer(SharedState& state, ServerEvents events);
    ~RpcServer();
    RpcServer(const RpcServer&) = delete;
    RpcServer& operator=(const RpcServer&) = delete;

    // Opens the ports named in the state (the main one unless the fault mode says
    // not-listening) on 127.0.0.1; false with a reason when a port cannot be opened.
    bool Open(std::string& error);
    // Serves on a thread of its own until Stop.
    void Serve();
    void Stop();

  private:
    class Loop;
    std::unique_ptr<Loop> loop_;
};

}  // namespace fldigi_sim

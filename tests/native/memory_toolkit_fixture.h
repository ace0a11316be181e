// A memory toolkit and a fake clock installed as the process-wide backends for one test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/memory/fake_clock.h"
#include "platform/memory/memory_toolkit.h"
#include "platform/platform.h"

// Gives tests a window system in memory and a clock they control. SetUp copies the process-wide
// backends before pointing two of them at the fixture's own objects, and TearDown puts the whole
// copy back. A derived SetUp must call this one before it creates controls.
inline platform::ui::ControlSpec MakeSpec(const std::string& name, platform::ui::Rect place = {},
                                          const std::string& caption = {}) {
    platform::ui::ControlSpec spec;
    spec.name = name;
    spec.place = place;
    spec.caption = caption;
    return spec;
}

class MemoryToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::Current();
        platform::Current().toolkit = &toolkit;
        platform::Current().clock = &clock;
    }
    void TearDown() override { platform::Current() = saved_; }

    platform::memory::FakeClock clock;
    // Declared after the clock whose address it takes, so it is also destroyed before it.
    platform::memory::MemoryToolkit toolkit{&clock};

  private:
    platform::Backends saved_;
};

// A part of the screen as it shows now, read back pixel by pixel and kept as a PNG file a
// person can open (written by Windows' imaging component).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

class ScreenCapture {
  public:
    // The screen's pixels inside rect (screen coordinates).
    explicit ScreenCapture(const RECT& rect);
    const RECT& Rect() const { return rect_; }
    // The colour at a screen point inside the rectangle; black outside it.
    COLORREF At(int x, int y) const;
    // Pixels of exactly that colour inside the part (screen coordinates) of the capture.
    int CountOf(COLORREF colour, const RECT& part) const;
    bool SavePng(const std::wstring& path) const;

  private:
    RECT rect_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bgra_;  // top-down rows
};

}  // namespace e2e

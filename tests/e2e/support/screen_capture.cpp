/*
 * Copies a rectangle of the screen into memory once, in the constructor, and answers everything
 * else from that copy. Colours read later, counts and the PNG therefore all show the same moment,
 * whatever the screen does meanwhile. At and CountOf take screen coordinates, and SavePng writes
 * the whole rectangle.
 */
#include "e2e/support/screen_capture.h"

#include <wincodec.h>

#include <algorithm>

namespace e2e {

namespace {

// Owns one COM interface pointer and releases it at the end of its scope. The & operator hands out
// the inner pointer for a call to fill and does not release an earlier one, so each object is
// filled once.
template <class T>
struct Released {
    T* p = nullptr;
    ~Released() {
        if (p != nullptr) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

}  // namespace

// Width and height are at least 1, so an empty or inverted rectangle still gives a bitmap size
// that Windows accepts.
ScreenCapture::ScreenCapture(const RECT& rect)
    : rect_(rect),
      width_(std::max<int>(rect.right - rect.left, 1)),
      height_(std::max<int>(rect.bottom - rect.top, 1)) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // The negative height asks for rows from top to bottom. At 32 bits a pixel the rows have no
    // padding, so a row is exactly width_ * 4 bytes, which At relies on.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, screen, rect.left, rect.top, SRCCOPY);
    // GDI may batch drawing calls; the flush makes sure the copy is finished before the bits are
    // read directly.
    GdiFlush();
    const auto* first = static_cast<const std::uint8_t*>(bits);
    bgra_.assign(first, first + static_cast<std::size_t>(width_) * height_ * 4);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

COLORREF ScreenCapture::At(int x, int y) const {
    x -= rect_.left;
    y -= rect_.top;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return RGB(0, 0, 0);
    // With the rectangle's corner at (100, 50) and a width of 10, the point (103, 52) becomes (3,
    // 2) and starts at byte (2 * 10 + 3) * 4 = 92. The bytes lie as blue, green, red, hence the
    // reversed order below.
    const std::uint8_t* p = &bgra_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return RGB(p[2], p[1], p[0]);
}

int ScreenCapture::CountOf(COLORREF colour, const RECT& part) const {
    int n = 0;
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) n += At(x, y) == colour ? 1 : 0;
    }
    return n;
}

bool ScreenCapture::SavePng(const std::wstring& path) const {
    // Fails when the thread already runs COM in another mode; that COM is then used as it is, and
    // must not be closed below.
    const bool started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    bool saved = false;
    {
        // The inner block releases these interfaces before CoUninitialize runs, the frame first
        // and the factory last.
        Released<IWICImagingFactory> factory;
        Released<IWICStream> stream;
        Released<IWICBitmapEncoder> encoder;
        Released<IWICBitmapFrameEncode> frame;
        // SetPixelFormat may replace this with the nearest format the encoder supports, so it is
        // compared again afterwards: the rows below are laid out for 24-bit BGR only.
        WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
        // The screen's colours without the alpha byte, which the screen leaves empty.
        std::vector<BYTE> bgr;
        bgr.reserve(bgra_.size() / 4 * 3);
        for (std::size_t i = 0; i < bgra_.size(); i += 4) {
            bgr.insert(bgr.end(), bgra_.begin() + static_cast<std::ptrdiff_t>(i),
                       bgra_.begin() + static_cast<std::ptrdiff_t>(i) + 3);
        }
        saved =
            SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_PPV_ARGS(&factory))) &&
            SUCCEEDED(factory->CreateStream(&stream)) &&
            SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
            SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
            SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
            SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
            SUCCEEDED(frame->Initialize(nullptr)) &&
            SUCCEEDED(frame->SetSize(static_cast<UINT>(width_), static_cast<UINT>(height_))) &&
            SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat24bppBGR &&
            SUCCEEDED(frame->WritePixels(static_cast<UINT>(height_), static_cast<UINT>(width_) * 3,
                                         static_cast<UINT>(bgr.size()), bgr.data())) &&
            SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    }
    if (started) CoUninitialize();
    return saved;
}

}  // namespace e2e

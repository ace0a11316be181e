#include "platform/win32/win32_dpi.h"

namespace platform::win32 {

namespace {

template <class Fn>
Fn Lookup(HMODULE module, const char* name) {
    FARPROC proc = module != nullptr ? GetProcAddress(module, name) : nullptr;
    // Through the generic function pointer type, which converts to any other.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

struct DpiApi {
    UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
    BOOL(WINAPI* adjustWindowRectExForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;
    BOOL(WINAPI* systemParametersInfoForDpi)(UINT, UINT, PVOID, UINT, UINT) = nullptr;
    int(WINAPI* getSystemMetricsForDpi)(int, UINT) = nullptr;

    DpiApi() {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        getDpiForWindow = Lookup<decltype(getDpiForWindow)>(user32, "GetDpiForWindow");
        adjustWindowRectExForDpi =
            Lookup<decltype(adjustWindowRectExForDpi)>(user32, "AdjustWindowRectExForDpi");
        systemParametersInfoForDpi =
            Lookup<decltype(systemParametersInfoForDpi)>(user32, "SystemParametersInfoForDpi");
        getSystemMetricsForDpi =
            Lookup<decltype(getSystemMetricsForDpi)>(user32, "GetSystemMetricsForDpi");
    }
};

const DpiApi& Api() {
    static const DpiApi api;
    return api;
}

}  // namespace

unsigned SystemDpi() {
    static const unsigned dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
        if (screen != nullptr) ReleaseDC(nullptr, screen);
        return value > 0 ? static_cast<unsigned>(value) : kDesignDpi;
    }();
    return dpi;
}

unsigned DpiForWindow(HWND window) {
    if (Api().getDpiForWindow != nullptr && window != nullptr) {
        const UINT dpi = Api().getDpiForWindow(window);
        if (dpi != 0) return dpi;
    }
    return SystemDpi();
}

int Scale(int designPixels, unsigned dpi) {
    return MulDiv(designPixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

int Unscale(int devicePixels, unsigned dpi) {
    return MulDiv(devicePixels, static_cast<int>(kDesignDpi), static_cast<int>(dpi));
}

RECT FrameForDpi(DWORD style, DWORD exStyle, unsigned dpi) {
    RECT r{0, 0, 0, 0};
    if (Api().adjustWindowRectExForDpi != nullptr) {
        Api().adjustWindowRectExForDpi(&r, style, FALSE, exStyle, dpi);
    } else {
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
    }
    return r;
}

LOGFONTW MessageFontForDpi(unsigned dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (Api().systemParametersInfoForDpi != nullptr &&
        Api().systemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                         dpi)) {
        return metrics.lfMessageFont;
    }
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        LOGFONTW font = metrics.lfMessageFont;
        font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
        return font;
    }
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    return font;
}

int SystemMetricForDpi(int index, unsigned dpi) {
    if (Api().getSystemMetricsForDpi != nullptr) return Api().getSystemMetricsForDpi(index, dpi);
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

}  // namespace platform::win32

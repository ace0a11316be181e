// The Win32 backends are added beside this file.
namespace platform::win32 {}

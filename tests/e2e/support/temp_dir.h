// A fresh folder for one test, removed afterwards.
#pragma once

#include <string>

namespace e2e {

class TempDir {
  public:
    explicit TempDir(const std::wstring& tag);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }
    // Copies a program from the build's bin folder into this folder; gives its path.
    std::wstring CopyProgram(const std::wstring& exeName) const;

  private:
    std::wstring path_;
};

}  // namespace e2e

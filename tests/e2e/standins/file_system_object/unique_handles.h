// Owning wrappers for the Windows handles the stand-in opens.
#pragma once

#include <windows.h>

#include <memory>

namespace fso_standin {

// A kernel handle whose "none" is INVALID_HANDLE_VALUE, as CreateFileW and FindFirstFileExW
// return them; `Closer` closes it.
template <class Closer>
class UniqueHandle {
  public:
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    ~UniqueHandle() {
        if (valid()) {
            Closer{}(handle_);
        }
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

struct FileHandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
struct SearchHandleCloser {
    void operator()(HANDLE handle) const { FindClose(handle); }
};

// A file or directory handle from CreateFileW.
using UniqueFileHandle = UniqueHandle<FileHandleCloser>;
// A search handle from FindFirstFileExW.
using UniqueFindHandle = UniqueHandle<SearchHandleCloser>;

struct RegistryKeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueRegistryKey = std::unique_ptr<std::remove_pointer_t<HKEY>, RegistryKeyCloser>;

}  // namespace fso_standin

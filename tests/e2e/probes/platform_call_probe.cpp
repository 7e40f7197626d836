// Makes one of the platform calls of a cleaning cycle with nothing to delete, the way the cycle
// makes it, COUNT times, and writes how much private memory the process had after a warm-up and
// at the end, and the CPU milliseconds the calls after the warm-up took: the platform's own
// share of what a long run of the program grows, and of what a cycle costs.
// Usage: platform_call_probe.exe CALL COUNT RESULT_FILE, CALL one of
//   recycle-bin      SHEmptyRecycleBinA(GetDesktopWindow(), "", no confirmation)
//   missing-folder   the guard's look at a folder that is not there: CreateFileW, which fails
//   box-text         the text of an edit box, as the cycle reads each path box
//   timer-tick       a tick of a 1 ms timer (10 ms on this platform) through a message loop
//   unguarded-cycle  what a cycle asks of the platform with no guard before it: for each folder
//                    named in CRUMVEX_PROBE_FOLDERS (separated by '|') a file-system object and
//                    its GetFolder, then SHEmptyRecycleBinA as above

#include <windows.h>
#include <oleauto.h>
#include <shellapi.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "measurements.h"
#include "suite.h"

namespace {

using Call = std::function<void()>;

Call recycleBin() {
    return [] { SHEmptyRecycleBinA(GetDesktopWindow(), "", SHERB_NOCONFIRMATION); };
}

Call missingFolder() {
    return [] {
        const HANDLE folder =
            CreateFileW(L"C:\\crumvex-probe\\not-there", FILE_READ_ATTRIBUTES,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (folder != INVALID_HANDLE_VALUE) {
            CloseHandle(folder);
        }
    };
}

Call boxText() {
    static const HWND box = CreateWindowExA(0, "EDIT", "C:\\crumvex-probe\\not-there", WS_POPUP, 0,
                                            0, 100, 20, nullptr, nullptr, nullptr, nullptr);
    return [] {
        std::vector<char> text(std::size_t(GetWindowTextLengthA(box)) + 1);
        GetWindowTextA(box, text.data(), int(text.size()));
    };
}

Call timerTick() {
    static const UINT_PTR timer = SetTimer(nullptr, 0, 1, nullptr);
    return [] {
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0) {
            DispatchMessageA(&message);
            if (message.message == WM_TIMER && message.wParam == timer) {
                return;
            }
        }
    };
}

std::vector<std::wstring> probeFolders() {
    std::vector<std::wstring> folders;
    wchar_t value[4096] = {};
    const DWORD length = GetEnvironmentVariableW(L"CRUMVEX_PROBE_FOLDERS", value, 4096);
    std::wstring rest(value, length < 4096 ? length : 0);
    for (std::size_t cut; (cut = rest.find(L'|')) != std::wstring::npos;
         rest = rest.substr(cut + 1)) {
        folders.push_back(rest.substr(0, cut));
    }
    folders.push_back(rest);
    return folders;
}

// One late-bound call of GetFolder on a new file-system object, which is released again.
void getFolderThroughANewObject(const CLSID& classId, const std::wstring& folder) {
    IDispatch* fileSystem = nullptr;
    if (FAILED(CoCreateInstance(classId, nullptr, CLSCTX_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&fileSystem)))) {
        return;
    }
    wchar_t name[] = L"GetFolder";
    LPOLESTR names[] = {name};
    DISPID getFolder = 0;
    if (SUCCEEDED(fileSystem->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &getFolder))) {
        VARIANT argument;
        VariantInit(&argument);
        argument.vt = VT_BSTR;
        argument.bstrVal = SysAllocString(folder.c_str());
        DISPPARAMS parameters{&argument, nullptr, 1, 0};
        VARIANT result;
        VariantInit(&result);
        fileSystem->Invoke(getFolder, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters,
                           &result, nullptr, nullptr);
        VariantClear(&result);
        VariantClear(&argument);
    }
    fileSystem->Release();
}

Call unguardedCycle() {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    static const std::vector<std::wstring> folders = probeFolders();
    static CLSID classId{};
    CLSIDFromProgID(L"scripting.FileSystemObject", &classId);
    return [] {
        for (const std::wstring& folder : folders) {
            getFolderThroughANewObject(classId, folder);
        }
        SHEmptyRecycleBinA(GetDesktopWindow(), "", SHERB_NOCONFIRMATION);
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    const std::map<std::string, Call (*)()> calls = {{"recycle-bin", recycleBin},
                                                     {"missing-folder", missingFolder},
                                                     {"box-text", boxText},
                                                     {"timer-tick", timerTick},
                                                     {"unguarded-cycle", unguardedCycle}};
    const auto found = calls.find(argv[1]);
    if (found == calls.end()) {
        return 2;
    }
    const Call call = found->second();
    const long count = std::atol(argv[2]);
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::size_t baseline = 0;
    double cpuAtWarmUp = 0;
    for (long made = 0; made < count; ++made) {
        if (made == crumvex::e2e::platformProbeWarmUp) {
            baseline = crumvex::e2e::hostPrivateKib(self);
            cpuAtWarmUp = crumvex::e2e::hostCpuMilliseconds(self);
        }
        call();
    }
    const std::size_t end = crumvex::e2e::hostPrivateKib(self);
    const double cpu = crumvex::e2e::hostCpuMilliseconds(self) - cpuAtWarmUp;
    crumvex::e2e::writeFileBytes(
        argv[3], std::to_string(baseline) + " " + std::to_string(end) + " " + std::to_string(cpu));
    return 0;
}

// Writes the system code page of its own process (GetACP) into the file it is given: shows which
// code page a locale gives a program under Wine.

#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    std::wstring file = commandLine;
    if (file.size() >= 2 && file.front() == L'"' && file.back() == L'"') {
        file = file.substr(1, file.size() - 2);
    }
    const std::string number = std::to_string(GetACP());
    const HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        return 1;
    }
    DWORD written = 0;
    WriteFile(out, number.data(), DWORD(number.size()), &written, nullptr);
    CloseHandle(out);
    return 0;
}

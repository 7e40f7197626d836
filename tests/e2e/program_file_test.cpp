// The program file itself: its icon is the tray icon's picture, and it carries version 2.0.0.0.

#include <windows.h>

#include <gtest/gtest.h>

#include "suite.h"

namespace crumvex::e2e {
namespace {

// The icon is read from the source tree named by the suite variable CRUMVEX_E2E_SOURCE, the same
// file the build puts into the program.
std::string iconFile() {
    return suiteVariable("CRUMVEX_E2E_SOURCE") + "\\resources\\crumvex.ico";
}

TEST(ProgramFile, CarriesTheIconFileAsItsIcon) {
    const std::string icon = readFileBytes(iconFile());
    // The size pins down the icon file. Skipping 22 bytes drops the 6-byte icon directory and its
    // single 16-byte entry, leaving exactly the image bytes that end up stored as an RT_ICON
    // resource.
    ASSERT_EQ(icon.size(), 38078u);
    const std::string image = icon.substr(22);  // the one image of the icon file

    // Loading the program as a data file lets its resources be read without running any of its
    // code.
    HMODULE program = LoadLibraryExA(programFile().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    // The icon group names the image resource it holds.
    HRSRC groupResource = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14));
    ASSERT_NE(groupResource, nullptr) << "no icon group 1";
    const auto* group =
        static_cast<const unsigned char*>(LockResource(LoadResource(program, groupResource)));
    // In the group directory, bytes 4-5 hold the image count, bytes 6 and 7 the width and height,
    // bytes 12-13 the bits per pixel and bytes 18-19 the first entry's resource id, all
    // little-endian.
    ASSERT_EQ(group[4] | group[5] << 8, 1) << "one image";
    EXPECT_EQ(group[6], 96);
    EXPECT_EQ(group[7], 96);
    EXPECT_EQ(group[12] | group[13] << 8, 32) << "32 bits per pixel";
    // For example, bytes 01 00 give id 1, which is then looked up as type 3, an icon image.
    const int imageId = group[18] | group[19] << 8;
    HRSRC imageResource = FindResourceA(program, MAKEINTRESOURCEA(imageId), MAKEINTRESOURCEA(3));
    ASSERT_NE(imageResource, nullptr);
    const std::string stored(
        static_cast<const char*>(LockResource(LoadResource(program, imageResource))),
        SizeofResource(program, imageResource));
    EXPECT_EQ(stored, image);
    FreeLibrary(program);
}

// Windows scales the window whole on a screen above 96 DPI and draws its text crisp at the
// larger size; it knows the systems it was made for; long paths are welcome.
TEST(ProgramFile, CarriesAManifestForScalingSystemsAndLongPaths) {
    HMODULE program = LoadLibraryExA(programFile().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    // Type 24 is the manifest resource type, and id 1 is the manifest the loader reads for an
    // executable.
    HRSRC resource = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(resource, nullptr) << "no application manifest";
    const std::string manifest(
        static_cast<const char*>(LockResource(LoadResource(program, resource))),
        SizeofResource(program, resource));
    // The string already holds a copy of the manifest bytes, so the module can be freed before
    // searching.
    FreeLibrary(program);
    const char* const settings[] = {
        "<dpiAware "
        "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">false</dpiAware>",
        "<gdiScaling "
        "xmlns=\"http://schemas.microsoft.com/SMI/2017/WindowsSettings\">true</gdiScaling>",
        "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
        "</longPathAware>",
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // Windows 10 and 11
        "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",  // Windows 7
        "<requestedExecutionLevel level=\"asInvoker\"",
    };
    // Each setting must appear as this exact text, so a change in attribute order or spacing fails
    // the test.
    for (const char* setting : settings) {
        EXPECT_NE(manifest.find(setting), std::string::npos) << setting;
    }
    EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos)
        << "the skin kit draws the controls: no version 6";
}

TEST(ProgramFile, CarriesVersion2000) {
    const std::string file = programFile();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(file.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path "\\" yields the fixed-size VS_FIXEDFILEINFO block.
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // The MS word holds the major number in its high 16 bits and the minor in its low bits, so
    // 0x00020000 reads as 2.0; an LS word of 0 adds .0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00020000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00020000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    for (const char* name : {"FileVersion", "ProductVersion"}) {
        char* value = nullptr;
        // The string table is keyed by language and code page in hex, and both version strings
        // must sit under this key.
        const std::string path = std::string("\\StringFileInfo\\080403a8\\") + name;
        ASSERT_TRUE(
            VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length));
        EXPECT_STREQ(value, "2.0.0.0");
    }
}

}  // namespace
}  // namespace crumvex::e2e

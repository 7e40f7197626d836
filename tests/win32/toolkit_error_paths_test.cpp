// The Win32 toolkit's error paths that a run of the whole program seldom takes: a registry value
// that grows between the questions, a write that takes only part of the bytes, and the order in
// which the bound libraries are let go, and the cleaning worker after a failure.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "common/win32_handles.h"
#include "toolkit/win32/external_functions.h"
#include "toolkit/win32/files.h"
#include "toolkit/win32/registry_value.h"
#include "toolkit/win32/worker.h"

namespace crumvex::win32 {
namespace {

// A registry value as RegQueryValueExW answers for it, changing between the calls as the
// script says: each step is the text stored (with its NUL) at that call.
struct ChangingValue {
    std::vector<std::u16string> steps;
    std::size_t calls = 0;

    LONG operator()(DWORD* type, BYTE* data, DWORD* size) {
        const std::u16string& stored = steps[std::min(calls++, steps.size() - 1)];
        *type = REG_SZ;
        const auto needed = DWORD(stored.size() * sizeof(char16_t));
        if (!data) {
            *size = needed;
            return ERROR_SUCCESS;
        }
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, stored.data(), needed);
        *size = needed;
        return ERROR_SUCCESS;
    }
};

std::u16string text(const char16_t* value) {
    return std::u16string(value) + u'\0';
}

TEST(Win32Toolkit, ARegistryValueThatGrowsBetweenTheQuestionsIsAskedAgain) {
    // Asked for its size it is short; by the time its data is read it has grown, once.
    ChangingValue growing{
        {text(u"C:\\a"), text(u"C:\\a\\longer path"), text(u"C:\\a\\longer path")}};
    const auto value = readRegistryValue(std::ref(growing));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->data, u"C:\\a\\longer path");
    EXPECT_EQ(growing.calls, 4u) << "size, data (too small), size again, data";

    // A value that grows at every question is given up after a few rounds.
    ChangingValue endless;
    for (int i = 1; i < 40; ++i) {
        endless.steps.push_back(std::u16string(std::size_t(i) * 8, u'x') + u'\0');
    }
    EXPECT_EQ(readRegistryValue(std::ref(endless)), std::nullopt);

    // Stored without its NUL, the whole text still comes.
    ChangingValue unterminated{{u"C:\\NoNul"}};
    EXPECT_EQ(readRegistryValue(std::ref(unterminated))->data, u"C:\\NoNul");
}

TEST(Win32Toolkit, AWriteThatTakesPartOfTheBytesIsFollowedByOneForTheRest) {
    const std::string bytes = "0123456789abcdef";
    const ByteView all(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::string received;
    const auto threeAtATime = [&](const std::uint8_t* data, DWORD size, DWORD* written) {
        *written = std::min<DWORD>(size, 3);
        received.append(reinterpret_cast<const char*>(data), *written);
        return true;
    };
    EXPECT_TRUE(writeWhole(all, threeAtATime));
    EXPECT_EQ(received, bytes);

    int calls = 0;
    const auto failingLater = [&](const std::uint8_t*, DWORD size, DWORD* written) {
        *written = std::min<DWORD>(size, 5);
        return ++calls < 2;
    };
    EXPECT_FALSE(writeWhole(all, failingLater));
    const auto takingNothing = [](const std::uint8_t*, DWORD, DWORD* written) {
        *written = 0;
        return true;
    };
    EXPECT_FALSE(writeWhole(all, takingNothing)) << "no endless loop on a write that stalls";
}

std::string folderOfThisProgram() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path().string();
}

std::string readAll(const std::string& path) {
    const UniqueFile file{CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    std::string bytes;
    char chunk[65536];
    DWORD read = 0;
    while (file && ReadFile(file.get(), chunk, sizeof(chunk), &read, nullptr) && read > 0) {
        bytes.append(chunk, read);
    }
    return bytes;
}

TEST(Win32Toolkit, BoundLibrariesAreLetGoLastBoundFirstAndAFailedOneAtOnce) {
    const std::string folder = std::string(std::getenv("CRUMVEX_E2E_ROOT")) + "\\unloading";
    std::filesystem::create_directories(folder);
    const std::string source = folderOfThisProgram() + "\\marking_library.dll";
    const std::string image = readAll(source);
    ASSERT_FALSE(image.empty());
    const ByteView imageBytes(reinterpret_cast<const std::uint8_t*>(image.data()), image.size());
    for (const char* name : {"first.dll", "second.dll", "third.dll"}) {
        ASSERT_TRUE(CopyFileA(source.c_str(), (folder + "\\" + name).c_str(), FALSE));
    }
    const std::string log = folder + "\\unloads.log";
    DeleteFileA(log.c_str());

    ExternalFunctions externals;
    for (const char* name : {"first.dll", "second.dll"}) {
        const auto bound = externals.own(std::filesystem::path(folder + "\\" + name).u16string(),
                                         imageBytes, "markingLibraryFunction");
        ASSERT_TRUE(bound);
        const auto function = reinterpret_cast<int (*)()>(reinterpret_cast<void (*)()>(*bound));
        EXPECT_EQ(function(), 7);
    }
    EXPECT_FALSE(externals.own(std::filesystem::path(folder + "\\third.dll").u16string(),
                               imageBytes, "NoSuchFunction"));
    EXPECT_EQ(readAll(log), "third.dll\n") << "a binding that failed lets its library go";
    externals.releaseAll();
    EXPECT_EQ(readAll(log), "third.dll\nsecond.dll\nfirst.dll\n");
}

// A failed piece of work leaves its thread waiting for the end of the process. Work handed over
// after that, by a tick that comes before the window's thread has heard of the failure, is
// refused: taken, it would count as running for ever, and the shutdown would wait for it. The
// worker itself goes without waiting for that thread, or the end of the program would wait for
// ever.
TEST(Win32Toolkit, AWorkerThatFailedTakesNoMoreWorkAndGoesWithoutWaitingForItsThread) {
    // The failure's notice goes to the worker's own message queue.
    auto worker = std::make_unique<Worker>(nullptr, WM_APP);
    const UniqueHandle failed{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    ASSERT_TRUE(worker->start([&](std::stop_token) {
        SetEvent(failed.get());
        worker->fail(u"the recycle bin");
    }));
    ASSERT_EQ(WaitForSingleObject(failed.get(), 60'000), WAIT_OBJECT_0);
    worker->waitUntilIdle();
    EXPECT_EQ(worker->takeFailure(), UnicodeText{u"the recycle bin"});
    EXPECT_FALSE(worker->start([](std::stop_token) {})) << "the shutdown would wait for it";
    worker.reset();  // returns: a worker that joined its thread would never get here
}

}  // namespace
}  // namespace crumvex::win32

// The stand-in as the program meets it. Run in a Wine prefix where fso_standin.dll has been
// registered; the test itself registers nothing, and points the stand-in at its own sandbox and
// call log through the environment of its own process.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <string>
#include <vector>

#include "automation_errors.h"
#include "environment.h"
#include "fso_standin_ids.h"
#include "late_bound_object.h"
#include "test_folders.h"

namespace fso_standin_test {
namespace {

using fso_standin::kCallLogVariable;
using fso_standin::kPathNotFound;
using fso_standin::kPermissionDenied;
using fso_standin::kSandboxVariable;
using Microsoft::WRL::ComPtr;

constexpr wchar_t kProgramsProgId[] = L"scripting.FileSystemObject";

// DllCanUnloadNow of the loaded stand-in, which says whether any object is still alive.
HRESULT StandinCanUnloadNow() {
    const HMODULE standin = GetModuleHandleW(L"fso_standin.dll");
    if (standin == nullptr) {
        return E_UNEXPECTED;
    }
    using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();
    // Through void(*)(), the type that any function pointer may be cast to and back.
    const auto can_unload_now = reinterpret_cast<CanUnloadNow>(
        reinterpret_cast<void (*)()>(GetProcAddress(standin, "DllCanUnloadNow")));
    return can_unload_now != nullptr ? can_unload_now() : E_UNEXPECTED;
}

class FsoStandinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    void TearDown() override { CoUninitialize(); }

    static LateBoundObject FileSystem() {
        ComPtr<IDispatch> object;
        const HRESULT created = LateBoundObject::Create(kProgramsProgId, object);
        EXPECT_HRESULT_SUCCEEDED(created) << "is fso_standin.dll registered in this prefix?";
        return LateBoundObject(object);
    }

    static LateBoundObject Folder(const std::wstring& path) {
        CallOutcome folder = FileSystem().Call(L"GetFolder", Arguments(TextArgument(path.c_str())));
        EXPECT_HRESULT_SUCCEEDED(folder.result);
        EXPECT_EQ(V_VT(&folder.value.value), VT_DISPATCH);
        return LateBoundObject(
            V_VT(&folder.value.value) == VT_DISPATCH ? V_DISPATCH(&folder.value.value) : nullptr);
    }

    static std::vector<ScopedVariant> Arguments(ScopedVariant argument) {
        std::vector<ScopedVariant> arguments;
        arguments.push_back(std::move(argument));
        return arguments;
    }

    std::vector<std::string> CallLog() const { return ReadLines(folders_.call_log()); }

    TestFolders folders_;
    ScopedEnvironmentVariable sandbox_{kSandboxVariable, folders_.sandbox()};
    ScopedEnvironmentVariable log_{kCallLogVariable, folders_.call_log()};
};

TEST_F(FsoStandinTest, ProgIdNamesTheStandinInAnyCase) {
    for (const wchar_t* prog_id : {L"scripting.FileSystemObject", L"Scripting.FileSystemObject",
                                   L"SCRIPTING.FILESYSTEMOBJECT"}) {
        SCOPED_TRACE(Utf8(prog_id));
        CLSID class_id{};
        ASSERT_HRESULT_SUCCEEDED(CLSIDFromProgID(prog_id, &class_id));
        EXPECT_TRUE(IsEqualCLSID(class_id, CLSID_StandinFileSystemObject));
    }
}

TEST_F(FsoStandinTest, CreatesTheStandinFromProgIdOrClassIdText) {
    wchar_t class_id_text[40] = {};
    StringFromGUID2(CLSID_StandinFileSystemObject, class_id_text, 40);
    for (const wchar_t* name : {kProgramsProgId, static_cast<const wchar_t*>(class_id_text)}) {
        SCOPED_TRACE(Utf8(name));
        ComPtr<IDispatch> object;
        ASSERT_HRESULT_SUCCEEDED(LateBoundObject::Create(name, object));
        EXPECT_NE(GetModuleHandleW(L"fso_standin.dll"), nullptr);
    }
}

TEST_F(FsoStandinTest, MembersBindAsTheProgramBindsThem) {
    MakeFolder(folders_.sandbox() + L"\\victim");
    const LateBoundObject file_system = FileSystem();
    const LateBoundObject folder = Folder(folders_.sandbox() + L"\\victim");
    struct Case {
        const LateBoundObject& object;
        const wchar_t* name;
        HRESULT bound;
        MEMBERID member;
        INVOKEKIND kind;
    };
    const Case cases[] = {
        {file_system, L"GetFolder", S_OK, 1, INVOKE_FUNC},
        {file_system, L"getfolder", S_OK, 1, INVOKE_FUNC},
        {folder, L"Delete", S_OK, 1, INVOKE_FUNC},
        {folder, L"Path", S_OK, 0, INVOKE_PROPERTYGET},
        {file_system, L"Delete", DISP_E_MEMBERNOTFOUND, 0, INVOKE_FUNC},
        {folder, L"GetFolder", DISP_E_MEMBERNOTFOUND, 0, INVOKE_FUNC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        Binding binding;
        ASSERT_EQ(c.object.Bind(c.name, binding), c.bound);
        if (c.bound == S_OK) {
            EXPECT_EQ(binding.member, c.member);
            EXPECT_EQ(binding.kind, c.kind);
        }
    }
}

TEST_F(FsoStandinTest, TypeLibraryIsFor64BitWindowsSoNameHashesMatch) {
    ComPtr<ITypeInfo> type_info;
    ASSERT_HRESULT_SUCCEEDED(FileSystem().get()->GetTypeInfo(0, LOCALE_USER_DEFAULT, &type_info));
    ComPtr<ITypeLib> library;
    UINT index = 0;
    ASSERT_HRESULT_SUCCEEDED(type_info->GetContainingTypeLib(&library, &index));
    TLIBATTR* attributes = nullptr;
    ASSERT_HRESULT_SUCCEEDED(library->GetLibAttr(&attributes));
    EXPECT_EQ(attributes->syskind, SYS_WIN64);
    EXPECT_TRUE(IsEqualGUID(attributes->guid, LIBID_CrumvexFsoStandin));
    library->ReleaseTLibAttr(attributes);
}

TEST_F(FsoStandinTest, FolderPathIsTheFullPathHoweverItWasWritten) {
    const std::wstring victim = folders_.sandbox() + L"\\victim";
    MakeFolder(victim);
    MakeFolder(folders_.sandbox() + L"\\other");
    std::wstring with_slashes = victim;
    for (wchar_t& c : with_slashes) {
        c = c == L'\\' ? L'/' : c;
    }
    for (const std::wstring& written :
         {victim, victim + L"\\", with_slashes, folders_.sandbox() + L"\\other\\..\\victim"}) {
        SCOPED_TRACE(Utf8(written));
        CallOutcome path = Folder(written).Call(L"Path");
        ASSERT_HRESULT_SUCCEEDED(path.result);
        ASSERT_EQ(V_VT(&path.value.value), VT_BSTR);
        EXPECT_EQ(std::wstring(V_BSTR(&path.value.value)), victim);
    }
}

TEST_F(FsoStandinTest, DeleteRemovesTheWholeTreeAndLogsBothCalls) {
    const std::wstring victim = folders_.sandbox() + L"\\victim";
    MakeFolder(victim);
    MakeFile(victim + L"\\plain.txt");
    MakeFile(victim + L"\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    MakeFile(victim + L"\\system.txt", FILE_ATTRIBUTE_SYSTEM);
    MakeFolder(victim + L"\\empty");
    MakeFolder(victim + L"\\sub");
    MakeFolder(victim + L"\\sub\\deeper");
    MakeFile(victim + L"\\sub\\deeper\\crumb.dat");

    const std::wstring written = victim + L"\\";
    CallOutcome deleted = Folder(written).Call(L"Delete");

    EXPECT_HRESULT_SUCCEEDED(deleted.result);
    EXPECT_EQ(V_VT(&deleted.value.value), VT_EMPTY);
    EXPECT_FALSE(Exists(victim));
    EXPECT_TRUE(Exists(folders_.sandbox()));
    const std::vector<std::string> expected_log = {"GetFolder " + Utf8(written) + " ok",
                                                   "Delete " + Utf8(victim) + " ok"};
    EXPECT_EQ(CallLog(), expected_log);
}

TEST_F(FsoStandinTest, GetFolderOfWhatIsNoFolderFailsWithoutAnObject) {
    MakeFile(folders_.sandbox() + L"\\a-file.txt");
    for (const std::wstring& path :
         {folders_.sandbox() + L"\\missing", folders_.sandbox() + L"\\a-file.txt",
          std::wstring(L"no path at all"), std::wstring()}) {
        SCOPED_TRACE(Utf8(path));
        CallOutcome folder = FileSystem().Call(L"GetFolder", Arguments(TextArgument(path.c_str())));
        EXPECT_EQ(folder.result, kPathNotFound);
        EXPECT_EQ(V_VT(&folder.value.value), VT_EMPTY);
        ASSERT_FALSE(CallLog().empty());
        EXPECT_EQ(CallLog().back(), "GetFolder " + Utf8(path) + " fail");
    }
}

TEST_F(FsoStandinTest, FailuresFillExcepinfoWhenTheCallerAsksForIt) {
    EXCEPINFO exception{};
    CallOutcome folder = FileSystem().Call(
        L"GetFolder", Arguments(TextArgument((folders_.sandbox() + L"\\missing").c_str())),
        &exception);
    EXPECT_EQ(folder.result, DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, kPathNotFound);
    EXPECT_NE(exception.bstrDescription, nullptr);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
}

TEST_F(FsoStandinTest, DeleteRefusesEverythingButFoldersInsideTheSandbox) {
    struct Case {
        const char* label;
        std::wstring folder;
        std::optional<std::wstring> sandbox;
    };
    const std::wstring inside = folders_.sandbox() + L"\\victim";
    const Case cases[] = {
        {"outside", folders_.root() + L"\\outside", folders_.sandbox()},
        {"shares the sandbox's name as a prefix", folders_.sandbox() + L"2", folders_.sandbox()},
        {"the sandbox itself", folders_.sandbox(), folders_.sandbox()},
        {"no sandbox variable", inside, std::nullopt},
        {"sandbox variable names a missing folder", inside, folders_.root() + L"\\missing"},
        {"sandbox variable names a drive", inside, inside.substr(0, 3)},
    };
    MakeFolder(folders_.root() + L"\\outside");
    MakeFolder(folders_.sandbox() + L"2");
    MakeFolder(inside);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MakeFile(c.folder + L"\\keep.txt");
        const ScopedEnvironmentVariable sandbox(kSandboxVariable, c.sandbox);

        CallOutcome deleted = Folder(c.folder).Call(L"Delete", Arguments(BooleanArgument(true)));

        EXPECT_EQ(deleted.result, kPermissionDenied);
        EXPECT_TRUE(Exists(c.folder + L"\\keep.txt"));
        ASSERT_FALSE(CallLog().empty());
        EXPECT_EQ(CallLog().back(), "Delete " + Utf8(c.folder) + " refused");
        DeleteFileW((c.folder + L"\\keep.txt").c_str());
    }
}

TEST_F(FsoStandinTest, ReadOnlyEntriesStayUnlessForced) {
    const std::wstring victim = folders_.sandbox() + L"\\victim";
    MakeFolder(victim);
    MakeFile(victim + L"\\plain.txt");
    MakeFile(victim + L"\\locked.txt", FILE_ATTRIBUTE_READONLY);
    MakeFolder(victim + L"\\sub");
    MakeFile(victim + L"\\sub\\crumb.dat");
    const LateBoundObject folder = Folder(victim);

    CallOutcome unforced = folder.Call(L"Delete");
    EXPECT_EQ(unforced.result, kPermissionDenied);
    EXPECT_TRUE(Exists(victim + L"\\locked.txt"));
    EXPECT_FALSE(Exists(victim + L"\\plain.txt"));
    EXPECT_FALSE(Exists(victim + L"\\sub"));
    EXPECT_EQ(CallLog().back(), "Delete " + Utf8(victim) + " fail");

    CallOutcome forced = folder.Call(L"Delete", Arguments(BooleanArgument(true)));
    EXPECT_HRESULT_SUCCEEDED(forced.result);
    EXPECT_FALSE(Exists(victim));
    EXPECT_EQ(CallLog().back(), "Delete " + Utf8(victim) + " ok");
}

TEST_F(FsoStandinTest, DeleteOfAFolderThatIsAlreadyGoneFails) {
    const std::wstring victim = folders_.sandbox() + L"\\victim";
    MakeFolder(victim);
    const LateBoundObject folder = Folder(victim);
    RemoveDirectoryW(victim.c_str());

    EXPECT_EQ(folder.Call(L"Delete").result, kPathNotFound);
    EXPECT_EQ(CallLog().back(), "Delete " + Utf8(victim) + " fail");
}

TEST_F(FsoStandinTest, LinksInsideTheTreeAreNotFollowed) {
    const std::wstring victim = folders_.sandbox() + L"\\victim";
    const std::wstring elsewhere = folders_.root() + L"\\elsewhere";
    MakeFolder(victim);
    MakeFolder(elsewhere);
    MakeFile(elsewhere + L"\\precious.txt");
    if (!CreateSymbolicLinkW(
            (victim + L"\\link").c_str(), elsewhere.c_str(),
            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        GTEST_SKIP() << "this system cannot make a folder link, error " << GetLastError();
    }

    Folder(victim).Call(L"Delete", Arguments(BooleanArgument(true)));

    EXPECT_TRUE(Exists(elsewhere + L"\\precious.txt"));
}

TEST_F(FsoStandinTest, NothingIsLoggedWithoutTheLogVariable) {
    const ScopedEnvironmentVariable no_log(kCallLogVariable, std::nullopt);
    FileSystem().Call(L"GetFolder", Arguments(TextArgument(folders_.sandbox().c_str())));
    EXPECT_FALSE(Exists(folders_.call_log()));
}

TEST_F(FsoStandinTest, ReleasingEveryObjectLetsTheDllUnload) {
    MakeFolder(folders_.sandbox() + L"\\victim");
    {
        const LateBoundObject file_system = FileSystem();
        {
            const LateBoundObject folder = Folder(folders_.sandbox() + L"\\victim");
            ComPtr<ITypeInfo> type_info;
            ASSERT_HRESULT_SUCCEEDED(folder.get()->GetTypeInfo(0, LOCALE_USER_DEFAULT, &type_info));
            EXPECT_EQ(StandinCanUnloadNow(), S_FALSE);
        }
        EXPECT_EQ(StandinCanUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(StandinCanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace fso_standin_test

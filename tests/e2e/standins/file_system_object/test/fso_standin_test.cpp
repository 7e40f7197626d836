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

using fso_standin::callLogVariable;
using fso_standin::fileNotFound;
using fso_standin::pathNotFound;
using fso_standin::permissionDenied;
using fso_standin::sandboxVariable;
using Microsoft::WRL::ComPtr;

// Spelled with a lower-case first letter; ProgIdNamesTheStandinInAnyCase checks that the lookup
// ignores case.
constexpr wchar_t programsProgId[] = L"scripting.FileSystemObject";

// DllCanUnloadNow of the loaded stand-in, which says whether any object is still alive.
HRESULT standinCanUnloadNow() {
    // GetModuleHandleW finds the DLL only once it is loaded in this process and does not load it,
    // so before any object is created this returns E_UNEXPECTED.
    const HMODULE standin = GetModuleHandleW(L"fso_standin.dll");
    if (standin == nullptr) {
        return E_UNEXPECTED;
    }
    using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();
    // Through void(*)(), the type that any function pointer may be cast to and back.
    const auto canUnloadNow = reinterpret_cast<CanUnloadNow>(
        reinterpret_cast<void (*)()>(GetProcAddress(standin, "DllCanUnloadNow")));
    return canUnloadNow != nullptr ? canUnloadNow() : E_UNEXPECTED;
}

class FsoStandinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test runs in a single-threaded apartment, matching the Apartment threading model
        // that registration writes.
        ASSERT_HRESULT_SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }
    void TearDown() override { CoUninitialize(); }

    static LateBoundObject newFileSystem() {
        ComPtr<IDispatch> object;
        // If creation fails, the streamed hint is attached to the failed expectation.
        const HRESULT created = LateBoundObject::create(programsProgId, object);
        EXPECT_HRESULT_SUCCEEDED(created) << "is fso_standin.dll registered in this prefix?";
        return LateBoundObject(object);
    }

    static LateBoundObject folderAt(const std::wstring& path) {
        CallOutcome folder =
            newFileSystem().call(L"GetFolder", arguments(textArgument(path.c_str())));
        EXPECT_HRESULT_SUCCEEDED(folder.result);
        // When the result is not an object, the returned wrapper holds null, and the expectations
        // above report why.
        EXPECT_EQ(V_VT(&folder.value.value), VT_DISPATCH);
        // Building the wrapper from the raw pointer adds a reference of its own, so the folder
        // outlives `folder`, whose VARIANT releases its reference at the end of this function.
        return LateBoundObject(
            V_VT(&folder.value.value) == VT_DISPATCH ? V_DISPATCH(&folder.value.value) : nullptr);
    }

    // ScopedVariant can only be moved, and an initializer list copies its elements, so the vector
    // is filled with a move instead.
    static std::vector<crumvex::ScopedVariant> arguments(crumvex::ScopedVariant argument) {
        std::vector<crumvex::ScopedVariant> arguments;
        arguments.push_back(std::move(argument));
        return arguments;
    }

    std::vector<std::string> callLog() const { return readLines(folders_.callLog()); }

    // Members are built in declaration order, so the folders exist before the two variables point
    // at them. They are destroyed in reverse order, so the variables are restored before the
    // folders are removed.
    TestFolders folders_;
    ScopedEnvironmentVariable sandbox_{sandboxVariable, folders_.sandbox()};
    ScopedEnvironmentVariable log_{callLogVariable, folders_.callLog()};
};

TEST_F(FsoStandinTest, ProgIdNamesTheStandinInAnyCase) {
    for (const wchar_t* progId : {L"scripting.FileSystemObject", L"Scripting.FileSystemObject",
                                  L"SCRIPTING.FILESYSTEMOBJECT"}) {
        SCOPED_TRACE(utf8(progId));
        CLSID classId{};
        ASSERT_HRESULT_SUCCEEDED(CLSIDFromProgID(progId, &classId));
        EXPECT_TRUE(IsEqualCLSID(classId, CLSID_StandinFileSystemObject));
    }
}

TEST_F(FsoStandinTest, CreatesTheStandinFromProgIdOrClassIdText) {
    wchar_t classIdText[40] = {};
    StringFromGUID2(CLSID_StandinFileSystemObject, classIdText, 40);
    // The class id text starts with '{', so create resolves it through CLSIDFromString rather than
    // through the ProgID.
    for (const wchar_t* name : {programsProgId, static_cast<const wchar_t*>(classIdText)}) {
        SCOPED_TRACE(utf8(name));
        ComPtr<IDispatch> object;
        ASSERT_HRESULT_SUCCEEDED(LateBoundObject::create(name, object));
        EXPECT_NE(GetModuleHandleW(L"fso_standin.dll"), nullptr);
    }
}

TEST_F(FsoStandinTest, MembersBindAsTheProgramBindsThem) {
    makeFolder(folders_.sandbox() + L"\\victim");
    const LateBoundObject fileSystem = newFileSystem();
    const LateBoundObject folder = folderAt(folders_.sandbox() + L"\\victim");
    struct Case {
        const LateBoundObject& object;
        const wchar_t* name;
        HRESULT bound;
        MEMBERID member;
        INVOKEKIND kind;
    };
    // Each case gives the bind result expected and, on success, the member id and invoke kind
    // expected. The last two check that each object lacks the other's members.
    const Case cases[] = {
        {fileSystem, L"GetFolder", S_OK, 1, INVOKE_FUNC},
        {fileSystem, L"getfolder", S_OK, 1, INVOKE_FUNC},
        {folder, L"Delete", S_OK, 1, INVOKE_FUNC},
        {folder, L"Path", S_OK, 0, INVOKE_PROPERTYGET},
        {fileSystem, L"Delete", DISP_E_MEMBERNOTFOUND, 0, INVOKE_FUNC},
        {folder, L"GetFolder", DISP_E_MEMBERNOTFOUND, 0, INVOKE_FUNC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.name));
        Binding binding;
        ASSERT_EQ(c.object.bind(c.name, binding), c.bound);
        if (c.bound == S_OK) {
            EXPECT_EQ(binding.member, c.member);
            EXPECT_EQ(binding.kind, c.kind);
        }
    }
}

TEST_F(FsoStandinTest, TypeLibraryIsFor64BitWindowsSoNameHashesMatch) {
    ComPtr<ITypeInfo> typeInfo;
    // bind hashes names for SYS_WIN64, so this checks that the library answering GetTypeInfo was
    // built for that system kind.
    ASSERT_HRESULT_SUCCEEDED(newFileSystem().get()->GetTypeInfo(0, LOCALE_USER_DEFAULT, &typeInfo));
    ComPtr<ITypeLib> library;
    UINT index = 0;
    ASSERT_HRESULT_SUCCEEDED(typeInfo->GetContainingTypeLib(&library, &index));
    TLIBATTR* attributes = nullptr;
    ASSERT_HRESULT_SUCCEEDED(library->GetLibAttr(&attributes));
    EXPECT_EQ(attributes->syskind, SYS_WIN64);
    EXPECT_TRUE(IsEqualGUID(attributes->guid, LIBID_CrumvexFsoStandin));
    library->ReleaseTLibAttr(attributes);
}

TEST_F(FsoStandinTest, FolderPathIsTheFullPathHoweverItWasWritten) {
    const std::wstring victim = folders_.sandbox() + L"\\victim";
    makeFolder(victim);
    makeFolder(folders_.sandbox() + L"\\other");
    std::wstring withSlashes = victim;
    for (wchar_t& c : withSlashes) {
        c = c == L'\\' ? L'/' : c;
    }
    // Four spellings of one folder: as made, with a trailing backslash, with forward slashes, and
    // through a sibling and "..". Each must report the full path `victim`.
    for (const std::wstring& written :
         {victim, victim + L"\\", withSlashes, folders_.sandbox() + L"\\other\\..\\victim"}) {
        SCOPED_TRACE(utf8(written));
        CallOutcome path = folderAt(written).call(L"Path");
        ASSERT_HRESULT_SUCCEEDED(path.result);
        ASSERT_EQ(V_VT(&path.value.value), VT_BSTR);
        EXPECT_EQ(std::wstring(V_BSTR(&path.value.value)), victim);
    }
}

TEST_F(FsoStandinTest, DeleteRemovesTheWholeTreeAndLogsBothCalls) {
    const std::wstring victim = folders_.sandbox() + L"\\victim";
    makeFolder(victim);
    makeFile(victim + L"\\plain.txt");
    // Hidden and system files, an empty folder and a nested tree, so every kind of entry has to be
    // removed.
    makeFile(victim + L"\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    makeFile(victim + L"\\system.txt", FILE_ATTRIBUTE_SYSTEM);
    makeFolder(victim + L"\\empty");
    makeFolder(victim + L"\\sub");
    makeFolder(victim + L"\\sub\\deeper");
    makeFile(victim + L"\\sub\\deeper\\crumb.dat");

    // The trailing backslash makes the two log lines differ: GetFolder logs the path as written,
    // while Delete logs the folder's full path.
    const std::wstring written = victim + L"\\";
    CallOutcome deleted = folderAt(written).call(L"Delete");

    EXPECT_HRESULT_SUCCEEDED(deleted.result);
    EXPECT_EQ(V_VT(&deleted.value.value), VT_EMPTY);
    EXPECT_FALSE(exists(victim));
    // Only the victim goes; its parent, the sandbox, must still be there.
    EXPECT_TRUE(exists(folders_.sandbox()));
    const std::vector<std::string> expectedLog = {"GetFolder " + utf8(written) + " ok",
                                                  "Delete " + utf8(victim) + " ok"};
    EXPECT_EQ(callLog(), expectedLog);
}

TEST_F(FsoStandinTest, GetFolderOfWhatIsNoFolderFailsWithoutAnObject) {
    makeFile(folders_.sandbox() + L"\\a-file.txt");
    // A missing folder, a file, a relative name and an empty string; each must fail with
    // pathNotFound and return no object.
    for (const std::wstring& path :
         {folders_.sandbox() + L"\\missing", folders_.sandbox() + L"\\a-file.txt",
          std::wstring(L"no path at all"), std::wstring()}) {
        SCOPED_TRACE(utf8(path));
        CallOutcome folder =
            newFileSystem().call(L"GetFolder", arguments(textArgument(path.c_str())));
        EXPECT_EQ(folder.result, pathNotFound);
        EXPECT_EQ(V_VT(&folder.value.value), VT_EMPTY);
        // Checked first because back() on an empty vector is undefined.
        ASSERT_FALSE(callLog().empty());
        EXPECT_EQ(callLog().back(), "GetFolder " + utf8(path) + " fail");
    }
}

TEST_F(FsoStandinTest, FailuresFillExcepinfoWhenTheCallerAsksForIt) {
    EXCEPINFO exception{};
    CallOutcome folder = newFileSystem().call(
        L"GetFolder", arguments(textArgument((folders_.sandbox() + L"\\missing").c_str())),
        &exception);
    // Given an EXCEPINFO, the failure comes back as DISP_E_EXCEPTION, and the real code is in
    // scode.
    EXPECT_EQ(folder.result, DISP_E_EXCEPTION);
    EXPECT_EQ(exception.scode, pathNotFound);
    EXPECT_NE(exception.bstrDescription, nullptr);
    // The caller owns the BSTRs that Invoke put in EXCEPINFO. SysFreeString does nothing on null.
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
    // The folder to delete, and the sandbox variable in force for that case. The prefix case is a
    // sibling such as "...\sandbox2", which begins with the sandbox's text but is not inside it.
    // The drive case uses the first three characters, such as "C:\".
    const Case cases[] = {
        {"outside", folders_.root() + L"\\outside", folders_.sandbox()},
        {"shares the sandbox's name as a prefix", folders_.sandbox() + L"2", folders_.sandbox()},
        {"the sandbox itself", folders_.sandbox(), folders_.sandbox()},
        {"no sandbox variable", inside, std::nullopt},
        {"sandbox variable names a missing folder", inside, folders_.root() + L"\\missing"},
        {"sandbox variable names a drive", inside, inside.substr(0, 3)},
    };
    makeFolder(folders_.root() + L"\\outside");
    makeFolder(folders_.sandbox() + L"2");
    makeFolder(inside);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Three cases share `inside`, and makeFile uses CREATE_NEW, so the file is removed at the
        // end of each case or the next makeFile would throw.
        makeFile(c.folder + L"\\keep.txt");
        // Overrides the fixture's sandbox variable for this case only; nullopt unsets it.
        const ScopedEnvironmentVariable sandbox(sandboxVariable, c.sandbox);

        // Forced, so the refusal can only come from the sandbox check and not from read-only
        // entries.
        CallOutcome deleted = folderAt(c.folder).call(L"Delete", arguments(booleanArgument(true)));

        EXPECT_EQ(deleted.result, permissionDenied);
        EXPECT_TRUE(exists(c.folder + L"\\keep.txt"));
        ASSERT_FALSE(callLog().empty());
        EXPECT_EQ(callLog().back(), "Delete " + utf8(c.folder) + " refused");
        DeleteFileW((c.folder + L"\\keep.txt").c_str());
    }
}

TEST_F(FsoStandinTest, ReadOnlyEntriesStayUnlessForced) {
    const std::wstring victim = folders_.sandbox() + L"\\victim";
    makeFolder(victim);
    makeFile(victim + L"\\locked.txt", FILE_ATTRIBUTE_READONLY);
    makeFolder(victim + L"\\sub");
    makeFile(victim + L"\\sub\\crumb.dat");
    const LateBoundObject folder = folderAt(victim);

    // The removal stops at the read-only file; what went before it stays gone.
    CallOutcome unforced = folder.call(L"Delete");
    EXPECT_EQ(unforced.result, permissionDenied);
    EXPECT_TRUE(exists(victim + L"\\locked.txt"));
    EXPECT_EQ(callLog().back(), "Delete " + utf8(victim) + " fail");

    // The same folder object is reused; the forced call clears the read-only file and finishes the
    // removal.
    CallOutcome forced = folder.call(L"Delete", arguments(booleanArgument(true)));
    EXPECT_HRESULT_SUCCEEDED(forced.result);
    EXPECT_FALSE(exists(victim));
    EXPECT_EQ(callLog().back(), "Delete " + utf8(victim) + " ok");
}

TEST_F(FsoStandinTest, GetFileFindsOnlyFilesAndItsDeleteRemovesTheFile) {
    const std::wstring file = folders_.sandbox() + L"\\crumb.dat";
    const std::wstring locked = folders_.sandbox() + L"\\locked.dat";
    makeFile(file);
    makeFile(locked, FILE_ATTRIBUTE_READONLY);
    makeFolder(folders_.sandbox() + L"\\folder");
    // A folder and a missing path both fail with fileNotFound, and each writes a fail line to the
    // log.
    for (const std::wstring& notAFile :
         {folders_.sandbox() + L"\\folder", folders_.sandbox() + L"\\missing"}) {
        SCOPED_TRACE(utf8(notAFile));
        CallOutcome found =
            newFileSystem().call(L"GetFile", arguments(textArgument(notAFile.c_str())));
        EXPECT_EQ(found.result, fileNotFound);
        EXPECT_EQ(callLog().back(), "GetFile " + utf8(notAFile) + " fail");
    }
    CallOutcome found = newFileSystem().call(L"GetFile", arguments(textArgument(file.c_str())));
    ASSERT_HRESULT_SUCCEEDED(found.result);
    ASSERT_EQ(V_VT(&found.value.value), VT_DISPATCH);
    const LateBoundObject object(V_DISPATCH(&found.value.value));
    EXPECT_HRESULT_SUCCEEDED(object.call(L"Delete").result);
    EXPECT_FALSE(exists(file));
    EXPECT_EQ(callLog().back(), "Delete " + utf8(file) + " ok");

    CallOutcome lockedFound =
        newFileSystem().call(L"GetFile", arguments(textArgument(locked.c_str())));
    ASSERT_EQ(V_VT(&lockedFound.value.value), VT_DISPATCH);
    // A read-only file is not removed by an unforced Delete.
    EXPECT_EQ(LateBoundObject(V_DISPATCH(&lockedFound.value.value)).call(L"Delete").result,
              permissionDenied);
    EXPECT_TRUE(exists(locked));
}

TEST_F(FsoStandinTest, DeleteOfAFolderThatIsAlreadyGoneFails) {
    const std::wstring victim = folders_.sandbox() + L"\\victim";
    makeFolder(victim);
    const LateBoundObject folder = folderAt(victim);
    // The folder is removed behind the object's back, so its Delete finds nothing to remove.
    RemoveDirectoryW(victim.c_str());

    EXPECT_EQ(folder.call(L"Delete").result, pathNotFound);
    EXPECT_EQ(callLog().back(), "Delete " + utf8(victim) + " fail");
}

TEST_F(FsoStandinTest, LinksInsideTheTreeAreFollowedAsFarAsTheSandbox) {
    struct Case {
        const char* label;
        std::wstring target;
        bool targetEmptied;
    };
    const Case cases[] = {
        {"inside the sandbox: the worst a component could do", folders_.sandbox() + L"\\nearby",
         true},
        {"outside the sandbox: never", folders_.root() + L"\\elsewhere", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::wstring victim = folders_.sandbox() + L"\\victim";
        makeFolder(victim);
        makeFolder(c.target);
        makeFile(c.target + L"\\crumb.txt");
        // Wine answers that the link was made and makes none.
        if (!CreateSymbolicLinkW(
                (victim + L"\\link").c_str(), c.target.c_str(),
                SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
            !exists(victim + L"\\link")) {
            GTEST_SKIP() << "this system cannot make a folder link, error " << GetLastError();
        }

        // The result is not checked; only whether the link target lost its file matters.
        folderAt(victim).call(L"Delete", arguments(booleanArgument(true)));

        EXPECT_EQ(exists(c.target + L"\\crumb.txt"), !c.targetEmptied);
    }
}

TEST_F(FsoStandinTest, NothingIsLoggedWithoutTheLogVariable) {
    // Unsets the log variable for this test, overriding the fixture's log_.
    const ScopedEnvironmentVariable noLog(callLogVariable, std::nullopt);
    newFileSystem().call(L"GetFolder", arguments(textArgument(folders_.sandbox().c_str())));
    EXPECT_FALSE(exists(folders_.callLog()));
}

// While any object or its type info is alive, DllCanUnloadNow answers S_FALSE; once all are
// released, it answers S_OK.
TEST_F(FsoStandinTest, ReleasingEveryObjectLetsTheDllUnload) {
    makeFolder(folders_.sandbox() + L"\\victim");
    {
        const LateBoundObject fileSystem = newFileSystem();
        {
            const LateBoundObject folder = folderAt(folders_.sandbox() + L"\\victim");
            ComPtr<ITypeInfo> typeInfo;
            ASSERT_HRESULT_SUCCEEDED(folder.get()->GetTypeInfo(0, LOCALE_USER_DEFAULT, &typeInfo));
            // typeInfo is released before `folder` because it is declared later.
            EXPECT_EQ(standinCanUnloadNow(), S_FALSE);
        }
        EXPECT_EQ(standinCanUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(standinCanUnloadNow(), S_OK);
}

}  // namespace
}  // namespace fso_standin_test

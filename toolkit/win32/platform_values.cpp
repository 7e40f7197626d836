// The toolkit's portable rules name the platform's values by number, so that they compile and
// are tested without the platform's headers. Here each number is tied to the platform's name.

#include <windows.h>
#include <shellapi.h>

#include "toolkit/internal/message_box.h"
#include "toolkit/toolkit.h"
#include "toolkit/internal/tray_icon.h"

namespace crumvex::win32 {

// If any portable number and the platform's macro differ, the build fails here, so the portable
// rules keep meaning the same thing as the platform.
static_assert(MessageBoxStyle::ok == MB_OK);
static_assert(MessageBoxStyle::okCancel == MB_OKCANCEL);
static_assert(MessageBoxStyle::iconExclamation == MB_ICONEXCLAMATION);
static_assert(MessageBoxStyle::iconInformation == MB_ICONINFORMATION);
static_assert(MessageBoxStyle::systemModal == MB_SYSTEMMODAL);
static_assert(MessageBoxStyle::taskModal == MB_TASKMODAL);

static_assert(PlatformButton::ok == IDOK);
static_assert(PlatformButton::no == IDNO);
static_assert(PlatformButton::tryAgain == IDTRYAGAIN);
static_assert(PlatformButton::continueOn == IDCONTINUE);
// These two results are checked as differences from IDOK, not as raw button ids:
// MessageBoxResult::cancel must equal IDCANCEL − IDOK.
static_assert(IDCANCEL - IDOK == MessageBoxResult::cancel && IDYES - IDOK == MessageBoxResult::yes);

static_assert(RecycleBinFlag::noConfirmation == SHERB_NOCONFIRMATION);

static_assert(FileAttribute::readOnly == FILE_ATTRIBUTE_READONLY);
static_assert(FileAttribute::hidden == FILE_ATTRIBUTE_HIDDEN);
static_assert(FileAttribute::system == FILE_ATTRIBUTE_SYSTEM);
static_assert(FileAttribute::archive == FILE_ATTRIBUTE_ARCHIVE);

// The tray callback is a private message in the WM_APP range, so it cannot clash with the system's
// messages.
static_assert(trayCallbackMessage == WM_APP + 100);
static_assert(trayIconFlags == (NIF_MESSAGE | NIF_ICON | NIF_TIP));
// The check is strictly less, so szTip always has room for the tip limit's characters plus the
// terminating NUL.
static_assert(trayTipLimit < sizeof(NOTIFYICONDATAW{}.szTip) / sizeof(wchar_t));
// The notifications the tray callback reports are these ordinary mouse and menu messages.
static_assert(TrayNotification::contextMenu == WM_CONTEXTMENU);
static_assert(TrayNotification::leftButtonUp == WM_LBUTTONUP);
static_assert(TrayNotification::leftButtonDouble == WM_LBUTTONDBLCLK);
static_assert(TrayNotification::rightButtonUp == WM_RBUTTONUP);

}  // namespace crumvex::win32

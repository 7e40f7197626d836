#pragma once
// The window classes of the toolkit.

#include <windows.h>

namespace crumvex::win32 {

inline constexpr const wchar_t* programWindowClass = L"CrumvexWindow";
inline constexpr const wchar_t* toolWindowClass = L"CrumvexToolWindow";
inline constexpr const wchar_t* canvasClass = L"CrumvexCanvas";
inline constexpr const wchar_t* transparentLabelClass = L"CrumvexTransparentLabel";
inline constexpr const wchar_t* shapeClass = L"CrumvexShape";
inline constexpr const wchar_t* pictureClass = L"CrumvexPicture";

// Posted to the tool window when the worker's work failed.
inline constexpr UINT workFailedNotice = WM_APP + 2;

void registerWindowClasses();

// The object a window of the toolkit was created for (a live window or control), kept in its
// user data from WM_NCCREATE on; call on every message. Null before WM_NCCREATE.
template <class Live>
Live* boundOnCreation(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(creation->lpCreateParams));
    }
    return reinterpret_cast<Live*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Window procedures of the custom controls, each in the file of its control.
LRESULT CALLBACK canvasProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK transparentLabelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK shapeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK pictureProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Marks a window whose background its children show (a program window, a canvas) for the skin
// kit, on WM_NCCREATE, and takes the mark off on WM_NCDESTROY.
void markBackdrop(HWND window, UINT message);

// A custom control shows what stands behind it: its parent erases the background into the
// control's device context, shifted to the parent's coordinates, so a skinned parent shows
// through too.
void eraseThroughParent(HWND window, HDC dc);

// Controls inside containers report to their container; containers pass that on to the
// program window, where the handlers live.
bool forwardsToProgramWindow(UINT message);
LRESULT forwardToProgramWindow(HWND container, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace crumvex::win32

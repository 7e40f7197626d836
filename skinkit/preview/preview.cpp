// skin_preview.exe [SKIN FILE]: a window of every kind of control the program's toolkit makes,
// built by the real toolkit from a form and worn in the skin of the file named (without one, the
// standard look), to look at a skin under Wine. Its button opens a message box, which the kit
// skins too; its timer moves a see-through label along its canvas, as the About window does.

#include <windows.h>

#include "toolkit/form_builders.h"
#include "toolkit/program_start.h"

namespace crumvex {

namespace {

inline constexpr WindowId previewWindow{1, "previewWindow"};
inline constexpr ControlId frame{2, "frame"};
inline constexpr ControlId plainLabel{3, "plainLabel"};
inline constexpr ControlId seeThroughLabel{4, "seeThroughLabel"};
inline constexpr ControlId numberBox{5, "numberBox"};
inline constexpr ControlId textBox{6, "textBox"};
inline constexpr ControlId pushButton{7, "pushButton"};
inline constexpr ControlId disabledButton{8, "disabledButton"};
inline constexpr ControlId band{9, "band"};
inline constexpr ControlId movingLabel{10, "movingLabel"};
inline constexpr ControlId outline{11, "outline"};
inline constexpr ControlId picture{12, "picture"};
inline constexpr ControlId ticker{13, "ticker"};

// A 2x2 picture of four colours, as a 32-bit BMP file.
Bytes fourColours() {
    Bytes file = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
                  2,   0,   0,  0, 2, 0, 0, 0, 1, 0, 32, 0, 0, 0, 0,  0, 16, 0,
                  0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
    for (const std::uint32_t colour : {0xFFE01010u, 0xFF10A010u, 0xFF1010E0u, 0xFFE0C010u}) {
        for (int shift = 0; shift < 32; shift += 8) {
            file.push_back(std::uint8_t(colour >> shift));
        }
    }
    return file;
}

WindowForm previewForm(Toolkit& toolkit) {
    WindowForm form{
        .id = previewWindow, .caption = "皮肤预览", .place = {0, 0, 420, 300}, .minimizeBox = true};
    ControlForm number = editBox(numberBox, "", frame, {150, 20, 80, 24}, "1000");
    number.wholeNumber = true;
    ControlForm shape{
        .id = outline, .kind = ControlKind::shapeBox, .place = {10, 220, 180, 20}, .outline = blue};
    ControlForm image{.id = picture,
                      .kind = ControlKind::pictureBox,
                      .place = {210, 220, 60, 30},
                      .stretch = true};
    form.controls = {
        groupBox(frame, "", {}, {8, 8, 396, 110}, "分组框", black),
        label(plainLabel, "", frame, {10, 22, 135, 20}, "标签：", {"宋体", 14, false}),
        number,
        editBox(textBox, "", frame, {10, 55, 220, 24}, "编辑框"),
        button(pushButton, "", frame, {250, 20, 130, 37}, "打开信息框",
               [&toolkit] { toolkit.messageBox("皮肤也画信息框。", "", 64); }),
        button(disabledButton, "", frame, {250, 64, 130, 37}, "不可用的按钮", {}),
        ControlForm{.id = band, .kind = ControlKind::canvas, .place = {8, 125, 396, 50}},
        transparentLabel(movingLabel, "", band, {0, 10, 150, 30}, "透明标签", {"宋体", 21, true},
                         blue, TextAlignment::centre),
        transparentLabel(seeThroughLabel, "", {}, {10, 185, 300, 24}, "画在窗口背景上的透明标签",
                         {"隶书", 14, false}, navy),
        shape,
        image,
        timer(ticker, "", {}, {}, 30,
              [&toolkit] {
                  const int left = toolkit.left(movingLabel);
                  toolkit.setLeft(movingLabel, left >= 246 ? 0 : left + 2);
              }),
    };
    form.created = [&toolkit] {
        toolkit.setDisabled(disabledButton, true);
        toolkit.setPicture(picture, fourColours());
    };
    return form;
}

// The kit beside the preview, attached to the file named on the command line.
void attachSkin(const char* skinFile) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string library = path;
    library = library.substr(0, library.rfind('\\')) + "\\skin.dll";
    const HMODULE kit = LoadLibraryExA(library.c_str(), nullptr, 0);
    using Attach = int(__stdcall*)(const char*, const char*);
    if (const auto attach = reinterpret_cast<Attach>(
            reinterpret_cast<void (*)()>(GetProcAddress(kit, "SkinH_AttachEx")))) {
        attach(skinFile, "");
    }
}

}  // namespace

int programStart(Toolkit& toolkit) {
    if (__argc > 1) {
        attachSkin(__argv[1]);
    }
    toolkit.loadWindow(previewForm(toolkit), Loading::modeless);
    toolkit.runEventLoop();
    return 0;
}

}  // namespace crumvex

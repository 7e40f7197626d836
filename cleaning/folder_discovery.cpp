#include "cleaning/folder_discovery.h"

#include "ids/main_window.h"

namespace crumvex {

namespace {

const Text shellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\";

struct Slot {
    ControlId box;
    Text (*path)(Toolkit&);
    Text failureText;
};

Text cookiesFolder(Toolkit& toolkit) {
    return toolkit.registryText(RegistryRoot::currentUser, shellFolders + "Cookies");
}

Text cacheFolder(Toolkit& toolkit) {
    return toolkit.registryText(RegistryRoot::currentUser, shellFolders + "Cache");
}

Text temporaryFolder(Toolkit& toolkit) {
    return toolkit.temporaryDirectory();
}

}  // namespace

void discoverFolders(Toolkit& toolkit) {
    const Slot slots[] = {
        {ids::cookiesPathBox, cookiesFolder, "未能成功检测到系统Cookies目录..."},
        {ids::cachePathBox, cacheFolder, "未能成功检测到浏览器Cache缓存文件夹所在目录..."},
        {ids::tempPathBox, temporaryFolder, "未能成功检测到系统临时目录文件夹所在处..."},
    };
    for (const Slot& slot : slots) {
        toolkit.setText(slot.box, slot.path(toolkit));
        // The test is made on the box's text, so an empty path shows the failure text too.
        if (toolkit.text(slot.box).empty()) {
            toolkit.setText(slot.box, slot.failureText);
        }
    }
}

void openFolderOf(Toolkit& toolkit, ControlId pathBox) {
    toolkit.shellOpen(toolkit.text(pathBox));
}

}  // namespace crumvex

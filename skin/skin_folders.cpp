#include "skin/skin_folders.h"

#include <cstdint>

namespace crumvex {

namespace {

// FNV-1a, 64 bits, over the block's size and then its bytes: it only tells versions of the
// blocks apart, it guards nothing.
std::uint64_t hashOf(std::uint64_t hash, ByteView bytes) {
    const auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 0x100000001B3u; };
    for (std::uint64_t size = bytes.size(), i = 0; i < 8; ++i, size >>= 8) {
        add(std::uint8_t(size & 0xFF));
    }
    for (const std::uint8_t byte : bytes) {
        add(byte);
    }
    return hash;
}

Text hexadecimal(std::uint64_t value) {
    Text digits(16, '0');
    for (auto place = digits.rbegin(); place != digits.rend(); ++place, value >>= 4) {
        *place = "0123456789ABCDEF"[value & 0xF];
    }
    return digits;
}

Text reason(Refusal why) {
    switch (why) {
        case Refusal::notWritable:
            return "无法写入";
        case Refusal::foreignLibrary:
            return "其中已有一个不属于本程序的 Skin.dll，且无法替换";
        case Refusal::tooLong:
            return "路径太长";
        case Refusal::unnamed:
            return "路径中有系统代码页无法表示的字符";
        case Refusal::none:
            return "系统没有提供这个文件夹";
    }
    return {};
}

}  // namespace

Text usersSkinFolder(ByteView skinFile, ByteView skinLibrary) {
    const std::uint64_t hash = hashOf(hashOf(0xCBF29CE484222325u, skinFile), skinLibrary);
    return "Crumvex\\Skin-" + hexadecimal(hash);
}

std::size_t characterCount(const Text& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++count) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x81 && byte <= 0xFE && i + 1 < text.size()) {
            ++i;  // the trail byte
        }
    }
    return count;
}

Text noFolderForSkinFiles(const std::vector<RefusedFolder>& refused) {
    Text text = "程序无法启动：界面皮肤文件无法写入下列任何一个文件夹。\r\n";
    for (const RefusedFolder& folder : refused) {
        text += "\r\n" + (folder.folder.empty() ? Text{"本地应用数据文件夹"} : folder.folder) +
                "\r\n    （" + reason(folder.why) + "）\r\n";
    }
    text +=
        "\r\n请把程序放到一个可以写入的文件夹（例如“文档”）中再运行，"
        "或者检查本地应用数据文件夹的权限。";
    return text;
}

}  // namespace crumvex

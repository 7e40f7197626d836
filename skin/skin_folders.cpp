/*
 * Names the user's skin folder by a 64-bit FNV-1a hash of both embedded blocks, and builds the
 * error text listing each refused folder with its reason. The hash is chained: the skin file's
 * result seeds the library's, so a change in either block gives a different folder.
 */
#include "skin/skin_folders.h"

#include <cstdint>

namespace crumvex {

namespace {

// FNV-1a, 64 bits, over the block's size and then its bytes: it only tells versions of the
// blocks apart, it guards nothing.
std::uint64_t hashOf(std::uint64_t hash, ByteView bytes) {
    const auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 0x100000001B3u; };
    // The size goes first, lowest byte first, so moving a byte from one block to the other (say
    // "AB" and "C" against "A" and "BC") still changes the hash.
    for (std::uint64_t size = bytes.size(), i = 0; i < 8; ++i, size >>= 8) {
        add(std::uint8_t(size & 0xFF));
    }
    for (const std::uint8_t byte : bytes) {
        add(byte);
    }
    return hash;
}

Path hexadecimal(std::uint64_t value) {
    Path digits(16, u'0');
    // Filled from the right, one four-bit digit per place, keeping leading zeros: 0x2A gives
    // "000000000000002A".
    for (auto place = digits.rbegin(); place != digits.rend(); ++place, value >>= 4) {
        *place = u"0123456789ABCDEF"[value & 0xF];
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
        case Refusal::none:
            return "系统没有提供这个文件夹";
    }
    return {};
}

}  // namespace

Path usersSkinFolder(ByteView skinFile, ByteView skinLibrary) {
    const std::uint64_t hash = hashOf(hashOf(0xCBF29CE484222325u, skinFile), skinLibrary);
    return u"Crumvex\\Skin-" + hexadecimal(hash);
}

UnicodeText noFolderForSkinFiles(const std::vector<RefusedFolder>& refused) {
    UnicodeText text = unicodeText("程序无法启动：界面皮肤文件无法写入下列任何一个文件夹。\r\n");
    for (const RefusedFolder& folder : refused) {
        text += u"\r\n" +
                (folder.folder.empty() ? unicodeText("本地应用数据文件夹") : folder.folder) +
                unicodeText("\r\n    （" + reason(folder.why) + "）\r\n");
    }
    text += unicodeText(
        "\r\n请把程序放到一个可以写入的文件夹（例如“文档”）中再运行，"
        "或者检查本地应用数据文件夹的权限。");
    return text;
}

}  // namespace crumvex

/*
 * Checks, for each way the user can leave the cache path box, whether the typed path takes effect
 * and which folder one cleaning tick then empties. Each case builds a fresh toolkit and Program,
 * starts the service, types D:\data into the box and then does one follow-up step. Only a
 * follow-up that confirms the text moves the cache entry of the paths in effect, and with it the
 * cleaning, from C:\Cache to D:\data.
 */
#include "cleaning/paths_in_effect.h"

#include "support/main_window_fixture.h"

namespace crumvex::testing {
namespace {

// On the way to D:\data\cache the box reads D:\data, which holds what the user keeps: a path
// counts once the user confirms it, and until then the box's path in effect is cleaned, also
// while the user is in the box.
TEST(PathsInEffect, ABoxsPathChangesOnlyWhenTheUserConfirmsItsText) {
    // Each value is one thing that can happen after the text is typed; the switch below carries it
    // out.
    enum class Then {
        nothing,
        messageBox,
        anotherProgram,
        tabToItsButton,
        clickOnStop,
        enter,
        hiddenFromTheTray
    };
    struct Case {
        const char* what;
        Then then;
        // Whether the step should make D:\data the cache path in effect; it also decides which of
        // the two files survives the tick.
        bool confirmed;
    };
    const Case cases[] = {
        {"typed, and the user stays", Then::nothing, false},
        {"a message box comes", Then::messageBox, false},
        {"the user turns to another program", Then::anotherProgram, false},
        {"Tab to the box's open button", Then::tabToItsButton, true},
        {"a click on Stop", Then::clickOnStop, true},
        {"Enter in the box", Then::enter, true},
        {"the window hidden from the tray menu", Then::hiddenFromTheTray, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingToolkit toolkit;
        // The registry value is set before the Program is built, which makes C:\Cache the cache
        // path in effect at the start.
        toolkit.registry
            ["Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell "
             "Folders\\Cache"] = {RecordingToolkit::RegistryValue::Type::text, "C:\\Cache"};
        Program program{toolkit};
        toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
        toolkit.existingFolders = {"C:\\Cache", "D:\\data", "D:\\data\\cache"};
        toolkit.files = {{"C:\\Cache\\crumb.txt", {}}, {"D:\\data\\keep.txt", {}}};
        // Start comes first so the clean timer is running when it is ticked at the end, and the
        // typing happens while the service runs.
        toolkit.click(ids::startButton);
        toolkit.userFocus(ids::cachePathBox);
        // D:\data is a point on the way to D:\data\cache, and both exist, so the box holds a real
        // folder that must not count until it is confirmed.
        toolkit.setPath(ids::cachePathBox, u"D:\\data");
        switch (c.then) {
            case Then::nothing:
                break;
            case Then::messageBox:
                toolkit.messageBox("提示", "", MessageBoxStyle::ok);
                break;
            case Then::anotherProgram:
                // An empty ControlId stands for the focus leaving for another program.
                toolkit.userFocus(ControlId{});
                break;
            case Then::tabToItsButton:
                toolkit.userFocus(ids::openCacheButton);
                break;
            case Then::clickOnStop:
                toolkit.userFocus(ids::stopButton);
                toolkit.click(ids::stopButton);
                // Start again after Stop, so the timer is running for the tick below.
                toolkit.click(ids::startButton);
                break;
            case Then::enter:
                toolkit.pressEnter(ids::cachePathBox);
                break;
            case Then::hiddenFromTheTray:
                toolkit.select(ids::hideWindowItem);
                break;
        }
        // Index 1 of the folders in effect is the entry the cache box controls.
        EXPECT_EQ(program.pathsInEffect.folders().at(1), c.confirmed ? u"D:\\data" : u"C:\\Cache");
        // One tick runs one clean. A confirmed case empties D:\data and leaves crumb.txt; any
        // other case empties C:\Cache and leaves keep.txt.
        toolkit.tick(ids::cleanTimer);
        EXPECT_EQ(toolkit.files.contains("D:\\data\\keep.txt"), !c.confirmed);
        EXPECT_EQ(toolkit.files.contains("C:\\Cache\\crumb.txt"), c.confirmed);
    }
}

}  // namespace
}  // namespace crumvex::testing

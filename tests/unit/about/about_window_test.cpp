/*
 * Tests the About window and its bouncing marquee line against the recording toolkit. The marquee
 * tests call nextMarqueePosition directly with a position, two widths and a direction text that it
 * updates in place. The window tests first load the main window and plant a 321-byte web answer
 * for the presence address. Each then chooses the About item and makes its checks inside
 * whileModal, which runs while the About window is open modally. Afterwards it reads the toolkit's
 * log and its window, timer and picture queries.
 */
#include "about/about_window.h"

#include "ids/about_window.h"
#include "about/marquee.h"
#include "support/main_window_fixture.h"

namespace crumvex::testing {
namespace {

// The widths 188 and 317 leave room for positions 0 to 129. From 45, heading left, the line
// reaches 0 in 45 ticks, climbs to 129 in 129 ticks and falls back to 0 in 129 more. Each edge
// value appears once, so turning round costs no tick of its own.
TEST(Marquee, BouncesBetweenTheEdgesHoldingEachEdgeForOneTick) {
    Text direction = marqueeLeft();
    std::vector<int> positions;
    // That comes to 45 + 129 + 129 + 3 = 306 ticks; the last three show the second turn at 0 going
    // back to 1, 2 and 3.
    for (int left = 45, tick = 0; tick < 45 + 129 + 129 + 3; ++tick) {
        left = nextMarqueePosition(left, 188, 317, direction);
        positions.push_back(left);
    }
    std::vector<int> expected;
    for (int p = 44; p >= 0; --p)
        expected.push_back(p);
    for (int p = 1; p <= 129; ++p)
        expected.push_back(p);
    for (int p = 128; p >= 0; --p)
        expected.push_back(p);
    for (int p = 1; p <= 3; ++p)
        expected.push_back(p);
    EXPECT_EQ(positions, expected);
}

TEST(Marquee, AnEmptyDirectionMovesRightAndTheLeftEdgeTestComesFirst) {
    Text direction;
    // A direction text that is neither of the two marquee texts counts as moving right, 10 to 11,
    // and is not rewritten.
    EXPECT_EQ(nextMarqueePosition(10, 188, 317, direction), 11);
    EXPECT_EQ(direction, "");
    // A label as wide as its band stands on both edges at 0: the left edge decides.
    direction = marqueeLeft();
    // With equal widths the right edge is also 0; the left edge is tested first, so the line turns
    // right to 1 instead of holding.
    EXPECT_EQ(nextMarqueePosition(0, 317, 317, direction), 1);
    EXPECT_EQ(direction, marqueeRight());
    // The two direction texts are fixed two-byte strings, compared byte for byte.
    EXPECT_EQ(marqueeLeft(), "\xD7\xF3");
    EXPECT_EQ(marqueeRight(), "\xD3\xD2");
}

class AboutWindow : public MainWindowTest {
  protected:
    void SetUp() override {
        load();
        // The 321 bytes are what the status picture box is expected to report once the picture has
        // been fetched.
        toolkit.webAnswers[presenceAddress()] = Bytes(321, 7);
    }
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            toolkit.tick(ids::marqueeTimer);
        }
    }
};

TEST_F(AboutWindow, OpensModallyAfterShowingTheMainWindowAndFetchesTheStatusPicture) {
    // The main window starts hidden so the test can see opening About show it first, as the first
    // log entry.
    toolkit.setVisible(ids::mainWindow, false);
    toolkit.log.clear();
    bool checked = false;
    // These checks run during the modal loop: the main window is disabled behind About, the
    // picture holds all 321 bytes, the line heads left and the marquee timer runs every 30 ms.
    toolkit.whileModal = [&] {
        EXPECT_FALSE(toolkit.windowEnabled(ids::mainWindow)) << "disabled behind it";
        EXPECT_TRUE(toolkit.windowVisible(ids::aboutWindow));
        EXPECT_EQ(toolkit.pictureBytes(ids::statusPicture), 321u);
        EXPECT_EQ(program.about.marqueeDirection, marqueeLeft());
        EXPECT_EQ(toolkit.period(ids::marqueeTimer), 30);
        checked = true;
    };
    toolkit.select(ids::aboutItem);
    EXPECT_TRUE(checked);
    const std::vector<std::string> opening = {"setVisible mainWindow true",
                                              "loadWindow aboutWindow modal",
                                              "showWebPicture statusPicture "
                                              "http://im.example.net/pa?p=2:800012345:50 321",
                                              "show aboutWindow"};
    // Only the first four entries are compared; later ones, such as marquee ticks, are not checked
    // here.
    EXPECT_EQ(std::vector<std::string>(toolkit.log.begin(), toolkit.log.begin() + 4), opening);
    EXPECT_TRUE(toolkit.windowEnabled(ids::mainWindow)) << "enabled again after closing";
    EXPECT_FALSE(toolkit.windowOpen(ids::aboutWindow));
}

TEST_F(AboutWindow, AFailedReadLeavesThePictureBoxEmpty) {
    // With no web answer the read fails, and the picture box is still logged as shown, with 0
    // bytes.
    toolkit.webAnswers.clear();
    toolkit.whileModal = [&] { EXPECT_EQ(toolkit.pictureBytes(ids::statusPicture), 0u); };
    toolkit.select(ids::aboutItem);
    EXPECT_EQ(toolkit.logged("showWebPicture"),
              (std::vector<std::string>{
                  "showWebPicture statusPicture http://im.example.net/pa?p=2:800012345:50 0"}));
}

TEST_F(AboutWindow, EveryTickHidesTheMainWindowAndTheLineStartsAgainAt45MovingLeft) {
    toolkit.whileModal = [&] {
        // A single tick hides the main window again, even after the test has shown it.
        tick();
        EXPECT_FALSE(toolkit.windowVisible(ids::mainWindow));
        toolkit.setVisible(ids::mainWindow, true);
        // After the first tick the line is at 44, so 44 more ticks bring it to 0 and 10 ticks
        // after the turn bring it to 10.
        tick(44 + 10);  // to 0, then ten steps right
        EXPECT_FALSE(toolkit.windowVisible(ids::mainWindow));
        EXPECT_EQ(toolkit.left(ids::marqueeLabel), 10);
        EXPECT_EQ(program.about.marqueeDirection, marqueeRight());
    };
    toolkit.select(ids::aboutItem);
    EXPECT_FALSE(toolkit.windowVisible(ids::mainWindow)) << "stays hidden after closing";

    // Opening About again starts the line at 45, heading left, whatever state the last opening
    // ended in.
    toolkit.whileModal = [&] {
        EXPECT_EQ(toolkit.left(ids::marqueeLabel), 45);
        tick();
        EXPECT_EQ(toolkit.left(ids::marqueeLabel), 44);
    };
    toolkit.select(ids::aboutItem);
}

TEST_F(AboutWindow, ChoosingAboutAgainWhileOpenOnlyActivatesIt) {
    toolkit.whileModal = [&] {
        tick(3);
        toolkit.select(ids::aboutItem);
        // Three ticks from 45 leave the line at 42; choosing About again must not reset it.
        EXPECT_EQ(toolkit.left(ids::marqueeLabel), 42) << "the line goes on where it is";
    };
    toolkit.select(ids::aboutItem);
    EXPECT_EQ(toolkit.logged("showWebPicture").size(), 1u) << "no second read";
    EXPECT_EQ(toolkit.logged("activate aboutWindow").size(), 1u);
}

TEST_F(AboutWindow, PressingOnThePictureOpensTheChatOnce) {
    toolkit.whileModal = [&] {
        // Clearing the log first means that the single shellOpen entry is everything the press
        // does.
        toolkit.log.clear();
        toolkit.pressLeftButton(ids::statusPicture);
        EXPECT_EQ(toolkit.log, (std::vector<std::string>{
                                   "shellOpen http://im.example.net/msgrd?v=3&uin=800012345"
                                   "&site=qq&menu=yes"}));
    };
    toolkit.select(ids::aboutItem);
}

}  // namespace
}  // namespace crumvex::testing

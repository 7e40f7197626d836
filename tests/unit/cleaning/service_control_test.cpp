/*
 * Drives the main window's Start, Stop and Exit buttons through a recording toolkit and checks the
 * calls it logs, in order: the clean timer's period, each button's disabled state, the message
 * boxes, the focus and destroying the window. A positive timer period is what counts as running.
 * The interval box is read only when Start is pressed and is parsed by intervalMilliseconds, whose
 * accepted range is tested at the end.
 */
#include "cleaning/service_control.h"

#include <algorithm>

#include "support/main_window_fixture.h"

namespace crumvex::testing {
namespace {

// The start message as logged with the interval box's default text of 1000, including the trailing
// value the toolkit records for the box.
const std::string startMessage =
    "messageBox 温馨提示：|程序已开启自动1000毫秒/次清理功能。\r\n是否最小化后台运行？|65";

class ServiceControl : public MainWindowTest {
  protected:
    // Every test starts from a freshly loaded window; tests that loop call load() again so each
    // case starts clean.
    void SetUp() override { load(); }

    // Stop and Exit both set the period to 0, so any positive period means the service is running.
    bool running() { return toolkit.period(ids::cleanTimer) > 0; }
    bool startEnabled() { return !toolkit.disabled(ids::startButton); }
    bool stopEnabled() { return !toolkit.disabled(ids::stopButton); }
};

TEST_F(ServiceControl, IsStoppedWhenTheWindowFirstShows) {
    EXPECT_FALSE(running());
    EXPECT_TRUE(startEnabled());
    EXPECT_FALSE(stopEnabled());
}

// With no answers queued, the message box gets an answer that hides the window. The stop button is
// enabled before start is disabled, which leaves the focus somewhere to go.
TEST_F(ServiceControl, StartSetsTheTimerThenTheButtonsThenOffersToHide) {
    toolkit.click(ids::startButton);
    const std::vector<std::string> expected = {
        "setPeriod cleanTimer 1000", "setDisabled stopButton false", "setDisabled startButton true",
        startMessage, "setVisible mainWindow false"};
    EXPECT_EQ(toolkit.log, expected);
    EXPECT_TRUE(running());
    EXPECT_FALSE(startEnabled());
    EXPECT_TRUE(stopEnabled());
    EXPECT_FALSE(toolkit.windowVisible(ids::mainWindow));
}

TEST_F(ServiceControl, AnythingButOkKeepsTheWindowShownAndTheServiceRunning) {
    // Cancel and No both leave the window shown while the timer keeps the 250 typed into the box.
    for (const int answer : {MessageBoxResult::cancel, MessageBoxResult::no}) {
        load();
        toolkit.setText(ids::intervalBox, "250");
        toolkit.messageBoxAnswers = {answer};
        toolkit.click(ids::startButton);
        EXPECT_TRUE(toolkit.windowVisible(ids::mainWindow));
        EXPECT_EQ(toolkit.period(ids::cleanTimer), 250);
        EXPECT_TRUE(toolkit.logged("setVisible").empty());
    }
}

TEST_F(ServiceControl, TheStartMessageQuotesTheBoxTextUnchanged) {
    // The box holds "0042": the timer gets 42, but the message repeats the text as typed.
    toolkit.setText(ids::intervalBox, "0042");
    toolkit.click(ids::startButton);
    EXPECT_EQ(toolkit.period(ids::cleanTimer), 42);
    EXPECT_EQ(
        toolkit.logged("messageBox").at(0),
        "messageBox 温馨提示：|程序已开启自动0042毫秒/次清理功能。\r\n是否最小化后台运行？|65");
}

TEST_F(ServiceControl, AnIntervalThatIsNoPositiveWholeNumberChangesNothing) {
    // The cases are an empty box, zero, a negative number, the most negative 32-bit value and a
    // lone minus sign.
    for (const char* interval : {"", "0", "-5", "-2147483648", "-"}) {
        SCOPED_TRACE(interval);
        load();
        toolkit.setText(ids::intervalBox, interval);
        // The log is cleared after load so that only the click's entries are counted.
        toolkit.log.clear();
        toolkit.click(ids::startButton);
        // Exactly two entries: the warning box, then the focus back on the interval box. No timer
        // or button call is made.
        ASSERT_EQ(toolkit.log.size(), 2u);
        EXPECT_EQ(toolkit.log[0],
                  "messageBox 温馨提示：|自动清理的时间间隔必须是大于0的整数（毫秒）。\r\n"
                  "请重新输入。|48");
        EXPECT_EQ(toolkit.log[1], "focus intervalBox") << "ready to be typed over";
        EXPECT_FALSE(running());
        EXPECT_TRUE(startEnabled());
        EXPECT_FALSE(stopEnabled());
        EXPECT_TRUE(toolkit.windowVisible(ids::mainWindow));
    }
}

// stopWork ends a cleaning cycle that may be in progress. Start is enabled before Stop is
// disabled.
TEST_F(ServiceControl, StopSetsTheTimerAndTheRunningCycleThenTheButtonsAndSaysNothing) {
    toolkit.click(ids::startButton);
    toolkit.log.clear();
    toolkit.click(ids::stopButton);
    EXPECT_EQ(toolkit.log, (std::vector<std::string>{"setPeriod cleanTimer 0", "stopWork",
                                                     "setDisabled startButton false",
                                                     "setDisabled stopButton true"}));
    EXPECT_FALSE(running());
}

TEST_F(ServiceControl, AButtonThatDisablesItselfUnderTheFocusHandsItToItsCounterpart) {
    struct Case {
        const char* what;
        ControlId focusedBefore;
        ControlId pressed;
        ControlId focusedAfter;
    };
    const Case cases[] = {
        {"start pressed from the keyboard", ids::startButton, ids::startButton, ids::stopButton},
        {"stop pressed from the keyboard", ids::stopButton, ids::stopButton, ids::startButton},
        {"start pressed with the focus elsewhere", ids::intervalBox, ids::startButton,
         ids::intervalBox},
        {"stop pressed with the focus elsewhere", ids::cookiesPathBox, ids::stopButton,
         ids::cookiesPathBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put the service in the state where the pressed button is enabled, since a disabled
        // button ignores clicks.
        if (c.pressed == ids::stopButton && !running()) {
            toolkit.click(ids::startButton);
        } else if (c.pressed == ids::startButton && running()) {
            toolkit.click(ids::stopButton);
        }
        toolkit.focused = c.focusedBefore;
        toolkit.log.clear();
        toolkit.click(c.pressed);
        // Only the roles are compared.
        EXPECT_EQ(toolkit.focused.role, c.focusedAfter.role);
        // The counterpart is enabled before it takes the focus.
        const auto enabled =
            std::find(toolkit.log.begin(), toolkit.log.end(),
                      "setDisabled " + std::string(c.focusedAfter.role) + " false");
        const auto focused = std::find(toolkit.log.begin(), toolkit.log.end(),
                                       "focus " + std::string(c.focusedAfter.role));
        // When the focus was elsewhere, no focus entry is logged and the order check is skipped.
        // When it is logged, a missing enable entry leaves enabled at the end and fails the check.
        if (focused != toolkit.log.end()) {
            EXPECT_LT(enabled, focused);
        }
    }
}

// Text typed while running does not change the period; the next Start reads the box as it is then.
TEST_F(ServiceControl, StartAfterStopTakesTheIntervalBoxAsItIsThen) {
    toolkit.click(ids::startButton);
    toolkit.setText(ids::intervalBox, "3000");
    EXPECT_EQ(toolkit.period(ids::cleanTimer), 1000) << "no effect while running";
    toolkit.click(ids::stopButton);
    toolkit.click(ids::startButton);
    EXPECT_EQ(toolkit.period(ids::cleanTimer), 3000);
}

TEST_F(ServiceControl, DisabledButtonsIgnoreClicks) {
    // Stop is disabled right after loading, so this click logs nothing; so does a second Start
    // while running.
    toolkit.click(ids::stopButton);
    EXPECT_TRUE(toolkit.log.empty());
    toolkit.click(ids::startButton);
    toolkit.log.clear();
    toolkit.click(ids::startButton);
    EXPECT_TRUE(toolkit.log.empty());
}

// The destroy request is logged inside the click handler, but the window stays open until the
// toolkit processes destroy requests.
TEST_F(ServiceControl, ExitStopsTheTimerAndTheRunningCycleThenDestroysTheWindowAfterTheHandler) {
    toolkit.click(ids::startButton);
    toolkit.log.clear();
    toolkit.click(ids::exitButton);
    EXPECT_EQ(toolkit.log, (std::vector<std::string>{"setPeriod cleanTimer 0", "stopWork",
                                                     "destroyWindow mainWindow"}));
    EXPECT_TRUE(toolkit.windowOpen(ids::mainWindow)) << "destroyed on the next turn of the loop";
    toolkit.processDestroyRequests();
    EXPECT_FALSE(toolkit.windowOpen(ids::mainWindow));
}

// The largest 32-bit value is accepted; zero, empty text and negative numbers give no value.
TEST(IntervalMilliseconds, TakesWholeNumbersAboveZeroOnly) {
    EXPECT_EQ(intervalMilliseconds("1000"), 1000);
    EXPECT_EQ(intervalMilliseconds("1"), 1);
    EXPECT_EQ(intervalMilliseconds("2147483647"), 2147483647);
    EXPECT_EQ(intervalMilliseconds("0"), std::nullopt);
    EXPECT_EQ(intervalMilliseconds(""), std::nullopt);
    EXPECT_EQ(intervalMilliseconds("-1"), std::nullopt);
}

}  // namespace
}  // namespace crumvex::testing

#pragma once
// The thread beside the windows that runs the program's long work, the cleaning, one piece at a
// time and in an apartment of its own, so that the windows go on answering while it runs.

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "toolkit/text.h"

namespace crumvex::win32 {

class Worker {
  public:
    // `failureNotice` is posted to `notified` when a piece of work fails; takeFailure gives
    // what failed.
    Worker(HWND notified, UINT failureNotice)
        : notified_(notified), failureNotice_(failureNotice) {}
    // Asks the running work to stop, waits for it and ends the thread; a thread whose work
    // failed is left to the end of the process.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Hands the work over and returns at once; false, with nothing handed over, while earlier
    // work still runs. The work gets a stop token of its own, and lets no exception out.
    bool start(std::function<void(std::stop_token)> work);
    // Asks the running work, if any, to stop at its next step.
    void requestStop();
    // Returns once no work runs.
    void waitUntilIdle();
    bool onWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

    // On the worker: keeps what failed for the window's thread, tells it, and waits there for
    // the process to end. Its work counts as done, and no more work is taken.
    [[noreturn]] void fail(const UnicodeText& whatFailed);
    std::optional<UnicodeText> takeFailure();

  private:
    void run();

    const HWND notified_;
    const UINT failureNotice_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::function<void(std::stop_token)> handedOver_;
    std::stop_source stop_;
    bool busy_ = false;  // from the handing over until the work is done
    bool ending_ = false;
    bool failed_ = false;  // its thread waits for the end of the process
    std::optional<UnicodeText> failure_;
    std::thread thread_;  // started with the first work
};

}  // namespace crumvex::win32

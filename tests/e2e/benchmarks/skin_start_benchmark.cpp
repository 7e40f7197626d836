// What the skin costs at start-up: from process creation to the main window shown, with the
// skin and without it (a skin file the kit refuses leaves the standard look).

#include <gtest/gtest.h>

#include <sstream>

#include "measurements.h"
#include "program.h"
#include "suite.h"

namespace crumvex::e2e {
namespace {

double startUpMilliseconds(bool skinned) {
    StartOptions options;
    options.runDirectory = freshTestFolder("program");
    if (!skinned) {
        writeFileBytes(options.runDirectory + "\\TalvoSkin", "no skin");
    }
    const RunningProgram program(options);
    return untilShown(program, programWindowClass);
}

TEST(SkinStartUp, ShownWithAndWithoutTheSkin) {
    std::vector<double> skinned;
    std::vector<double> plain;
    for (int round = 0; round < 15; ++round) {
        // Alternating, so both see the same machine.
        plain.push_back(startUpMilliseconds(false));
        skinned.push_back(startUpMilliseconds(true));
        ASSERT_GT(plain.back(), 0);
        ASSERT_GT(skinned.back(), 0);
    }
    std::ostringstream line;
    line << "start-up to the main window: skinned " << median(skinned) << " ms, standard look "
         << median(plain) << " ms, ratio " << median(skinned) / median(plain) << " (medians of 15)";
    recordResult(line.str());
}

}  // namespace
}  // namespace crumvex::e2e

/*
 * Checks a captured bitmap against its committed PNG for gtest, or rewrites the PNG in update
 * mode. ConfiguredFolders builds the folders from build-time paths and the environment.
 * MatchesExpected reads the expected picture and asks Compare for a verdict. On any failure,
 * KeepEvidence writes the capture and any diff picture to the output folder, and their paths are
 * listed in the failure message.
 */
#include "expected_screens.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/png_file.h"

namespace tovel::screens {
namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    // Only the exact text 1 counts; 0, true or an empty value leave the mode off.
    return value != nullptr && std::string(value) == "1";
}

::testing::AssertionResult Update(const std::filesystem::path& file, const platform::Bitmap& actual) {
    // A folder that cannot be made shows up as the write failure below, so its own error is
    // dropped.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::string error;
    if (!platform::WritePngFile(file.string(), actual, &error)) {
        return ::testing::AssertionFailure() << "cannot write " << file << ": " << error;
    }
    std::printf("wrote %s\n", file.string().c_str());
    return ::testing::AssertionSuccess();
}

// Writes the evidence of a mismatch; answers where it went.
std::string KeepEvidence(const std::string& name, const platform::Bitmap& actual, const Comparison& comparison,
                         const std::filesystem::path& output) {
    std::error_code ignored;
    std::filesystem::create_directories(output, ignored);
    std::string where;
    // Each file adds one line to the answer, either its path or why it could not be written, so a
    // failed write still leaves a complete failure message.
    const auto keep = [&](const std::filesystem::path& file, const platform::Bitmap& picture) {
        std::string error;
        where += platform::WritePngFile(file.string(), picture, &error) ? "\n  " + file.string()
                                                                       : "\n  (cannot write " + file.string() + ": " + error + ")";
    };
    keep(output / (name + ".actual.png"), actual);
    // Compare fills the picture only when the sizes match, and the missing-picture path passes an
    // empty Comparison, so there only the capture is written.
    if (!comparison.picture.Empty()) keep(output / (name + ".diff.png"), comparison.picture);
    return where;
}

}  // namespace

ScreenFolders ConfiguredFolders() {
    ScreenFolders folders{TOVEL_SCREENS_EXPECTED, TOVEL_SCREENS_OUTPUT, Set("TOVEL_UPDATE_SCREENS")};
    // An empty variable is treated as unset and keeps the configured output folder.
    if (const char* output = std::getenv("TOVEL_SCREENS_OUTPUT"); output != nullptr && *output != '\0') {
        folders.output = output;
    }
    return folders;
}

::testing::AssertionResult MatchesExpected(const std::string& name, const platform::Bitmap& actual,
                                           const ScreenFolders& folders, const Tolerance& tolerance) {
    const std::filesystem::path file = folders.expected / (name + ".png");
    // Update mode never reads the old picture, so it also creates one that is missing.
    if (folders.update) return Update(file, actual);

    platform::Bitmap expected;
    std::string error;
    if (!platform::ReadPngFile(file.string(), expected, &error)) {
        return ::testing::AssertionFailure()
               << "no expected picture " << file << " (" << error << "); this run's capture:"
               << KeepEvidence(name, actual, Comparison{}, folders.output)
               << "\nre-make the expected pictures with TOVEL_UPDATE_SCREENS=1";
    }
    const Comparison comparison = Compare(expected, actual, tolerance);
    if (comparison.Within(tolerance)) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << name << " differs from " << file << ": ";
    if (!comparison.sizesMatch) {
        failure << "captured " << actual.width << " x " << actual.height << ", expected " << expected.width << " x "
                << expected.height;
    } else {
        // Truncated for the message only. With fraction 0.0002 and 74 456 pixels, Within allows up
        // to 14.89, so 14 differing pixels pass, 15 fail, and the message reports 14.
        const auto allowed = static_cast<std::int64_t>(tolerance.fraction * static_cast<double>(comparison.total));
        failure << comparison.differing << " of " << comparison.total << " pixels off by more than "
                << tolerance.channel << " in a channel (at most " << allowed << " may be; the largest difference is "
                << comparison.largestChannelDelta << ")";
    }
    return failure << "; kept:" << KeepEvidence(name, actual, comparison, folders.output);
}

}  // namespace tovel::screens

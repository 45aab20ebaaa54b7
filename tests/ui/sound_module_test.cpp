#include "ui/sound_module_loader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tovel::ui {
namespace {

// The window finds the module beside itself or in the installed library
// folder; a folder without it, or with something else under its name, is
// passed over for the next.
TEST(SoundModule, LoadsFromTheFirstFolderThatHoldsItAndMakesAPlayer) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const std::string impostor = elsewhere.filePath(TOVEL_SOUND_MODULE_FILE).toStdString();
    QFile junk(QString::fromStdString(impostor));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();

    const auto player = LoadSoundModule({"/nonexistent/" TOVEL_SOUND_MODULE_FILE, impostor,
                                         TOVEL_SOUND_MODULE_DIR "/" TOVEL_SOUND_MODULE_FILE});
    ASSERT_NE(player, nullptr);
    // No audio device here: a file that is missing beeps, one that is
    // present is handed to Qt Multimedia; neither may throw or crash.
    player->Play("/nonexistent/sound.wav");

    EXPECT_EQ(LoadSoundModule({"/nonexistent/" TOVEL_SOUND_MODULE_FILE, impostor}), nullptr);
}

TEST(SoundModule, CandidatesAreBesideTheProgramThenItsInstalledLibraryFolder) {
    const auto candidates = SoundModuleCandidates("/opt/x/bin");
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], "/opt/x/bin/" TOVEL_SOUND_MODULE_FILE);
    EXPECT_EQ(candidates[1].rfind("/opt/x/bin/../lib", 0), 0u) << candidates[1];
    EXPECT_NE(candidates[1].find("/canasta-tovel/" TOVEL_SOUND_MODULE_FILE), std::string::npos) << candidates[1];
}

}  // namespace
}  // namespace tovel::ui

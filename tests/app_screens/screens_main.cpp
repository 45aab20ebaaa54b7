// The screenshot checks run on a private X session: Xvfb and openbox,
// started before the application object so that Qt's xcb platform connects
// to it, and stopped after the application object is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "../platform/x11_session.h"

namespace {

// The whole run ends here at the latest, also when a window never settles;
// the session stops by itself once this process has gone.
constexpr unsigned kRunLimitSeconds = 180;

// The same pixels on every machine: no desktop theme, scaling or font
// setting of the user's own session may reach the application.
void NeutralEnvironment(const std::string& display) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    for (const char* name : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                             "GTK_THEME"}) {
        unsetenv(name);
    }
    // Nor the user's session bus; and without one, libdbus would try to
    // launch one (and leaks a buffer when that fails).
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    alarm(kRunLimitSeconds);
    tovel::platform::testing::X11Session session;
    if (!session.Started()) {
        std::fprintf(stderr, "cannot start the X session (Xvfb, openbox):\n%s", session.Error().c_str());
        return 1;
    }
    NeutralEnvironment(session.DisplayName());
    int code = 0;
    {
        QApplication app(argc, argv);
        // What Qt picks on a bare X session; named, so that an installed
        // platform theme plugin cannot pick another.
        QApplication::setStyle(QStringLiteral("Fusion"));
        code = RUN_ALL_TESTS();
    }
    return code;
}

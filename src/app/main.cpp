// canasta-tovel: the assistant's window on the X11 desktop.
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

#include "app/base_template_dlg.h"
#include "app/command_line.h"
#include "app/long_run_heap.h"
#include "ui_rules/main_dialog_layout.h"
#include "app/qt_timer_host.h"
#include "app/single_instance.h"
#include "ui_rules/user_guide_path.h"
#include "ui_rules/view_trace.h"
#include "engine/engine_clock.h"
#include "platform/open_desktop.h"
#include "settings/program_paths.h"
#include "ui_rules/bug_report.h"
#include "ui/desktop_page_opener.h"
#include "ui/sound_player.h"

namespace {
// How long a second copy waits for the first to answer.
constexpr int kAskRunningMs = 3000;
}  // namespace

int main(int argc, char** argv) {
    using namespace tovel;
    app::TuneHeapForLongRuns();
    // Before Qt: without a display it would end the program before a word.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine commandLine = app::ParseCommandLine(arguments);
    if (commandLine.outcome != app::CommandLine::Outcome::Run) {
        const bool help = commandLine.outcome == app::CommandLine::Outcome::Help;
        (help ? std::cout : std::cerr) << commandLine.text.toStdString();
        return help ? 0 : 2;
    }

    // The assistant reads and clicks X11 windows, its own among them: it is
    // an X11 client too, under Xwayland on a Wayland desktop. Without any X
    // display Qt would end the program with a message about its plugins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::cerr << "canasta-tovel: no X display to play on (DISPLAY is not set).\n";
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("canasta-tovel"));
    // Hiding to the tray leaves no window visible; only closing the dialog
    // ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // Two assistants on one desktop would both play the same table.
    // The session's own folder when there is one; the per-user cache
    // otherwise (Qt would warn about a runtime folder it makes up in /tmp).
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    app::SingleInstance instance(
        runtime.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) : runtime,
        app::DesktopKey(QString::fromLocal8Bit(qgetenv("DISPLAY"))));
    app::CBaseTemplateDlg* shown = nullptr;
    if (!instance.Claim([&shown] {
            if (shown) shown->BringToFront();
        })) {
        const bool answered = instance.AskRunningToShow(kAskRunningMs);
        std::cerr << (answered ? "canasta-tovel is already running on this desktop; its window was brought to the front.\n"
                               : "canasta-tovel is already running on this desktop; it did not answer.\n");
        return 0;
    }

    auto desktop = platform::OpenDesktop();
    if (!desktop) {
        QMessageBox::critical(nullptr, QStringLiteral("Canasta Tovel"),
                              QStringLiteral("Cannot open the X display the game runs on."));
        return 1;
    }
    app::QtTimerHost timers;
    app::QtEventPump pump;
    engine::SystemEngineClock clock;
    const auto sound = ui::MakeSoundPlayer();
    ui::DesktopPageOpener pages;
    ui::PageTargets targets;
    targets.userGuide = ui::UserGuidePath(settings::ProgramFolder(), TOVEL_SOURCE_DOCS);
    const auto env = [](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str()); value && *value) return std::string(value);
        return std::nullopt;
    };
    ui::StreamViewTrace trace(std::cout);
    app::CBaseTemplateDlg dialog({*desktop, timers, pump, clock, *sound, pages, targets, settings::SettingsFilePath(),
                                  ui::ReportsRoot(env), static_cast<std::uint32_t>(std::time(nullptr)),
                                  commandLine.options.trace ? &trace : nullptr});
    timers.SetSink(&dialog.Assistant().Controller());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpiSum = screen ? static_cast<int>(screen->logicalDotsPerInchX() + screen->logicalDotsPerInchY())
                              : ui::layout::kStandardDpiSum;
    dialog.Initialise(dpiSum);
    if (screen) {
        const QRect free = screen->availableGeometry();
        const Point at = ui::StartPosition({free.left(), free.top(), free.right(), free.bottom()},
                                                    {dialog.width(), dialog.height()});
        dialog.move(at.x, at.y);
    }
    QObject::connect(&dialog, &QDialog::finished, &app, [] { QCoreApplication::exit(0); });
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    shown = &dialog;
    const int code = QApplication::exec();
    shown = nullptr;
    timers.SetSink(nullptr);
    return code;
}

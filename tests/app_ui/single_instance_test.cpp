#include "app/single_instance.h"

#include <sys/socket.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <string>

#include "app/local_socket.h"

namespace tovel::app {
namespace {

// Runs the event loop (where the first copy answers) until `done` is ready.
template <typename T>
T Await(std::future<T>& done) {
    QElapsedTimer clock;
    clock.start();
    while (done.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready && clock.elapsed() < 10000) {
        QCoreApplication::processEvents();
    }
    return done.get();
}

TEST(SingleInstance, ALaterCopyFindsTheFirstAndBringsItsWindowForward) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    int shown = 0;
    SingleInstance first(folder.path(), DesktopKey(":7"));
    ASSERT_TRUE(first.Claim([&] { ++shown; }));

    SingleInstance second(folder.path(), DesktopKey(":7"));
    EXPECT_FALSE(second.Claim([] { ADD_FAILURE() << "the second copy must not listen"; }));
    // The asking copy blocks; it runs on a thread of its own here so that the
    // first copy's event loop can answer.
    auto asked = std::async(std::launch::async, [&] { return second.AskRunningToShow(3000); });
    EXPECT_TRUE(Await(asked));
    EXPECT_EQ(shown, 1);

    // Another desktop has its own.
    SingleInstance elsewhere(folder.path(), DesktopKey(":8"));
    EXPECT_TRUE(elsewhere.Claim([] {}));
}

TEST(SingleInstance, TheLockGoesWithTheFirstCopyAndALeftoverSocketDoesNotBlock) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        SingleInstance first(folder.path(), DesktopKey(":7"));
        ASSERT_TRUE(first.Claim([] {}));
    }
    // A copy that died may leave its socket file behind.
    QFile leftover(QDir(folder.path()).filePath(QStringLiteral("canasta-tovel-_7.socket")));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    int shown = 0;
    SingleInstance next(folder.path(), DesktopKey(":7"));
    ASSERT_TRUE(next.Claim([&] { ++shown; }));
    SingleInstance later(folder.path(), DesktopKey(":7"));
    auto asked = std::async(std::launch::async, [&] { return later.AskRunningToShow(3000); });
    EXPECT_TRUE(Await(asked));
    EXPECT_EQ(shown, 1);
}

// Anything else on the socket (a caller that never speaks, one that speaks
// nonsense, one that never ends its line) is answered or dropped without
// showing the window, and a real request after them still gets through.
TEST(SingleInstance, StrangeCallersNeitherShowTheWindowNorBlockTheNextRequest) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    int shown = 0;
    SingleInstance first(folder.path(), DesktopKey(":7"));
    ASSERT_TRUE(first.Claim([&] { ++shown; }));
    const std::string socketPath = QDir(folder.path()).filePath(QStringLiteral("canasta-tovel-_7.socket")).toStdString();

    const settings::UniqueFd silent = ConnectLocal(socketPath);
    ASSERT_TRUE(silent);
    const settings::UniqueFd overlong = ConnectLocal(socketPath);
    ASSERT_TRUE(overlong);
    const std::string endless(200, 'x');
    ASSERT_EQ(::send(overlong.Get(), endless.data(), endless.size(), MSG_NOSIGNAL), 200);
    auto nonsense = std::async(std::launch::async, [&] {
        const settings::UniqueFd caller = ConnectLocal(socketPath);
        return ExchangeLine(caller, "open /etc/passwd\n", std::chrono::seconds(3));
    });
    EXPECT_EQ(Await(nonsense), "?\n");
    auto dropped = std::async(std::launch::async, [&] {
        return ExchangeLine(overlong, "", std::chrono::seconds(3));
    });
    EXPECT_EQ(Await(dropped), "") << "an overlong line is hung up on, not answered";

    SingleInstance later(folder.path(), DesktopKey(":7"));
    auto asked = std::async(std::launch::async, [&] { return later.AskRunningToShow(3000); });
    EXPECT_TRUE(Await(asked));
    EXPECT_EQ(shown, 1);
}

TEST(SingleInstance, NobodyToAskIsSaidSoWithinTheTimeLimit) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SingleInstance lone(folder.path(), DesktopKey(":9"));
    EXPECT_FALSE(lone.AskRunningToShow(300));
}

TEST(SingleInstance, DesktopKeyIsAPlainFileNamePart) {
    EXPECT_EQ(DesktopKey(":0"), "_0");
    EXPECT_EQ(DesktopKey("localhost:10.0"), "localhost_10_0");
    EXPECT_EQ(DesktopKey("../../x"), "______x");
    EXPECT_EQ(DesktopKey(""), "default");
}

}  // namespace
}  // namespace tovel::app

#include <gtest/gtest.h>

#include <QUrl>

#include "ui_rules/program_options_model.h"

namespace tovel::ui {
namespace {

// The options accept a game address by a rule of their own; the Qt window
// opens it through QUrl's strict parser, which must read it the same way.
TEST(GameAddress, EveryAcceptedAddressIsAStrictHttpUrlWithAHost) {
    for (const char* address : {"http://127.0.0.1:8824/games/canasta", "https://games.example.net/games/canasta?room=2#top",
                                "HTTPS://Games.Example.NET", "  http://games.example.net/  ", "http://[::1]:8824/games/canasta",
                                "http://me@games.example.net/", "http://games.example.net/a%20b"}) {
        ASSERT_TRUE(GameAddressProblem(address).empty()) << address;
        const QUrl url(QString::fromStdString(TrimmedAddress(address)), QUrl::StrictMode);
        EXPECT_TRUE(url.isValid()) << address;
        EXPECT_TRUE(url.scheme() == "http" || url.scheme() == "https") << address;
        EXPECT_FALSE(url.host().isEmpty()) << address;
    }
}

}  // namespace
}  // namespace tovel::ui

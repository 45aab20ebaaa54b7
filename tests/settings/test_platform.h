#pragma once

// What differs between the platforms in the tests' fixtures.
namespace tovel::settings::test {

#ifdef _WIN32
// This test program's file name.
inline constexpr char kTestProgramName[] = "settings_tests.exe";
// The environment variable that names the user's settings home.
inline constexpr char kSettingsHomeVariable[] = "APPDATA";
// An absolute folder that need not exist.
inline constexpr char kSomeHome[] = "C:\\Users\\u\\AppData\\Roaming";
#else
inline constexpr char kTestProgramName[] = "settings_tests";
inline constexpr char kSettingsHomeVariable[] = "XDG_CONFIG_HOME";
inline constexpr char kSomeHome[] = "/xdg";
#endif

}  // namespace tovel::settings::test

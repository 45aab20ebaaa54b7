// The settings store's INI reader and writer on arbitrary bytes: nothing it
// reads may crash it, a file read and written back is unchanged, and a key
// that was set reads back while every other key keeps its value.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "settings/ini_document.h"
#include "settings/ini_text.h"

namespace {

using tovel::settings::ini::IniDocument;

struct Name {
    std::string_view section;
    std::string_view key;
};

// The keys the program reads, and a few near misses.
constexpr std::array<Name, 14> kNames{{{"SPEED", "PlaySpeed:"},
                                       {"GENERAL", "AlwaysHint:"},
                                       {"GENERAL", "MinimizeToTray:"},
                                       {"GENERAL", "AlwaysOnTop:"},
                                       {"AUTO-PLAY", "AlwaysPlayAgain:"},
                                       {"AUTO-PLAY", "PlayTime:"},
                                       {"SOUND", "PlaySoundOnStart:"},
                                       {"SOUND", "SoundFile:"},
                                       {"GAME", "naturalcanasta"},
                                       {"GAME", "meldimmediately"},
                                       {"speed", "playspeed:"},
                                       {"SPEED", "PlaySpeed"},
                                       {"A", "k"},
                                       {"a", "K"}}};

void Check(bool condition) {
    if (!condition) std::abort();
}

std::array<std::optional<std::string>, kNames.size()> ReadAll(const IniDocument& document) {
    std::array<std::optional<std::string>, kNames.size()> values;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        values[i] = document.Find(kNames[i].section, kNames[i].key);
        if (values[i]) {
            Check(values[i]->find_first_of("\r\n") == std::string::npos);
            (void)tovel::settings::ini::ParseProfileInt(*values[i], 7);
        }
    }
    return values;
}

// A section or key: mostly one the program uses, sometimes any text.
std::string_view TakeName(FuzzedDataProvider& data, std::string& storage, bool section) {
    if (data.ConsumeBool()) {
        storage = data.ConsumeRandomLengthString(12);
        return storage;
    }
    const Name& name = kNames[data.ConsumeIntegralInRange<std::size_t>(0, kNames.size() - 1)];
    return section ? name.section : name.key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const int edits = data.ConsumeIntegralInRange(0, 3);
    const std::string file = data.ConsumeRandomLengthString(size);

    IniDocument document = IniDocument::Parse(file);
    Check(document.Serialize() == file);
    auto before = ReadAll(document);

    for (int edit = 0; edit < edits; ++edit) {
        std::string sectionStorage;
        std::string keyStorage;
        const std::string_view section = TakeName(data, sectionStorage, true);
        const std::string_view key = TakeName(data, keyStorage, false);
        const std::string value = data.ConsumeRandomLengthString(40);
        const std::string serialized = document.Serialize();
        const bool stored = document.Set(section, key, value);
        if (!stored) {
            Check(document.Serialize() == serialized);
            continue;
        }
        // What is written is what a fresh reading of the file finds.
        document = IniDocument::Parse(document.Serialize());
        Check(document.Find(section, key) == value);
        const auto after = ReadAll(document);
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            const bool same = tovel::settings::ini::NamesEqual(kNames[i].section, section) &&
                              tovel::settings::ini::NamesEqual(kNames[i].key, key);
            Check(same ? after[i] == value : after[i] == before[i]);
        }
        before = after;
    }
    return 0;
}

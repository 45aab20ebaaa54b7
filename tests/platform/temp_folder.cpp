#include "temp_folder.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <system_error>

namespace tovel::platform::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // Seeded from the clock too: on some platforms random_device repeats
    // itself from one process to the next.
    std::seed_seq seed{std::random_device{}(),
                       static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()),
                       static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this))};
    std::mt19937_64 random(seed);
    const fs::path parent = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = parent / ("tovel-png-" + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            path_ = std::move(candidate);
            return;
        }
        // Without an error the name was taken: another is tried.
        if (error) throw std::runtime_error("cannot make " + candidate.string() + ": " + error.message());
    }
    throw std::runtime_error("cannot make a folder in " + parent.string());
}

TempFolder::~TempFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
}

}  // namespace tovel::platform::test

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tovel::engine {

// Action codes 0..15 press the button of that status slot; 16 clicks the
// engine's click point (with Shift when it equals the shift click point).
inline constexpr std::int32_t kClickPointAction = 16;

// The decided move. In practice it holds one code; a fixed capacity keeps a
// decision free of allocation, which matters because it runs on every scan.
class ActionList {
public:
    static constexpr std::size_t kCapacity = 4;

    ActionList() = default;
    explicit ActionList(std::int32_t code) { push_back(code); }

    void push_back(std::int32_t code) {
        if (size_ < kCapacity) codes_[size_++] = code;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::int32_t operator[](std::size_t i) const { return codes_[i]; }
    const std::int32_t* begin() const { return codes_.data(); }
    const std::int32_t* end() const { return codes_.data() + size_; }

    friend bool operator==(const ActionList& a, const ActionList& b) {
        if (a.size_ != b.size_) return false;
        for (std::size_t i = 0; i < a.size_; ++i) {
            if (a.codes_[i] != b.codes_[i]) return false;
        }
        return true;
    }

private:
    std::array<std::int32_t, kCapacity> codes_{};
    std::size_t size_ = 0;
};

}  // namespace tovel::engine

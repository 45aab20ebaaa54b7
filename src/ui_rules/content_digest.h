#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace tovel::ui {

// FNV-1a over bytes in four independent lanes of eight bytes each, so that
// the multiplications overlap: enough to tell one picture or hand from the
// next at a fraction of a paint's cost. Not a checksum against an attacker.
class ContentDigest {
public:
    void Add(std::span<const std::uint8_t> bytes) {
        std::size_t i = 0;
        for (; i + kStride <= bytes.size(); i += kStride) {
            for (std::size_t lane = 0; lane < kLanes; ++lane) {
                std::uint64_t word = 0;
                std::memcpy(&word, bytes.data() + i + sizeof word * lane, sizeof word);
                lanes_[lane] = (lanes_[lane] ^ word) * kPrime;
            }
        }
        for (; i < bytes.size(); ++i) Add(bytes[i]);
    }
    void Add(std::int64_t value) { lanes_[0] = (lanes_[0] ^ static_cast<std::uint64_t>(value)) * kPrime; }
    std::uint64_t Value() const {
        std::uint64_t value = kBasis;
        for (std::uint64_t lane : lanes_) value = (value ^ lane) * kPrime;
        return value;
    }

private:
    static constexpr std::size_t kLanes = 4;
    static constexpr std::size_t kStride = kLanes * sizeof(std::uint64_t);
    static constexpr std::uint64_t kBasis = 0xCBF29CE484222325ull;
    static constexpr std::uint64_t kPrime = 0x100000001B3ull;
    std::array<std::uint64_t, kLanes> lanes_{kBasis, kBasis + 1, kBasis + 2, kBasis + 3};
};

}  // namespace tovel::ui

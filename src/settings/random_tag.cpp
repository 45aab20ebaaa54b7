/*
 * Formats one random_device draw as at least eight zero-padded lowercase hex digits, so 0x1a2b
 * becomes 00001a2b.
 */
#include "settings/random_tag.h"

#include <cstdio>
#include <random>

namespace tovel::settings {

std::string RandomTag() {
    std::random_device random;
    char tag[16];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(random()));
    return tag;
}

}  // namespace tovel::settings

#pragma once

#include <string>

namespace tovel::settings {

// Eight random hexadecimal digits, for names of short-lived files that must
// not collide with another process's (the creator still uses an exclusive
// create and tries another tag when one exists).
std::string RandomTag();

}  // namespace tovel::settings

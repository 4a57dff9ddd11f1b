#pragma once
// The artwork the game is made with and the licences it comes under, one paragraph per use and
// Debian package, written at build time from what the pack builder and the program read.

namespace vantor {

const char* artworkCredits();

} // namespace vantor

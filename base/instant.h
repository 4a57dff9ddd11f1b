#pragma once
// The one switch that makes every pause, card flight and waiting cue take no time: the
// environment variable VANTOR_INSTANT set to anything but "0". Tests and benchmarks run whole
// games in milliseconds with it.

namespace vantor {

bool instantMode();

} // namespace vantor

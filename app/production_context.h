#pragma once
// The program's own application context: the real thing for every piece.

#include "ui/context.h"

#include <memory>

namespace vantor {

// The settings at their defaults (the main window reads the file at its first paint), the home
// folder ($VANTOR_HOME, a portable install or the desktop's data folder) and the folder above
// it, instant mode from VANTOR_INSTANT (read here, once), the system's sound output, the pack
// reader, QDialog::exec() for modal windows, the notice window, the desktop's "open" action,
// HTTP over Qt Network, the system clock (moved to another day by VANTOR_DATE=YYYY-MM-DD, read
// here, once) and std::random_device. Needs a QApplication.
std::unique_ptr<TAppContext> makeProductionContext();

} // namespace vantor

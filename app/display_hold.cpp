/*
 * Decides from the command line and the environment whether Qt will open an X display, and if so
 * waits for an X connection before Qt tries. TDisplayHold's constructor retries every 50 ms until
 * a connection succeeds or the patience runs out, and keeps the first good connection. release,
 * which the destructor also runs, closes it; main calls release once QApplication has its own
 * connection.
 */
#include "app/display_hold.h"

#include <cstdlib>
#include <thread>
#include <xcb/xcb.h>

namespace vantor {
namespace {

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

// The value of "-platform NAME" (or "--platform NAME"), the last one given as Qt reads it.
std::string_view platformArgument(int argc, char** argv) {
    std::string_view chosen;
    // The i + 1 < argc test leaves room for the value, so "-platform" given as the last argument
    // is ignored. The value is skipped so it is never read as a flag.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "-platform" || arg == "--platform") chosen = argv[++i];
    }
    return chosen;
}

} // namespace

bool opensXDisplay(std::string_view platformArgument, std::string_view platformVariable,
                   std::string_view display, std::string_view waylandDisplay) {
    // Without DISPLAY no X connection can be made, whatever the platform.
    if (display.empty()) return false;
    const std::string_view platform =
        !platformArgument.empty() ? platformArgument : platformVariable;
    // A list such as "wayland;xcb" is tried in order: only X first counts.
    if (!platform.empty()) return platform.substr(0, 3) == "xcb";
    // With no platform named, an X display is opened only when no Wayland display is set.
    return waylandDisplay.empty();
}

bool opensXDisplay(int argc, char** argv) {
    return opensXDisplay(platformArgument(argc, argv), variable("QT_QPA_PLATFORM"),
                         variable("DISPLAY"), variable("WAYLAND_DISPLAY"));
}

TDisplayHold::TDisplayHold(int argc, char** argv, std::chrono::milliseconds patience) {
    if (!opensXDisplay(argc, argv)) return;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (true) {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (c && xcb_connection_has_error(c) == 0) {
            connection_ = c;
            return;
        }
        // A failed connection is still freed before the next try.
        if (c) xcb_disconnect(c);
        // The deadline is checked after each attempt, so a patience of zero still makes one try.
        if (std::chrono::steady_clock::now() >= deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TDisplayHold::~TDisplayHold() {
    release();
}

void TDisplayHold::release() {
    if (connection_) xcb_disconnect(connection_);
    // Cleared so that the destructor's call after an explicit release does nothing.
    connection_ = nullptr;
}

} // namespace vantor

// Waiting for the X display before Qt opens it.
#pragma once

#include <chrono>
#include <string_view>

struct xcb_connection_t;

namespace vantor {

// Whether Qt is going to open an X display: the platform named by "-platform" on the command
// line, else by QT_QPA_PLATFORM, else Qt's own choice (Wayland when a Wayland display is
// there, X otherwise); and only with a DISPLAY to open.
bool opensXDisplay(std::string_view platformArgument, std::string_view platformVariable,
                   std::string_view display, std::string_view waylandDisplay);
// The same, read from the command line and the environment.
bool opensXDisplay(int argc, char** argv);

// Qt ends the program at once when its first connection to the X server fails. An X server
// refuses connections for a moment while it resets after its last client has gone, and a
// display started together with the program may come up a little after it. So main() waits
// here until the display takes a connection, and keeps that connection open while Qt opens its
// own: a server with a client does not reset.
class TDisplayHold {
public:
    // Waits at most `patience` for the display; does nothing when Qt will not open one.
    TDisplayHold(int argc, char** argv, std::chrono::milliseconds patience);
    ~TDisplayHold();
    TDisplayHold(const TDisplayHold&) = delete;
    TDisplayHold& operator=(const TDisplayHold&) = delete;

    // A connection to the display is open.
    bool held() const { return connection_ != nullptr; }
    // Closes the held connection (once Qt has its own).
    void release();

private:
    xcb_connection_t* connection_ = nullptr;
};

} // namespace vantor

// The program and a display that is not taking connections yet: main() waits for it instead of
// ending, tried with the real program against a real X server (Xvfb) started after it.
#include "app/display_hold.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vantor {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each case gives the command-line platform, the platform variable, the X display, the Wayland
// display and the expected answer. X is opened only when the chosen platform begins with xcb,
// options after a colon included. When no platform is chosen, X is opened only if an X display is
// set and no Wayland display is.
TEST(DisplayHold, WaitsOnlyWhenQtIsGoingToOpenAnXDisplay) {
    struct Case {
        const char *argument, *variable, *display, *wayland;
        bool opens;
    };
    const Case cases[] = {
        {"", "", ":0", "", true},
        {"", "", "", "", false},                    // no display to open
        {"", "", ":0", "wayland-0", false},         // Qt takes the Wayland display
        {"", "xcb", ":0", "wayland-0", true},       // unless X is asked for
        {"", "offscreen", ":0", "", false},
        {"", "xcb:nograb", ":0", "", true},
        {"", "wayland;xcb", ":0", "", false},       // Wayland is tried first
        {"xcb", "offscreen", ":0", "", true},       // the command line wins
        {"offscreen", "xcb", ":0", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(opensXDisplay(c.argument, c.variable, c.display, c.wayland), c.opens)
            << "'" << c.argument << "' '" << c.variable << "' '" << c.display << "' '"
            << c.wayland << "'";
}

// A display number no server has taken.
int unusedDisplay() {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Candidate numbers run from 300 to 899; a number counts as free when neither the X socket
        // nor the lock file that an X server makes for it exists.
        const int n = 300 + static_cast<int>(random() % 600);
        std::error_code ec;
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n), ec) &&
            !fs::exists("/tmp/.X" + std::to_string(n) + "-lock", ec))
            return n;
    }
    // After 100 taken numbers it gives -1, which the tests' ASSERT_GT rejects.
    return -1;
}

// In the child, "NAME=value" sets a variable and a bare "NAME" unsets it; execvp then searches
// PATH. The parent gets the pid, or -1 when fork fails.
pid_t start(std::vector<std::string> args, const std::vector<std::string>& environment) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const std::string& e : environment) {
            const std::size_t at = e.find('=');
            if (at == std::string::npos)
                ::unsetenv(e.c_str());
            else
                ::setenv(e.substr(0, at).c_str(), e.c_str() + at + 1, 1);
        }
        std::vector<char*> argv;
        // args is taken by value so that data() gives the writable char* that execvp's argv needs.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

void end(pid_t pid) {
    // A pid of zero or less, as from a failed start, is ignored.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    // Polls for up to 100 × 50 ms = 5 s after SIGTERM, then kills and reaps the process with a
    // blocking wait.
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(50ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

bool alive(pid_t pid) {
    // WNOHANG returns 0 while the child still runs; once the child has ended it is reaped here and
    // the result is false.
    return ::waitpid(pid, nullptr, WNOHANG) == 0;
}

// The windows of `pid` that are on the screen of `display`, as the desktop's tools see them.
int visibleWindows(int display, pid_t pid) {
    // xdotool prints one window id per line, so the count of lines is the count of visible
    // windows.
    const std::string command = "DISPLAY=:" + std::to_string(display) +
                                " xdotool search --onlyvisible --pid " + std::to_string(pid) +
                                " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    // If the command cannot be started, the count is zero windows.
    if (!out) return 0;
    int lines = 0;
    std::array<char, 256> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), out)) ++lines;
    ::pclose(out);
    return lines;
}

TEST(DisplayHold, GivesUpAfterItsPatienceWhenNoServerComes) {
    const int display = unusedDisplay();
    ASSERT_GT(display, 0);
    ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    std::array<char*, 3> argv{const_cast<char*>("vantor"), const_cast<char*>("-platform"),
                              const_cast<char*>("xcb")};
    const auto began = std::chrono::steady_clock::now();
    // "-platform xcb" makes the hold want X, the display has no server, and 300 ms is its
    // patience; the hold must give up only after that time has passed.
    TDisplayHold hold(static_cast<int>(argv.size()), argv.data(), 300ms);
    EXPECT_FALSE(hold.held());
    EXPECT_GE(std::chrono::steady_clock::now() - began, 300ms);
}

TEST(DisplayHold, TheProgramStartedBeforeItsDisplayShowsItsWindowWhenTheDisplayComes) {
    const int display = unusedDisplay();
    ASSERT_GT(display, 0);
    const fs::path home = fs::temp_directory_path() / ("vantor-display-" + std::to_string(::getpid()));
    fs::remove_all(home);
    const std::string name = ":" + std::to_string(display);
    // QT_QPA_PLATFORM and WAYLAND_DISPLAY are unset, so by the table above the program will open
    // the X display it was given.
    const pid_t program =
        start({VANTOR_PROGRAM}, {"DISPLAY=" + name, "QT_QPA_PLATFORM", "WAYLAND_DISPLAY",
                                 "VANTOR_HOME=" + (home / "vantor4").string()});
    ASSERT_GT(program, 0);
    // The display comes up after the program has begun asking for it.
    std::this_thread::sleep_for(1500ms);
    // After 1.5 s with no server, the program must still be running.
    EXPECT_TRUE(alive(program)) << "the program ended without its display";
    const pid_t server = start({"Xvfb", name, "-screen", "0", "1280x1024x24"}, {});
    ASSERT_GT(server, 0);
    bool shown = false;
    // Polls every 100 ms for at most about 20 s, stopping early once a window shows or the program
    // has ended.
    for (int i = 0; i < 200 && !shown && alive(program); ++i) {
        std::this_thread::sleep_for(100ms);
        shown = visibleWindows(display, program) > 0;
    }
    EXPECT_TRUE(shown) << "no window came on the display";
    EXPECT_TRUE(alive(program));
    // The program is ended before its server.
    end(program);
    end(server);
    fs::remove_all(home);
}

} // namespace
} // namespace vantor

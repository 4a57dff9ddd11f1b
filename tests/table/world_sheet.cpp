// Not a test: shows the world top ten (both designs), the submission window and the statistics
// window against a running vantor-service and saves what the screen shows, for a person to look
// at. Usage: world_sheet <service root> <folder>; run it on an X display from a folder that
// holds the graphics pack for the purple design.
#include "online/net/qt_http.h"
#include "online/service_client.h"
#include "online/ui/form_server_read.h"
#include "online/ui/form_server_write.h"
#include "online/ui/form_stat.h"
#include "records/club.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <cstdio>
#include <filesystem>

using namespace vantor;
namespace fs = std::filesystem;

namespace {

// Runs the event loop in slices of at most 20 ms until ms milliseconds have passed, so service
// replies and repaints arrive before the screenshot.
void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Grabs the screen area under the window's frame from window 0, the whole screen, so the picture
// includes the frame and anything overlapping it. The fixed position and the 900 ms wait give the
// window time to load and paint. The saved path is printed for the person running the program.
void shoot(QWidget& window, const fs::path& file) {
    window.move(40, 40);
    window.show();
    settle(900);
    const QRect frame = window.frameGeometry();
    QScreen* screen = QApplication::primaryScreen();
    const QPixmap shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    shot.save(QString::fromStdString(file.string()));
    std::printf("%s\n", file.c_str());
    window.hide();
}

} // namespace

int main(int argc, char** argv) {
    // Without both arguments it prints the usage and returns 2 before any Qt object exists.
    if (argc < 3) {
        std::fprintf(stderr, "usage: world_sheet <service root> <folder>\n");
        return 2;
    }
    QApplication app(argc, argv);
    const fs::path out = argv[2];
    fs::create_directories(out);
    TAppContext c;
    c.home = out / "home";
    fs::create_directories(c.home);
    seedClubFiles(c.home);
    c.packPicture = readPackPicture;
    // Every modal window is rejected and notices are dropped, so nothing waits for a click.
    c.runModal = [](QDialog&) { return int(QDialog::Rejected); };
    c.notice = [](const QString&, const QString&, QWidget*) {};
    c.http = online::makeQtHttpTransport();
    c.settings.TopTenNick = "Olga";
    c.settings.TopTenCity = "Tver";
    c.settings.TopTenCountry = "1-012";
    c.settings.TopTenSex = "W";
    c.settings.StatsWindowFlag = false;
    c.account.State = online::TAccountState::Rating;
    c.account.User.Nick = "Erik";
    c.account.User.City = "Oslo";
    online::TServiceClient service(*c.http, online::serviceEndpoints(argv[1]));
    const auto cue = [](std::string_view) {};

    // Each form is built fresh, so it reads the settings changed just before it. Designs 1 to 3
    // use the Windows platform; design 2 then serves the other platforms, and the purple variant
    // covers categories 1 to 7.
    for (const int design : {1, 2, 3}) {
        c.settings.AuxDesignAlt = false;
        c.settings.AuxDesign = design;
        c.worldTopTen.platform = online::TPlatform::Windows;
        TFormServerRead grey(c, service, cue);
        shoot(grey, out / ("world-top-ten-design" + std::to_string(design) + ".png"));
    }
    c.settings.AuxDesign = 2;
    for (const auto platform : {online::TPlatform::Android, online::TPlatform::Account}) {
        c.worldTopTen.platform = platform;
        TFormServerRead grey(c, service, cue);
        // The platform's numeric value names the file.
        shoot(grey, out / ("world-top-ten-platform" + std::to_string(int(platform)) + ".png"));
    }
    for (int category = 1; category <= 7; ++category) {
        c.settings.AuxDesignAlt = true;
        c.worldTopTen.category = category;
        TFormServerRead purple(c, service, cue);
        shoot(purple, out / ("world-top-ten-purple-" + std::to_string(category) + ".png"));
    }
    for (const bool purple : {false, true}) {
        c.settings.AuxDesignAlt = purple;
        // 185 is passed to the submission window. In the grey design Button1Click sends it, and
        // the window is shot again afterwards.
        TFormServerWrite write(c, service, 185, cue);
        shoot(write, out / (std::string("submission-") + (purple ? "purple" : "grey") + ".png"));
        if (!purple) {
            write.Button1Click();
            shoot(write, out / "submission-sent.png");
        }
        // The statistics window is built and shot once per design.
        TFStat stat(c, service);
        shoot(stat, out / (std::string("statistics-") + (purple ? "purple" : "grey") + ".png"));
    }
    return 0;
}

#include "app/production_context.h"

#include "base/instant.h"
#include "base/paths.h"
#include "i18n/words.h"
#include "online/net/qt_http.h"
#include "ui/form_link.h"
#include "ui/pictures.h"
#include "ui/qtext.h"

#include <QDesktopServices>
#include <QDialog>
#include <QUrl>
#include <filesystem>
#include <random>
#include <system_error>

namespace vantor {

std::unique_ptr<TAppContext> makeProductionContext() {
    auto context = std::make_unique<TAppContext>();
    TAppContext& c = *context;
    c.home = homeFolder();
    c.shared = sharedFolder();
    c.instant = instantMode();
    c.sound = makeSystemSoundSink();
    c.packPicture = readPackPicture;
    c.packFileProbe = [&c](const QString& fileName) {
        const std::string name = fileName.toStdString();
        std::error_code ec;
        return std::filesystem::exists(c.home / name, ec) ||
               std::filesystem::exists(c.shared / name, ec);
    };
    c.runModal = [](QDialog& window) { return window.exec(); };
    c.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    c.notice = [&c](const QString& line1, const QString& line2, QWidget* parent) {
        TFormLink form(line1, line2, QString(), parent, qw(words::Attention), qw(words::Ok));
        form.openAction = c.openUrl;
        c.runModal(form);
    };
    c.http = online::makeQtHttpTransport();
    c.clock = [] { return std::chrono::system_clock::now(); };
    c.randomSeed = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    };
    return context;
}

} // namespace vantor

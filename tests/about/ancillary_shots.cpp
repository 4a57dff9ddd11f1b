// Not a test: the about, thanks, other games and convention windows drawn into PNG files, in
// English and Russian, for a person to look at. Usage: ancillary_shots DIR [DATA_FOLDER]
#include "about/form_about.h"
#include "about/form_convention.h"
#include "about/form_other_games.h"
#include "about/form_thanks.h"
#include "i18n/language.h"
#include "tests/test_context.h"
#include "ui/fonts.h"

#include <QApplication>
#include <filesystem>
#include <memory>

using namespace vantor;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    // Exits with 2 when no output folder is given.
    if (argc < 2) return 2;
    QApplication app(argc, argv);
    // The substitute fonts are registered before any window exists, so the windows are drawn with
    // them.
    registerFontSubstitutes();
    const fs::path out = argv[1];
    fs::create_directories(out);
    test::TTestContext context(fs::temp_directory_path() / "vantor-ancillary-shots");
    // An optional data folder replaces the context's folders, so the documents shown can come from
    // a chosen tree.
    if (argc > 2) context.dataFolders = {fs::path(argv[2])};
    // Binds the language to the context's setting, so changing it at the top of each pass switches
    // the texts of the windows built in that pass. It is unbound before the context goes out of
    // scope.
    bindLanguage(&context.settings.Language);
    for (const int language : {0, 1}) {
        context.settings.Language = TLanguage(language);
        const QString code = language == 0 ? QStringLiteral("en") : QStringLiteral("ru");
        std::vector<std::pair<QString, std::unique_ptr<QDialog>>> windows;
        windows.emplace_back("about", std::make_unique<TFormAbout>(context));
        windows.emplace_back("thanks", std::make_unique<TFormThanks>(context));
        windows.emplace_back("other-games", std::make_unique<TFormOtherGames>(context));
        windows.emplace_back("convention", std::make_unique<TFormConvention>(context));
        for (auto& [name, window] : windows) {
            window->show();
            // Lets the shown window lay itself out and paint before it is grabbed.
            QApplication::processEvents();
            const QString file =
                QString::fromStdString((out / "").string()) + name + '-' + code + ".png";
            window->grab().save(file);
            window->hide();
        }
    }
    bindLanguage(nullptr);
    return 0;
}

/*
 * Finds installed help pages and builds the feedback mail address, then hands them to the desktop.
 * documentPage looks through the data folders for help/<language>/<page> and falls back to the
 * English folder. OpenHelp and OpenComment build on it and on feedbackAddress: each plays the
 * "WOpenFo" cue, works out its target and tries the context's openUrl. They show the notice window
 * when the target is missing or cannot be opened.
 */
#include "about/desktop_links.h"

#include "i18n/language.h"
#include "i18n/words.h"
#include "ui/form_aux.h"

#include <QUrl>
#include <algorithm>
#include <array>
#include <system_error>

namespace vantor {
namespace fs = std::filesystem;

namespace {

// The document folders, in word-table order of the languages.
constexpr std::array<const char*, 10> kDocumentLanguages = {"en", "ru", "de", "fr", "es",
                                                            "zh", "it", "cs", "ja", "ko"};

// Returns help/<language>/<page> from the first folder, in list order, that holds it as a regular
// file. An error while checking a folder counts as absence, and an empty path means no folder has
// it.
fs::path pageIn(const std::vector<fs::path>& folders, const char* language, std::string_view page) {
    for (const fs::path& folder : folders) {
        const fs::path file = folder / "help" / language / std::string(page);
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return {};
}

} // namespace

TDocumentPage documentPage(const std::vector<fs::path>& dataFolders, int language,
                           std::string_view page) {
    // An empty page name, or one holding a slash or backslash, is refused with an empty result, so
    // the name can only pick a file directly inside a language folder.
    if (page.empty() || page.find_first_of("/\\") != std::string_view::npos) return {};
    // Index 1, for example, looks for help/ru/<page> first; an index outside the ten table entries
    // goes straight to English.
    if (language >= 0 && language < static_cast<int>(kDocumentLanguages.size())) {
        fs::path own = pageIn(dataFolders, kDocumentLanguages[static_cast<size_t>(language)], page);
        if (!own.empty()) return {own, true};
    }
    // Fallback: the English page, marked untranslated. An empty path here means no folder has the
    // page in English either.
    return {pageIn(dataFolders, kDocumentLanguages[0], page), false};
}

QString feedbackAddress(const std::string& serviceUrl) {
    // StrictMode makes a malformed address invalid rather than patched up. An invalid address, or
    // one without a host, yields an empty string, which OpenComment reports as no connection.
    const QUrl url(QString::fromStdString(serviceUrl), QUrl::StrictMode);
    const QString host = url.host();
    if (!url.isValid() || host.isEmpty()) return QString();
    // A host given by its number is written in brackets after the @ of a mail address.
    const bool byNumber = host.contains(QLatin1Char(':')) ||
                          std::all_of(host.begin(), host.end(),
                                      [](QChar c) { return c.isDigit() || c == QLatin1Char('.'); });
    return QStringLiteral("mailto:feedback@") +
           (byNumber ? QLatin1Char('[') + host + QLatin1Char(']') : host);
}

void OpenHelp(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
              const std::function<void(const QString& message)>& inform, QWidget* parent) {
    if (playCue) playCue("WOpenFo");
    const TDocumentPage page = documentPage(
        context.dataFolders, static_cast<int>(context.settings.Language), "index.html");
    if (page.path.empty()) {
        showNotice(context, wordText(words::CantFind) + QStringLiteral("help/index.html"),
                   QString(), parent);
        return;
    }
    if (!page.translated && inform) inform(wordText(words::HelpNotInLanguage));
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(page.path.string()));
    // A context without openUrl, or an open that fails, falls back to the notice with the page's
    // file URL as its second line.
    if (!context.openUrl || !context.openUrl(url))
        showNotice(context, wordText(words::CantFind), url.toString(), parent);
}

void OpenComment(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
                 QWidget* parent) {
    if (playCue) playCue("WOpenFo");
    // When no mail program takes the address, the notice shows it without its first seven
    // characters, "mailto:", leaving feedback@HOST.
    const QString address = feedbackAddress(context.settings.AccountServiceUrl);
    if (address.isEmpty()) {
        showNotice(context, wordText(words::CouldNotConnect), QString(), parent);
        return;
    }
    // Without a mail program the player still learns where to write.
    if (!context.openUrl || !context.openUrl(QUrl(address)))
        showNotice(context, wordText(words::Comment), address.mid(7), parent);
}

} // namespace vantor

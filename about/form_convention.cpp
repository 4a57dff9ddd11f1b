/*
 * Shows convention.html in a read-only browser pane, found through documentPage in the player's
 * language with the English page as fallback. ShowConvention looks the page up first and shows the
 * notice instead of the window when no data folder has it. The constructor looks it up again and
 * leaves the pane blank if the page is gone by then. The Ok button, added last, fixes the window
 * size.
 */
#include "about/form_convention.h"

#include "about/desktop_links.h"
#include "about/ok_button.h"
#include "i18n/words.h"

#include <QUrl>

namespace vantor {

namespace {
constexpr int kWidth = 600;
constexpr const char* kPage = "convention.html";
} // namespace

TFormConvention::TFormConvention(TAppContext& context, QWidget* parent)
    : TAuxWindow(context, QStringLiteral("Conv"), words::Convention, parent) {
    setWindowTitle(wordText(words::Convention));
    layoutHeader(kWidth);
    const int top = contentTop();
    MemoText = new QTextBrowser(this);
    MemoText->setGeometry(20, top, kWidth - 40, 380);
    // Links leave for the browser; the document itself never fetches anything.
    MemoText->setOpenExternalLinks(true);
    const TDocumentPage page =
        documentPage(Context.dataFolders, static_cast<int>(Settings.Language), kPage);
    if (!page.path.empty())
        MemoText->setSource(QUrl::fromLocalFile(QString::fromStdString(page.path.string())));
    // The button row sits 12 pixels below the 380-pixel pane.
    Button1 = addOkButton(*this, kWidth, top + 392);
}

void ShowConvention(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
                    QWidget* parent) {
    if (playCue) playCue("WOpenFo");
    if (documentPage(context.dataFolders, static_cast<int>(context.settings.Language), kPage)
            .path.empty()) {
        showNotice(context, wordText(words::CantFind) + QString::fromLatin1(kPage), QString(),
                   parent);
        return;
    }
    TFormConvention form(context, parent);
    runModal(context, form);
}

} // namespace vantor

#pragma once
// What the pop-up menu opens on the desktop rather than in a window of its own: the help
// document in the system browser and the makers' feedback address in the mail program.

#include "ui/context.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace vantor {

// A page of the installed documents ("index.html", "convention.html") in the player's
// language: the page of the first data folder that has it in that language, else the English
// page (`translated` false). Empty `path` when no folder has the page at all.
struct TDocumentPage {
    std::filesystem::path path;
    bool translated = false;
};
TDocumentPage documentPage(const std::vector<std::filesystem::path>& dataFolders, int language,
                           std::string_view page);

// The mail address that takes the players' comments, at the host of the account service:
// "mailto:feedback@HOST". Empty when the address names no host.
QString feedbackAddress(const std::string& serviceUrl);

// The pop-up's "Help": "WOpenFo", the apology when the help is not in the player's language
// (`inform` shows it and returns when it is closed), then the contents page in the browser.
// A missing document is reported with the notice window.
void OpenHelp(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
              const std::function<void(const QString& message)>& inform, QWidget* parent);

// The pop-up's "Comment": "WOpenFo", then the feedback address in the desktop's mail program;
// without a service address (or a mail program) the notice says the server is not reachable.
void OpenComment(TAppContext& context, const std::function<void(std::string_view cue)>& playCue,
                 QWidget* parent);

} // namespace vantor

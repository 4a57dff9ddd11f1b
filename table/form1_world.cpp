// The main window's way into the world top ten and the statistics: the two icons of the adverts
// bar, the local top ten of the purple design, and the world top ten offered at the end of a
// cycle against the computer.
#include "i18n/words.h"
#include "online/service_client.h"
#include "online/ui/form_server_read.h"
#include "online/ui/form_server_write.h"
#include "online/ui/form_stat.h"
#include "table/form1.h"
#include "ui/qtext.h"

namespace vantor {

void TForm1::createWorldTopTenIcons() {
    const auto cue = [this](std::string_view name) { playCue(name, false); };
    Adverts[AdvWorldTopTen].open = [this, cue] { ShowWorldTopTen(Context, Service(), cue, this); };
    Adverts[AdvStats].hint = [] { return qw(words::Statistics); };
    Adverts[AdvStats].open = [this, cue] { ShowStatistics(Context, Service(), cue, this); };
}

void TForm1::ShowLocalTopTenInWorld() {
    playCue("WOpenFo", false);
    ShowWorldTopTenAt(
        Context, Service(), online::localTopTenCategory(Settings.LanGame),
        [this](std::string_view cue) { playCue(cue, false); }, this);
}

void TForm1::OfferWorldTopTen(std::int64_t score) {
    // A player on the global rating sends cycles with the account instead.
    if (Context.account.State == online::TAccountState::Rating) return;
    vantor::OfferWorldTopTen(
        Context, Service(), score, [this](std::string_view cue) { playCue(cue, false); }, this);
}

} // namespace vantor

/*
 * Runs the name change from the menu. The password window in new-player mode fills a separate
 * trial record, and only an accepted entry reaches changeName on the real player and club. A club
 * file failure shows the club's message and puts the player back as it was. Success shows a
 * two-part notice with the new name and writes that name on the seat.
 */
#include "records/ui/form_change_name.h"

#include "i18n/words.h"
#include "records/ui/form_password.h"
#include "records/ui/record_words.h"
#include "ui/context.h"
#include "ui/form_aux.h"

namespace vantor {

TChangeNameResult ChangeName(TAppContext& context, TCurrentPlayer& player, TClubFile& computerClub,
                             const TChangeNameSide& side) {
    if (side.playCue) side.playCue("WOpenFo");
    // The player window in new-player mode checks the entry into a trial record: the player's
    // slot and counters stay until the club has the new line.
    TCurrentPlayer entered;
    TFormPassword form(context, TFormPassword::TMode::NewPlayer, kSlotNewPlayer, computerClub,
                       entered, side.parent);
    if (runModal(context, form) != QDialog::Accepted || !entered.accepted)
        return TChangeNameResult::Cancelled;
    // Copied before changeName so that a file failure can restore every field the call may have
    // touched.
    const TCurrentPlayer before = player;
    const TStoreOutcome outcome = changeName(computerClub, player, entered.name, entered.password);
    if (isClubFailure(outcome.status)) {
        const QString message = QString::fromStdString(
            clubFailureMessage(outcome.status, computerClub.path, recordWord));
        showNotice(context, message, QString(), side.parent);
        player = before;
        return TChangeNameResult::FileProblem;
    }
    const QString newName = fromCp1251(player.name);
    // The word text holds a heading and a prefix, split at "\n\r". value() gives an empty string
    // for a missing part, so a text without the separator still shows.
    const QStringList lines = wordText(words::NameChanged).split(QStringLiteral("\n\r"));
    showNotice(context, lines.value(0), lines.value(1) + newName, side.parent);
    if (side.writeSeatName) side.writeSeatName(newName.trimmed());
    return TChangeNameResult::Changed;
}

} // namespace vantor

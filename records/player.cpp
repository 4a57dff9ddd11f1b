/*
 * Builds the main-menu rows from club lines and runs the player window's checks and the club
 * updates of a game. Each call rereads the file with readClub, whose lines put members at indexes
 * 1 to kMemberSlots. checkLogin or checkNewPlayer fills TCurrentPlayer, and loadGameStart
 * refreshes its counters from the slot's line. storeGameResult and changeName rewrite the file
 * through removeMemberLines, storeMemberLines and writeClubLines, and leaveGame goes through
 * removeMember. The player's slot is the shared state: 1 to kMemberSlots names a line in the file
 * and kSlotNewPlayer a player not yet stored. After a good rewrite the slot follows the line.
 */
#include "records/player.h"

#include "base/cycle.h"
#include "base/fields.h"
#include "records/fixed_numbers.h"

namespace vantor {
namespace {

// Only the first 4 * kNameLength typed characters reach sanitizeName. The trimmed result is then
// padded to kNameLength.
std::string paddedName(std::string_view typed) {
    return padRight(trim(sanitizeName(typed.substr(0, std::min(typed.size(), kNameLength * 4)))),
                    kNameLength);
}

bool isBlankOrHash(char c) {
    return c == ' ' || c == '#';
}

} // namespace

std::string memberRowText(std::string_view line, ClubView view) {
    // Padding lets the fixed-position fields below read spaces instead of running past the end of
    // a short line.
    const std::string line59 = padRight(line, kMemberLineLength);
    const bool empty = memberSlotEmptyForMenu(line59);
    std::string row = line59.substr(0, kNameLength);
    const std::string games = line59.substr(30, 7);
    if (view == ClubView::Score) {
        // An empty slot shows "###" here and "######" in the rating view. A games field that
        // parses is shown as its place in the cycle via gamesIntoCycle. Otherwise its trimmed text
        // is shown right-aligned in three places.
        std::string inCycle = "###";
        if (!empty) {
            const auto played = parseInteger(games);
            inCycle = played ? rightAligned(gamesIntoCycle(*played), 3) : padLeft(trim(games), 3);
        }
        row += "    " + inCycle + "    " + line59.substr(38, 6);
    } else {
        std::string rating = "######";
        if (!empty) {
            const auto value = memberRating(line59);
            // A rating memberRating cannot read falls back to the raw six characters at position
            // 24.
            rating = value ? ratingTwoDecimals(*value, 6) : line59.substr(24, 6);
        }
        row += "  " + games + "  " + rating;
    }
    return row;
}

std::string accountRowText(const TAccountMenuRow& account, ClubView view) {
    // Uses the same columns as memberRowText, but from the fetched account numbers. clampedField
    // and ratingWhole fit them into widths 3 and 6, or 7 and 6.
    std::string row = padRight(sanitizeName(account.name), kNameLength);
    if (view == ClubView::Score)
        row += "    " + clampedField(account.konL, 3) + "    " + clampedField(account.score, 6);
    else
        row += "  " + clampedField(account.kon, 7) + "  " + ratingWhole(account.rating, 6);
    return row;
}

std::string shortenRow(std::string_view row, int limit, const TTextWidth& width) {
    // A missing width function, or a row already narrower than limit, comes back unchanged.
    if (!width || width(row) < limit) return std::string(row);
    const std::size_t nameLength = std::min(row.size(), kNameLength);
    const std::string_view name = row.substr(0, nameLength);
    const std::string_view rest = row.substr(nameLength);
    std::size_t keep = nameLength;
    bool lostText = false;
    auto fits = [&](std::string_view head) {
        return width(std::string(head) + std::string(rest)) < limit;
    };
    // Name characters come off one at a time, and the whole row is measured again each time. keep
    // reaches 0 if even the part after the name is too wide. lostText is set only when a dropped
    // character was not padding.
    while (keep > 0 && !fits(name.substr(0, keep))) {
        if (!isBlankOrHash(name[keep - 1])) lostText = true;
        --keep;
    }
    // Only spaces or "#" were dropped, so no dots are added.
    if (!lostText) return std::string(name.substr(0, keep)) + std::string(rest);
    // The dots may be wider than the characters they replace: keep shortening before them.
    std::size_t before = keep >= 3 ? keep - 3 : 0;
    while (before > 0 && !fits(std::string(name.substr(0, before)) + "...")) --before;
    // Example: if the row fits with 15 name characters, text having been lost, before starts at 12
    // and falls further while the dots do not fit. It can reach 0, leaving "..." and the rest.
    return std::string(name.substr(0, before)) + "..." + std::string(rest);
}

TMenuRows readMenuRows(const TClubFile& file, ClubView view, const TTextWidth& width,
                       const TAccountMenuRow* account) {
    TMenuRows rows;
    // The status is reported even for a bad structure. The rows then stay empty strings.
    const TClubRead read = readClub(file);
    rows.status = read.status;
    if (!read.structureOk) return rows;
    for (int slot = 1; slot <= kMemberSlots; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        std::string text = memberRowText(read.lines[index], view);
        // The last member row shows the account only when an account is passed, whatever that slot
        // holds.
        if (slot == kMemberSlots && account) {
            text = accountRowText(*account, view);
            rows.accountInRow5 = true;
        }
        rows.members[index] = shortenRow(text, kMemberRowWidthLimit, width);
    }
    for (int i = 1; i <= 3; ++i) {
        // The top rows take the first three top-ten lines, with two spaces inserted after the
        // name.
        const std::string& line = read.lines[static_cast<std::size_t>(kFirstTopTenLine + i - 1)];
        rows.top[static_cast<std::size_t>(i)] =
            shortenRow(line.substr(0, kNameLength) + "  " + line.substr(kNameLength),
                       kTopRowWidthLimit, width);
    }
    return rows;
}

ChooseAction chooseMember(std::string_view memberLine, int slot, bool accountLoggedIn,
                          bool lanMode) {
    if (slot < 1 || slot > kMemberSlots) return ChooseAction::Ignore;
    // The account test comes before the empty test, so the last row opens the account window even
    // when its club slot is empty.
    if (slot == kMemberSlots && accountLoggedIn && !lanMode) return ChooseAction::OpenAccountWindow;
    if (memberSlotEmptyForMenu(memberLine)) return ChooseAction::Ignore;
    return ChooseAction::OpenLogin;
}

std::optional<RecordText> playerCheckMessage(PlayerCheck check) {
    switch (check) {
    case PlayerCheck::IncorrectName:
        return RecordText::IncorrectName;
    case PlayerCheck::PasswordsDiffer:
        return RecordText::PasswordsDiffer;
    case PlayerCheck::IncorrectPassword:
        return RecordText::IncorrectPassword;
    case PlayerCheck::FileProblem:
        return RecordText::TheIncorrectFile;
    case PlayerCheck::Ok:
        break;
    }
    return std::nullopt;
}

std::string loginNameField(std::string_view memberLine) {
    return std::string(memberLine.substr(0, std::min(memberLine.size(), kNameLength)));
}

std::string newPlayerStartName(std::string_view lastTypedName) {
    if (lastTypedName.size() > kNameLength) return "Mr.X";
    return std::string(lastTypedName);
}

PlayerCheck checkLogin(const TClubFile& file, int slot, std::string_view nameField,
                       std::string_view typedPassword, TCurrentPlayer& player, ClubStatus* status) {
    // A blank name fails before the file is read, so status is left unchanged then.
    if (trim(nameField).empty()) return PlayerCheck::IncorrectName;
    const TClubRead read = readClub(file);
    if (status) *status = read.status;
    // A slot outside 1 to kMemberSlots is reported as a file problem, not as a wrong password.
    if (!read.structureOk || slot < 1 || slot > kMemberSlots) return PlayerCheck::FileProblem;
    const std::string& line = read.lines[static_cast<std::size_t>(slot)];
    // Both sides are compared padded to kPasswordLength. An empty slot, or a stored field
    // decodePassword rejects, counts as a wrong password.
    const std::string typed = padRight(typedPassword, kPasswordLength);
    const auto stored = decodePassword(fieldAt(line, 45, 15));
    if (memberSlotEmptyForStore(line) || !stored || *stored != typed)
        return PlayerCheck::IncorrectPassword;
    // player changes only on success. Its counters are left for loadGameStart.
    player.slot = slot;
    player.name = padRight(nameField, kNameLength);
    player.password = typed;
    player.encodedPassword = std::string(fieldAt(line, 45, 15));
    player.accepted = true;
    return PlayerCheck::Ok;
}

PlayerCheck checkNewPlayer(std::string_view typedName, std::string_view password,
                           std::string_view repeated, TCurrentPlayer& player) {
    const std::string name = paddedName(typedName);
    // The blank test runs on the sanitized, trimmed and padded name.
    if (trim(name).empty()) return PlayerCheck::IncorrectName;
    if (password != repeated) return PlayerCheck::PasswordsDiffer;
    // Counters start at zero and lineAtStart is cleared. Nothing reaches the club file until
    // storeGameResult.
    player.slot = kSlotNewPlayer;
    player.name = name;
    player.password = padRight(password, kPasswordLength);
    player.encodedPassword = encodePassword(player.password);
    player.gamesField = "  0";
    player.scoreField = "     0";
    player.rating = 0;
    player.lineAtStart.clear();
    player.accepted = true;
    return PlayerCheck::Ok;
}

ClubStatus loadGameStart(const TClubFile& file, TCurrentPlayer& player) {
    if (player.slot == kSlotNewPlayer) {
        player.gamesField = "  0";
        player.scoreField = "     0";
        player.rating = 0;
        player.lineAtStart.clear();
        return ClubStatus::Ok;
    }
    // Any other slot outside 1 to kMemberSlots reads nothing and reports Ok.
    if (player.slot < 1 || player.slot > kMemberSlots) return ClubStatus::Ok;
    const TClubRead read = readClub(file);
    if (!read.structureOk) return read.status;
    const std::string& line = read.lines[static_cast<std::size_t>(player.slot)];
    // A slot emptied since the choice is reported as Incorrect.
    if (memberSlotEmptyForStore(line)) return ClubStatus::Incorrect;
    player.name = line.substr(0, kNameLength);
    player.encodedPassword = line.substr(44, 15);
    player.gamesField = line.substr(30, 7);
    player.scoreField = line.substr(38, 6);
    // An unreadable rating starts at 0. lineAtStart keeps the whole line for changeName to rebuild
    // from.
    player.rating = memberRating(line).value_or(0.0);
    player.lineAtStart = line;
    return ClubStatus::Ok;
}

std::int64_t gamesBefore(const TCurrentPlayer& player) {
    // A missing, unparsable or negative games field counts as 0.
    return std::max<std::int64_t>(0, parseInteger(player.gamesField).value_or(0));
}

std::int64_t initialScore(const TCurrentPlayer& player) {
    // A negative score is kept; only an unparsable one becomes 0.
    return parseInteger(player.scoreField).value_or(0);
}

TGameStoreOutcome storeGameResult(TClubFile& file, TCurrentPlayer& player, double newRating,
                                  std::int64_t gameNumber, std::int64_t generalScore) {
    TGameStoreOutcome outcome;
    // Slots 1 to kSlotNewPlayer pass. Any other slot returns the default outcome with nothing
    // written.
    if (player.slot < 1 || player.slot > kSlotNewPlayer) return outcome;
    TClubRead read = readClub(file);
    // Any status but Ok stops the store, not just a broken structure.
    if (read.status != ClubStatus::Ok) {
        outcome.store.status = read.status;
        return outcome;
    }
    const std::string line =
        buildMemberLine({player.name, newRating, gameNumber, generalScore, player.encodedPassword},
                        &outcome.clamped);
    // The removal and the new line are both applied to the in-memory lines before the single
    // writeClubLines call. The slot is passed as it is, even kSlotNewPlayer.
    removeMemberLines(read.lines, player.slot);
    outcome.store = storeMemberLines(read.lines, line, endsCycle(gameNumber));
    outcome.store.status = writeClubLines(file, read.lines);
    if (outcome.store.status == ClubStatus::Ok)
        player.slot = outcome.store.memberSlot > 0 ? outcome.store.memberSlot : kSlotNewPlayer;
    return outcome;
}

TStoreOutcome changeName(TClubFile& computerClub, TCurrentPlayer& player, std::string_view newName,
                         std::string_view newPassword) {
    TStoreOutcome outcome;
    // The name and password change in memory before any slot or read check, so they are kept even
    // when nothing is written.
    player.name = paddedName(newName);
    player.password = padRight(newPassword, kPasswordLength);
    player.encodedPassword = encodePassword(player.password);
    if (player.slot < 1 || player.slot > kMemberSlots) return outcome;

    TClubRead read = readClub(computerClub);
    if (read.status != ClubStatus::Ok) {
        outcome.status = read.status;
        return outcome;
    }
    // The line is rebuilt from lineAtStart, not from the current file. Only the name and the
    // encoded password at 44 are replaced, so games, score and rating stay as they were at the
    // game's start.
    std::string line = padRight(player.lineAtStart, kMemberLineLength);
    line.replace(0, kNameLength, player.name);
    line.replace(44, 15, player.encodedPassword);
    removeMemberLines(read.lines, player.slot);
    outcome = storeMemberLines(read.lines, line, false);
    outcome.status = writeClubLines(computerClub, read.lines);
    // lineAtStart takes the new line whatever the write status.
    player.lineAtStart = line;
    // The line may now stand in another slot (members of equal rating go below it); the end of
    // the game must remove this copy, not the member who took the old slot.
    if (outcome.status == ClubStatus::Ok && outcome.memberSlot > 0)
        player.slot = outcome.memberSlot;
    return outcome;
}

ClubStatus leaveGame(TClubFile& file, const TCurrentPlayer& player) {
    // A new player, or any slot outside 1 to kMemberSlots, has no line to remove.
    if (player.slot < 1 || player.slot > kMemberSlots) return ClubStatus::Ok;
    return removeMember(file, player.slot);
}

} // namespace vantor

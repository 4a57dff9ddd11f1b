/*
 * Runs the bookkeeping after a finished game, together with the two server exchanges of an account
 * game. startAccountGame stores a pre-charged record before play; settleAccountGame later fetches
 * again, settles and stores, and runEndOfGame reaches it only through the settleAccount callback.
 * runEndOfGame first derives the general score, whether the cycle ended and the new rating. It
 * then feeds them into the history line, the club line and the end-of-cycle input, calling each
 * supplied step in a fixed order and skipping any step left empty.
 */
#include "records/end_of_game.h"

#include "base/fields.h"

#include <algorithm>
#include <climits>

namespace vantor {

std::optional<TZovGame> startAccountGame(const TAccountTransport& transport,
                                         const std::function<void(std::string_view cue)>& playCue,
                                         const std::function<void(int seconds)>& wait) {
    TZovGame fetched;
    // A failed or missing fetch ends at once, with no cue and no retry.
    if (!transport.fetch || !transport.fetch(fetched)) return std::nullopt;
    const TZovGame charged = preChargedRecord(fetched);
    static constexpr int waits[] = {2, 3};
    // The first two failures are followed by waits of 2 and 3 seconds; the third failure returns
    // without waiting.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The pre-charged copy is what gets stored, but the untouched fetched record is what the
        // game keeps.
        if (transport.store && transport.store(charged)) return fetched;
        if (playCue) playCue("WWrongs");
        if (attempt < 2 && wait) wait(waits[attempt]);
    }
    return std::nullopt;
}

std::optional<TAccountSettlement> settleAccountGame(const TAccountTransport& transport,
                                                    std::int64_t rememberedKonL,
                                                    std::int64_t result, std::int64_t generalScore,
                                                    const std::function<bool()>& askRepeat) {
    for (;;) {
        // Each retry fetches a fresh record and settles that one, so a settlement is never applied
        // on top of a record from an earlier failed attempt.
        TZovGame record;
        if (transport.fetch && transport.fetch(record)) {
            TAccountSettlement settlement;
            settlement.cycleCompleted =
                settleAccountRecord(record, rememberedKonL, result, generalScore);
            settlement.record = record;
            if (transport.store && transport.store(record)) return settlement;
        }
        // Without askRepeat, the first failure gives up.
        if (!askRepeat || !askRepeat()) return std::nullopt;
    }
}

namespace {

std::uint8_t historyKind(StatsMode mode) {
    switch (mode) {
    case StatsMode::Account:
        return static_cast<std::uint8_t>(HistoryKind::Account);
    case StatsMode::Tournament:
        return static_cast<std::uint8_t>(HistoryKind::Tourney);
    case StatsMode::Lan:
        return static_cast<std::uint8_t>(HistoryKind::Net);
    case StatsMode::Computer:
        break;
    }
    // Computer mode, and any value outside the switch, is written as Local.
    return static_cast<std::uint8_t>(HistoryKind::Local);
}

} // namespace

TEndOfGameOutcome runEndOfGame(const TEndOfGameInput& input, TCurrentPlayer& player,
                               TClubFile& clubOfMode, const std::filesystem::path& home,
                               const TEndOfGameSteps& steps, const THistoryStamp& stamp) {
    TEndOfGameOutcome outcome;
    const bool account = input.mode == StatsMode::Account;
    const bool tournament = input.mode == StatsMode::Tournament;
    const bool local = input.mode == StatsMode::Computer || input.mode == StatsMode::Lan;
    // Example: a carried score of 120 and a result of -30 give a general score of 90.
    outcome.generalScore = input.carriedScore + input.gameResult;

    // Account settlement, then the new rating.
    std::optional<TAccountSettlement> settlement;
    if (account && steps.settleAccount) settlement = steps.settleAccount();
    // An account counts its cycle in its own record (KonL), apart from its games in all.
    outcome.cycleEnded =
        account ? settlement && settlement->cycleCompleted : endsCycle(input.gameNumber);
    if (local) {
        outcome.newRating = localRating(gamesBefore(player), player.rating, input.gameResult);
    } else if (account) {
        // When settlement failed, the player's previous rating is kept.
        outcome.newRating = settlement ? settlement->record.Rating : player.rating;
    } else {
        outcome.newRating = input.tournamentRating;
    }

    // History.
    THisStr line;
    line.Ac = historyKind(input.mode);
    // The 64-bit result is clamped into the 32-bit history field.
    line.HRes = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        tournament ? input.tournamentScoreChange : input.gameResult, INT32_MIN, INT32_MAX));
    line.HRei = outcome.newRating;
    if (input.mode == StatsMode::Lan || tournament) {
        // The names go from seat 4 down to seat 1; element 0 of seatNames is not used.
        line.HName = historyNameOfSeats(
            {input.seatNames[4], input.seatNames[3], input.seatNames[2], input.seatNames[1]});
    } else {
        line.HName = std::string(trimRight(player.name));
    }
    // Every mode writes into the history files named after the computer club file.
    outcome.history = writeHistory(home, clubFileName(ClubKind::Computer), {line}, stamp);
    // A failed history write only shows a message; the remaining steps still run.
    if (!outcome.history.ok && steps.showError && steps.word)
        steps.showError(steps.word(kHistoryWriteFailure));

    if (tournament && steps.postTournamentResult) steps.postTournamentResult(input.gameResult);
    if (steps.postStatistics) steps.postStatistics(input, outcome.newRating);

    // No cue is played at a cycle end, and none for a result of exactly 0.
    if (!outcome.cycleEnded && steps.playCue) {
        if (input.gameResult > 0) steps.playCue("WKoGood");
        if (input.gameResult < 0) steps.playCue("WKoBads");
    }

    // The club line of a member or guest.
    if (local) {
        outcome.club = storeGameResult(clubOfMode, player, outcome.newRating, input.gameNumber,
                                       outcome.generalScore);
        const ClubStatus status = outcome.club.store.status;
        if (isClubFailure(status) && steps.showError && steps.word)
            steps.showError(clubFailureMessage(status, clubOfMode.path, steps.word));
    }

    if (input.mode == StatsMode::Lan && steps.closeLan) steps.closeLan();

    if (local && outcome.cycleEnded) {
        TEndOfCycleInput cycle;
        // Local cycles carry the top-ten place from the club store and keep a reward of 0, so
        // their window shows no reward.
        cycle.place = outcome.club.store.topTenPlace;
        cycle.cycleResult = outcome.generalScore;
        cycle.mode = input.mode == StatsMode::Lan ? CycleMode::Lan
                     : input.accountLoggedIn      ? CycleMode::ComputerWithAccount
                                                  : CycleMode::Computer;
        outcome.cycle = cycle;
        if (steps.showEndOfCycle) steps.showEndOfCycle(cycle);
        if (input.mode == StatsMode::Computer && steps.offerWorldTopTen)
            steps.offerWorldTopTen(outcome.generalScore);
    }

    if (account && outcome.cycleEnded && steps.submitAccountCycle) {
        // When submitAccountCycle returns nullopt because the player gave up, no window is shown.
        if (const auto place = steps.submitAccountCycle(outcome.generalScore)) {
            TEndOfCycleInput cycle;
            cycle.place = *place;
            cycle.cycleResult = outcome.generalScore;
            cycle.mode = CycleMode::Account;
            cycle.reward = rewardForPlace(*place);
            if (cycle.reward > 0 && steps.recordReward && !steps.recordReward(cycle.reward))
                cycle.reward = -1;
            outcome.cycle = cycle;
            if (steps.showEndOfCycle) steps.showEndOfCycle(cycle);
        }
    }

    // Reached on every path, as the last step.
    if (steps.showMenu) steps.showMenu();
    return outcome;
}

} // namespace vantor

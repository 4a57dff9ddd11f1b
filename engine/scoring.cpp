/*
 * Scores a finished round into the record, then either offers the next round or ends the game,
 * setting r.turn to tsRoundOver or tsGameOver for the button 7 handler.
 */
#include "engine/scoring.h"

namespace vantor {

int placePoints(int placeCode) {
    switch (placeCode) {
    case pcVantor:
        return 9;
    case pcViceVantor:
        return 6;
    case pcMinister:
        return 3;
    default:
        return 0;
    }
}

std::int32_t gameResultOf(const TGameRecord& r) {
    // Example: local 15 and others 9, 6 and 0 give 45 - 15 = 30; the result is zero when the local
    // seat matches the others' average.
    return 3 * r.GamePoints[kLocalSeat] - (r.GamePoints[1] + r.GamePoints[2] + r.GamePoints[3]);
}

namespace {
bool isTournamentFirstSeat(const TGameRecord& r) {
    return r.mode == TTableMode::Tournament && r.localRole == 1;
}
} // namespace

void scoreRound(TGameRecord& r, TTableView& view) {
    for (int s = 1; s <= kSeats; ++s) {
        const int code = r.placeCode[s];
        if (!r.QuickGame) {
            r.RoundPoints[s] = placePoints(code);
        } else {
            // Quick game: every seat but the Vantor loses a point per card still held, e.g. -5 for
            // five cards.
            r.RoundPoints[s] = code == pcVantor ? 0 : -static_cast<int>(r.hand[s].count);
        }
        r.GamePoints[s] += r.RoundPoints[s];
    }
    for (int s = 1; s <= kSeats; ++s) {
        // Hands still holding cards are turned face up once the round ends.
        if (r.hand[s].count > 0) {
            r.faceUp[s] = true;
            view.drawHand(s);
        }
    }
    view.drawFrames();

    switch (r.placeCode[kLocalSeat]) {
    case pcVantor:
        view.playCue("WKoGutX", false);
        break;
    case pcViceVantor:
    case pcMinister:
        view.playCue("WNichya", false);
        break;
    default:
        view.playCue("WKoBadX", false);
        break;
    }

    r.GameResult = gameResultOf(r);
    for (int s = 1; s <= kSeats; ++s) view.showPoints(s);
    if (r.mode == TTableMode::Tournament) view.restartMoveClock(1);

    if (r.RoundNumber < r.RoundsPerGame) {
        view.setButton(7, TButtonCaption::NextRound, tableDuties(r).paces);
        r.turn = tsRoundOver;
        view.roundScored();
        return;
    }
    r.NewScore = r.CarriedScore + r.GameResult;
    view.showResult();
    view.enableButton(7, false);
    // In the tournament only the first seat may leave.
    view.setButton(8, TButtonCaption::ExitToMenu,
                   r.mode != TTableMode::Tournament || isTournamentFirstSeat(r));
    r.gameOver = true;
    r.turn = tsGameOver;
    view.roundScored();
}

} // namespace vantor

#pragma once
// Plays a whole game in the main window as a player would: the buttons at the start of every
// round and for the gifts, the local seat's moves as the computer player would choose them, the
// computer seats on the window's tick, and "Exit to menu" at the end.

#include "engine/computer.h"
#include "engine/exchange.h"
#include "engine/legality.h"
#include "table/form1.h"
#include "ui/zov_cards_button.h"

#include <gtest/gtest.h>

namespace vantor::test {

inline void playWholeGame(TForm1& form) {
    for (int guard = 0; guard < 20000 && !form.R.gameOver; ++guard) {
        TGameRecord& r = form.R;
        if (r.RoundPhase == 1 || r.turn == tsVantorGives || r.turn == tsMinisterGives ||
            r.turn == tsViceGives || r.turn == tsRoundOver) {
            ASSERT_TRUE(form.Button7->isEnabled());
            form.Button7Click();
        } else if (r.turn >= 1 && r.turn <= 3) {
            form.Timer1Timer();
        } else if (r.turn == kLocalSeat) {
            TGameRecord scratch = r;
            decideMove(scratch, kLocalSeat);
            for (int k = 1; k <= scratch.selection.count; ++k)
                form.HandClick(kLocalSeat, form.HandLeft[kLocalSeat][scratch.selection.slot[k]],
                               false);
            if (scratch.selection.count == 0)
                form.Button8Click();
            else
                form.Button7Click();
        } else if (r.turn == tsVantorChoosing || r.turn == tsViceChoosing) {
            const int cards = r.turn == tsVantorChoosing ? 2 : 1;
            for (const auto& code : givingRuleCards(r, kLocalSeat, cards))
                form.HandClick(kLocalSeat, form.HandLeft[kLocalSeat][findCard(r, kLocalSeat, code)],
                               false);
            form.Button7Click();
        } else {
            FAIL() << "unexpected turn " << int(r.turn);
        }
    }
    ASSERT_TRUE(form.R.gameOver);
    form.Button8Click();
}

} // namespace vantor::test

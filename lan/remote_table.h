#pragma once
// Applying at this copy's table what another copy decided: the round's start, the exchange
// steps, the gifts and the plays that arrive as "h" frames, at a LAN table and in the
// tournament alike. Every frame is checked against the table's state before anything changes.

#include "engine/record.h"
#include "engine/view.h"
#include "lan/codec.h"

#include <functional>
#include <string>
#include <string_view>

namespace vantor::lan {

// Host seat of each role: the host at 4, role 2 at 2, role 3 at 1, role 4 at 3. In the
// tournament the tournament seat stands for the role.
int hostSeatOfRole(int role);

// The frame of this copy's own gift or play (Exchange2, Exchange5 or Play), sent as `sender`
// (the LAN role, or the tournament seat). The gifts travel as slots of the giver's hand: the view
// asks before the cards leave it, so the codes are still where the player chose them. Empty, with
// `problem` saying why, when the hand lacks the cards, and for any other step.
std::string ownCardsFrame(const TGameRecord& r, TOutgoing what, const TCardCode* cards, int count,
                          int sender, std::string_view* problem);

class TRemoteTable {
public:
    TRemoteTable(TGameRecord& record, TTableView& view) : r_(record), view_(view) {}

    // This copy's seat of the player with `role` (the record's localRole is this copy's).
    int localSeatOfRole(int role) const;

    // A new deal: no exchange step of this round has run yet.
    void newRound() { vantorStepRun = viceStepRun = false; }

    // False when the frame does not fit the table's state; nothing has changed then.
    bool applyBegin();
    bool applyExchange(TFrameKind kind);
    // `relay` runs once the frame is known to fit, before anything changes.
    bool applyVantorGift(int slot1, int slot2, int fromRole, const std::function<void()>& relay);
    bool applyViceGift(int slot, int fromRole, const std::function<void()>& relay);
    bool applyPlay(const TFrame& f, int fromRole, const std::function<void()>& relay);

    // The first and the fourth exchange step ran on this copy (its own press or the pacer's
    // frame); the gift that follows is awaited from the giver.
    bool vantorStepRun = false;
    bool viceStepRun = false;

private:
    TGameRecord& r_;
    TTableView& view_;
};

} // namespace vantor::lan

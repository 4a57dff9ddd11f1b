#pragma once
// A tournament player for the tests and the benchmark: it keeps its own copy of the game from
// the messages the server sends, and moves as the computer player would whenever the game
// waits for its seat. Whatever the server forwards must fit its copy, or the copies differ.

#include "lan/codec.h"
#include "lan/tour_frame.h"
#include "service/tour_game.h"

#include <optional>
#include <string>
#include <vector>

namespace vantor::test {

class TTourBot {
public:
    TTourBot(int seat, int table) : seat_(seat), game_(service::tourTableOptions(table)) {}

    int seat() const { return seat_; }
    const service::TTourGame& game() const { return game_; }

    // One whole message from the server. False when it does not fit this copy of the game.
    bool receive(const std::string& message) {
        received.push_back(message);
        if (message.empty()) return false;
        switch (message[0]) {
        case 'b': {
            const lan::TTake take = lan::takeFrame(message);
            if (take.status != lan::TTakeStatus::Frame || take.frame.kind != lan::TFrameKind::Deal)
                return false;
            deals.push_back(message);
            askedNext_ = false;
            return game_.takeDeal(take.frame.deal);
        }
        case 'h': {
            const lan::TTake take = lan::takeFrame(std::string_view(message).substr(0, 37));
            return take.status == lan::TTakeStatus::Frame &&
                   game_.apply(lan::tourFrameSeat(message), take.frame);
        }
        case 's':
            chats.push_back(message);
            return true;
        case 'e':
        case 'a':
        case 'T':
            end = message;
            return true;
        default:
            return false;
        }
    }

    // The message this seat sends now, already applied to its own copy; nothing while the game
    // waits for another seat.
    std::optional<std::string> move() {
        if (!end.empty()) return std::nullopt;
        const service::TTourDuty duty = game_.duty();
        if (duty.seat != seat_) return std::nullopt;
        if (duty.step == service::TTourStep::NextRound) {
            if (askedNext_) return std::nullopt;
            askedNext_ = true;
            return lan::buildTourFrame("bnext", seat_);
        }
        const auto step = game_.computerStep(seat_);
        if (!step) return std::nullopt;
        const lan::TTake take = lan::takeFrame(*step);
        if (take.status != lan::TTakeStatus::Frame || !game_.apply(seat_, take.frame))
            return std::nullopt;
        ++stepsSent;
        return lan::buildTourFrame(*step, seat_);
    }

    std::vector<std::string> received, deals, chats;
    std::string end; // "e", "a" or "T" message once the game is over
    int stepsSent = 0;

private:
    int seat_;
    service::TTourGame game_;
    bool askedNext_ = false;
};

} // namespace vantor::test

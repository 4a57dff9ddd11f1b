/*
 * Builds the content of the end-of-cycle window from the place, the cycle result, the reward and
 * the mode. endOfCycleView picks one of three outcomes by place and fills the four lines, the
 * sound and the animation for it. It then adds the medal, the club emblem and, for account games
 * with a positive reward, the reward texts. rewardForPlace supplies the reward that runEndOfGame
 * passes in for account cycles.
 */
#include "records/end_of_cycle.h"

#include "base/decimal_checksums.h"

namespace vantor {

// Example: place 1 gives 25, place 7 gives 10, and places 0, 11 or any negative number give 0.
int rewardForPlace(int place) {
    if (place == 1) return 25;
    if (place >= 2 && place <= 10) return 10;
    return 0;
}

TEndOfCycleView endOfCycleView(const TEndOfCycleInput& input, const TRecordWords& word) {
    TEndOfCycleView view;
    view.caption = word(RecordText::CompletionOfGame);
    const std::string result = word(RecordText::ResultLabel) + std::to_string(input.cycleResult);
    const int place = input.place;

    // Only place 1 is Best and places 2 to 10 are Good; every other place, including 0 and
    // negatives, falls to Bad.
    if (place == 1) {
        view.outcome = CycleOutcome::Best;
        view.sound = "WFiBest";
        view.lines[0] = {word(RecordText::Congratulations), 32, CycleColour::Purple};
        view.lines[1] = {word(RecordText::YourResultIsBest), 28, CycleColour::Default};
        view.lines[2] = {result, 0, CycleColour::Green};
        std::string title;
        switch (input.mode) {
        case CycleMode::Account:
            title = word(RecordText::BecomeViceVantor);
            break;
        case CycleMode::Computer:
            title = word(RecordText::BecomeMaster);
            break;
        case CycleMode::Lan:
            title = word(RecordText::BecomeBachelor);
            break;
        case CycleMode::ComputerWithAccount:
            // ComputerWithAccount leaves the title empty, so the fourth line is not shown.
            break;
        }
        view.lines[3] = {title, 22, CycleColour::Purple};
        view.animation = "GEndBest";
        view.stopFrame = 25;
        view.fixedFrame = 25;
    } else if (place >= 2 && place <= 10) {
        view.outcome = CycleOutcome::Good;
        view.sound = "WFiGood";
        view.lines[0] = {word(RecordText::Congratulations), 32, CycleColour::Maroon};
        view.lines[1] = {word(RecordText::GoodResult), 28, CycleColour::Default};
        view.lines[2] = {result, 0, CycleColour::Green};
        view.lines[3] = {word(RecordText::HitTopTen), 22, CycleColour::Maroon};
        view.animation = "GEndGood";
        view.stopFrame = 24;
        view.fixedFrame = 24;
    } else {
        view.outcome = CycleOutcome::Bad;
        view.sound = "WFiBads";
        view.lines[0] = {word(RecordText::OurRegrets), 32, CycleColour::Navy};
        view.lines[1] = {word(RecordText::ResultCouldBeBetter), 20, CycleColour::Default};
        std::string line3 = result;
        // Places above 10, the world places of account games, are appended: place 42 adds " ; ",
        // the place label and "42", while place 0 adds nothing.
        if (place > 10) line3 += " ; " + word(RecordText::PlaceLabel) + std::to_string(place);
        view.lines[2] = {line3, 0, CycleColour::Green};
        view.lines[3] = {word(RecordText::NotInTopTen), 20, CycleColour::Navy};
        view.animation = "GEndBads";
        view.stopFrame = 0;
        view.fixedFrame = 3;
    }
    if (place >= 1 && place <= 10) {
        view.medal = true;
        // Place 7 gives "GPlace07".
        view.placePicture = "GPlace" + zeroPadded(static_cast<std::uint64_t>(place), 2);
    }

    const bool account = input.mode == CycleMode::Account;
    // Computer and ComputerWithAccount both get "GClubF".
    view.clubEmblem = account ? "GClubB" : input.mode == CycleMode::Lan ? "GClubG" : "GClubF";
    view.accountIcon = account;
    // A reward of -1 (recording failed) or 0 shows no reward texts, and the other modes never show
    // them.
    if (account && input.reward > 0) {
        view.rewardShown = true;
        const std::string reward = std::to_string(input.reward);
        view.rewardLine = {word(RecordText::YouGet) + " " + reward + " " + word(RecordText::Zovs) +
                               "!!!",
                           20, CycleColour::Red};
        view.rewardNumber = {reward, 44, CycleColour::Yellow};
        // With the reward texts present, the four lines move up to 80..200, 40 apart, instead of
        // the defaults 100, 175, 250, 325.
        view.lineY = {80, 120, 160, 200};
    }
    return view;
}

} // namespace vantor

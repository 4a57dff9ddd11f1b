#pragma once
// The texts the records show to the player, named by code. The records layer knows no language:
// it says which text goes where, and the windows give each code its word-table entry.

#include <functional>
#include <string>

namespace vantor {

enum class RecordText {
    // club files
    CantFindTheFile,        // "Can`t find the file"
    TheIncorrectFile,       // "The incorrect file"
    DiskWriteError,         // "Error of disk writing!"
    TheFileQuote,           // "The file \""
    HasIncorrectAttributes, // "\" has incorrect attributes!\n\rThe work of the program ..."
    // the player window
    IncorrectName,     // "Incorrect name!"
    PasswordsDiffer,   // "The passwords do not coincide!"
    IncorrectPassword, // "The incorrect password!"
    // history
    CantSaveHistory, // "Cann`t save history!"
    NoHistoryFiles,  // "No History Files"
    HeadingTime,
    HeadingDate,
    HeadingPlayer,
    HeadingGames,
    HeadingResult,
    HeadingRating,
    HeadingType,
    TypeLocal,
    TypeNet,
    TypeAccount,
    TypeTourney,
    // the end of a cycle
    CompletionOfGame,    // "The completion of game"
    Congratulations,     // "CONGRATULATIONS!!!"
    YourResultIsBest,    // "Your result - the best!"
    GoodResult,          // "Good result!"
    HitTopTen,           // "You have hitted in top ten players!"
    OurRegrets,          // "Our regrets..."
    ResultCouldBeBetter, // "Your result keeps to wish best"
    NotInTopTen,         // "You have not hitted in ten best players..."
    ResultLabel,         // "Result: "
    PlaceLabel,          // "Place: "
    BecomeViceVantor,    // "You become the Vice-Vantor of the order!"
    BecomeMaster,        // "You become a Master of the Order!"
    BecomeBachelor,      // "You become a Bachelor of the Order!"
    YouGet,              // "You get"
    Zovs,                // "Zovs"
};

inline constexpr int kRecordTextCount = static_cast<int>(RecordText::Zovs) + 1;

// Gives a code its text in the player's language; the windows supply it.
using TRecordWords = std::function<std::string(RecordText code)>;

} // namespace vantor

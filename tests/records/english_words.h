/*
 * Turns each RecordText code into a fixed English string through one switch, returning "?" for any
 * value that no case names.
 */
#pragma once
// The English texts of the records' codes, for tests that read what a player would see.

#include "records/record_text.h"

#include <string>

namespace vantor::test {

// This is the `word` callback for the record tests. Each returned string is compared byte for byte
// with expected texts, so changing a wording or spelling here breaks those tests.
inline std::string englishWord(RecordText code) {
    switch (code) {
    case RecordText::CantFindTheFile:
        return "Can`t find the file";
    case RecordText::TheIncorrectFile:
        return "The incorrect file";
    case RecordText::DiskWriteError:
        return "Error of disk writing!";
    // TheFileQuote and HasIncorrectAttributes are halves meant to sit around a file path, so the
    // opening quote and the closing quote belong to different codes.
    case RecordText::TheFileQuote:
        return "The file \"";
    case RecordText::HasIncorrectAttributes:
        return "\" has incorrect attributes!\n\rThe work of the program will be incorrect!";
    case RecordText::IncorrectName:
        return "Incorrect name!";
    case RecordText::PasswordsDiffer:
        return "The passwords do not coincide!";
    case RecordText::IncorrectPassword:
        return "The incorrect password!";
    // The spelling must stay as written, because the end-of-game test expects this exact error
    // text.
    case RecordText::CantSaveHistory:
        return "Cann`t save history!";
    case RecordText::NoHistoryFiles:
        return "No History Files";
    case RecordText::HeadingTime:
        return "Time";
    case RecordText::HeadingDate:
        return "Date";
    case RecordText::HeadingPlayer:
        return "Player";
    case RecordText::HeadingGames:
        return "Games";
    case RecordText::HeadingResult:
        return "Result";
    case RecordText::HeadingRating:
        return "Rating";
    case RecordText::HeadingType:
        return "Type";
    case RecordText::TypeLocal:
        return "Local";
    case RecordText::TypeNet:
        return "Net";
    case RecordText::TypeAccount:
        return "Account";
    case RecordText::TypeTourney:
        return "Tourney";
    case RecordText::CompletionOfGame:
        return "The completion of game";
    case RecordText::Congratulations:
        return "CONGRATULATIONS!!!";
    case RecordText::YourResultIsBest:
        return "Your result - the best!";
    case RecordText::GoodResult:
        return "Good result!";
    case RecordText::HitTopTen:
        return "You have hitted in top ten players!";
    case RecordText::OurRegrets:
        return "Our regrets...";
    case RecordText::ResultCouldBeBetter:
        return "Your result keeps to wish best";
    case RecordText::NotInTopTen:
        return "You have not hitted in ten best players...";
    // The trailing space lets the view append the number directly, giving "Result: 300".
    case RecordText::ResultLabel:
        return "Result: ";
    case RecordText::PlaceLabel:
        return "Place: ";
    case RecordText::BecomeViceVantor:
        return "You become the Vice-Vantor of the order!";
    case RecordText::BecomeMaster:
        return "You become a Master of the Order!";
    case RecordText::BecomeBachelor:
        return "You become a Bachelor of the Order!";
    // These two carry no spaces or punctuation, so the view adds them when it builds "You get 25
    // Zovs!!!".
    case RecordText::YouGet:
        return "You get";
    case RecordText::Zovs:
        return "Zovs";
    }
    // Reached only when the code holds a value that no case names, such as a converted integer.
    return "?";
}

} // namespace vantor::test

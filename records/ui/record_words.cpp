/*
 * Maps each RecordText code to the word-table entry that holds its text, and gives that text in
 * the current language. Most codes map to entries of the same name. The exceptions are
 * PasswordsDiffer, which maps to PasswordsDoNotMatch, the heading codes, which map to the plain
 * word entries (Time, Date, Player and so on), and the game-type codes, which map to the GameType
 * entries. Windows that show record messages go through these two functions rather than naming the
 * word entries themselves.
 */
#include "records/ui/record_words.h"

#include "i18n/words.h"

namespace vantor {

const WordEntry& recordWordEntry(RecordText code) {
    // The switch has no default, so a value outside the listed enumerators falls out of it to the
    // fallback return below.
    switch (code) {
    case RecordText::CantFindTheFile:
        return words::CantFindTheFile;
    case RecordText::TheIncorrectFile:
        return words::TheIncorrectFile;
    case RecordText::DiskWriteError:
        return words::DiskWriteError;
    case RecordText::TheFileQuote:
        return words::TheFileQuote;
    case RecordText::HasIncorrectAttributes:
        return words::HasIncorrectAttributes;
    case RecordText::IncorrectName:
        return words::IncorrectName;
    case RecordText::PasswordsDiffer:
        return words::PasswordsDoNotMatch;
    case RecordText::IncorrectPassword:
        return words::IncorrectPassword;
    case RecordText::CantSaveHistory:
        return words::CantSaveHistory;
    case RecordText::NoHistoryFiles:
        return words::NoHistoryFiles;
    case RecordText::HeadingTime:
        return words::Time;
    case RecordText::HeadingDate:
        return words::Date;
    case RecordText::HeadingPlayer:
        return words::Player;
    case RecordText::HeadingGames:
        return words::Games;
    case RecordText::HeadingResult:
        return words::Result;
    case RecordText::HeadingRating:
        return words::Rating;
    case RecordText::HeadingType:
        return words::Type;
    case RecordText::TypeLocal:
        return words::GameTypeLocal;
    case RecordText::TypeNet:
        return words::GameTypeNet;
    case RecordText::TypeAccount:
        return words::GameTypeAccount;
    case RecordText::TypeTourney:
        return words::GameTypeTourney;
    case RecordText::CompletionOfGame:
        return words::CompletionOfGame;
    case RecordText::Congratulations:
        return words::Congratulations;
    case RecordText::YourResultIsBest:
        return words::YourResultIsBest;
    case RecordText::GoodResult:
        return words::GoodResult;
    case RecordText::HitTopTen:
        return words::HitTopTen;
    case RecordText::OurRegrets:
        return words::OurRegrets;
    case RecordText::ResultCouldBeBetter:
        return words::ResultCouldBeBetter;
    case RecordText::NotInTopTen:
        return words::NotInTopTen;
    case RecordText::ResultLabel:
        return words::ResultLabel;
    case RecordText::PlaceLabel:
        return words::PlaceLabel;
    case RecordText::BecomeViceVantor:
        return words::BecomeViceVantor;
    case RecordText::BecomeMaster:
        return words::BecomeMaster;
    case RecordText::BecomeBachelor:
        return words::BecomeBachelor;
    case RecordText::YouGet:
        return words::YouGet;
    case RecordText::Zovs:
        return words::Zovs;
    }
    // Unreachable for a valid code; an out-of-range value shows as this rather than crash.
    return words::TheIncorrectFile;
}

// Builds an owned std::string from whatever Word returns for the entry, so callers keep the text
// apart from the word table.
std::string recordWord(RecordText code) {
    return std::string(Word(recordWordEntry(code)));
}

} // namespace vantor

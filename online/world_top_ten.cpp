/*
 * Window-free rules for the world top ten, tournament and statistics windows. They map platforms
 * and categories to record tables and display flags, build a Windows-table record from the
 * passport, decide whether a result may be sent, and cut and format texts. Each function computes
 * its result only from its arguments, so the windows may call them in any order.
 */
#include "online/world_top_ten.h"

namespace vantor::online {

std::int32_t platformTable(TPlatform platform) {
    switch (platform) {
    case TPlatform::Android:
        return kAndroidRecordTable;
    case TPlatform::Account:
        return kAccountRecordTable;
    case TPlatform::Windows:
        break;
    }
    // Windows and any value outside the enum fall through to the Windows table.
    return kWindowsRecordTable;
}

int categoryOnOpen(int category) {
    // E.g. 2 and 4 stay; 1, 5, 6, 7 or 0 (never opened) give 3.
    return category >= 2 && category <= 4 ? category : 3;
}

int localTopTenCategory(bool lanGame) {
    return lanGame ? kLanCategory : kLocalCategory;
}

TCategoryRule categoryRule(int category) {
    TCategoryRule r;
    // Each case sets only what it needs; the rest keep the defaults: RecordTable source, table 0,
    // every flag false, Windows icon.
    switch (category) {
    case 1:
        r.source = TCategorySource::RatingTopTen;
        r.flag = r.sex = true;
        r.icon = TPlatform::Account;
        return r;
    case 2:
        r.table = kAccountRecordTable;
        r.sex = r.numberIsPlace = r.cityWithCountry = r.resultArea = r.accountSearch = true;
        r.icon = TPlatform::Account;
        return r;
    case 4:
        r.table = kAndroidRecordTable;
        r.sex = r.numberIsPlace = r.cityWithCountry = r.resultArea = true;
        r.icon = TPlatform::Android;
        return r;
    // The tournament and local categories keep table 0, since their entries do not come from a
    // record table.
    case kTournamentCategory:
        r.source = TCategorySource::TourTopTen;
        r.flag = r.sex = r.numberIsPlace = true;
        return r;
    case kLocalCategory:
    case kLanCategory:
        r.source = TCategorySource::LocalClub;
        return r;
    // Category 3 and any value outside 1..7 take the Windows-table rule.
    default:
        r.table = kWindowsRecordTable;
        r.flag = r.sex = r.numberIsPlace = r.resultArea = true;
        return r;
    }
}

TTourOrder tourOrderOf(int selector) {
    switch (selector) {
    case 1:
        return TTourOrder::Rating;
    case 2:
        return TTourOrder::Games;
    default:
        return TTourOrder::Score;
    }
}

std::string placeColumn(const TZovRecord& record, bool withCountry) {
    return withCountry ? record.City + ", " + record.Country : record.City;
}

TZovRecord windowsCycleRecord(const TPassport& passport, std::int64_t score) {
    TZovRecord r;
    r.GID = kWindowsRecordTable;
    r.Nick = passport.nick;
    r.City = passport.city;
    r.Country = passport.country;
    r.Score = static_cast<std::int32_t>(score);
    r.R07 = passport.sex;
    r.R09 = "#";
    r.R10 = "#";
    return r;
}

bool sendAllowed(TJudgement nick, TJudgement city, bool passportOpened, bool sent) {
    // A result already sent blocks sending, whatever the judgements.
    if (sent) return false;
    const bool cityOk = city != TJudgement::Bad;
    // Before the passport window is opened, an acceptable nick is enough; after it, only a good
    // one. The city only needs to be not Bad in both cases.
    return passportOpened ? nick == TJudgement::Good && cityOk : nick != TJudgement::Bad && cityOk;
}

std::string firstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t at = 0;
    // Each round takes one lead byte and then its continuation bytes (10xxxxxx), so "Ёж" with
    // count 1 gives the two bytes of "Ё"; count 0 gives an empty text.
    for (std::size_t taken = 0; at < utf8.size() && taken < count; ++taken) {
        ++at;
        while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
    }
    return std::string(utf8.substr(0, at));
}

std::array<std::string, 11> statisticsValues(const TZovStat& stat) {
    std::array<std::string, 11> v;
    v[1] = std::to_string(stat.Stat1);
    v[2] = std::to_string(stat.Stat2);
    v[3] = std::to_string(stat.Stat3);
    // Row 4 is already text and is copied as it stands.
    v[4] = stat.Stat4;
    // Rows 5..10 take StatX[1..6]; StatX[0] and v[0] are not used.
    for (int k = 1; k <= 6; ++k) v[static_cast<std::size_t>(4 + k)] = std::to_string(stat.StatX[k]);
    return v;
}

} // namespace vantor::online

/*
 * Writes, checks, lists and reads the history files. historyGameLine builds the 99-character text
 * of each game and adds its checksums. historyFileText joins the lines with the end line and a
 * totals line summed over the first 99 characters of every line, and checkHistoryText recomputes
 * those totals to judge a file. writeHistory checks numbered files in order and rewrites the first
 * one with room. listHistoryFiles and readHistoryRows read through the same check, so a file that
 * fails it is neither listed nor shown.
 */
#include "records/history.h"

#include "base/atomic_file.h"
#include "base/decimal_checksums.h"
#include "base/fields.h"
#include "base/lines.h"
#include "records/club.h"
#include "records/fixed_numbers.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace vantor {
namespace fs = std::filesystem;

namespace {

// 841 lines of 116 bytes are about 100 KB; a much larger file is not one of ours.
constexpr std::size_t kMaxHistoryBytes = 4 * 1024 * 1024;
constexpr std::size_t kSummedLength = 99;
const std::string kEndPrefix = "$\xC0}";

std::string twoDigits(int value) {
    // Only the last two digits are kept: 5 gives "05" and 2024 gives "24".
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
}

std::string withLineChecksums(std::string first99) {
    // Padding to 99 characters puts the checksums at the same column in every line.
    first99 = padRight(first99, kSummedLength);
    return first99 + formatTripleSum(tripleSum(first99), 5);
}

char kindCode(std::uint8_t kind) {
    switch (static_cast<HistoryKind>(kind)) {
    case HistoryKind::Account:
        return 'A';
    case HistoryKind::Tourney:
        return 'T';
    case HistoryKind::Net:
        return 'N';
    case HistoryKind::Local:
        break;
    }
    // Local, and any unknown kind, is written as 'L'.
    return 'L';
}

} // namespace

std::string formatDate(int year, int month, int day, std::string_view pattern) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        if (c == 'd' && run <= 2) {
            out += run == 2 ? twoDigits(day) : std::to_string(day);
        } else if (c == 'M' && run <= 2) {
            out += run == 2 ? twoDigits(month) : std::to_string(month);
        } else if (c == 'y' && (run == 2 || run == 4)) {
            out += run == 2 ? twoDigits(year % 100) : padLeft(std::to_string(year), 4);
            // Example: 2024, 3, 7 in "dd.MM.yyyy" give "07.03.2024"; the replace turns the year
            // 987 into "0987".
            if (run == 4) std::replace(out.end() - 4, out.end(), ' ', '0');
        } else {
            out.append(pattern.substr(i, run));
        }
        i += run;
    }
    return out;
}

THistoryStamp currentHistoryStamp(std::string_view pattern) {
    return historyStampAt(std::chrono::system_clock::now(), pattern);
}

THistoryStamp historyStampAt(std::chrono::system_clock::time_point when, std::string_view pattern) {
    const std::time_t now = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    // localtime_r is POSIX; tm_year counts from 1900 and tm_mon from 0, hence the corrections
    // below.
    localtime_r(&now, &local);
    return THistoryStamp{
        local.tm_hour, local.tm_min,
        formatDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, pattern)};
}

std::string historyNameOfSeats(const std::vector<std::string>& namesLastSeatFirst) {
    std::string joined;
    for (std::size_t i = 0; i < namesLastSeatFirst.size(); ++i) {
        if (i > 0) joined += '/';
        joined += trimRight(namesLastSeatFirst[i]);
    }
    // Example: "Ann  " and "Bob" give "Ann/Bob"; the cut counts bytes of the code-page text.
    return joined.substr(0, std::min(joined.size(), kHistoryNameLength));
}

std::string historyFileName(std::string_view clubFileName, int number) {
    const std::string_view stem =
        clubFileName.substr(0, clubFileName.size() >= 4 ? clubFileName.size() - 4 : 0);
    return std::string(stem) + "_I" + zeroPadded(static_cast<std::uint64_t>(number), 4) + ".hst";
}

fs::path historyFolder(const fs::path& home) {
    return home / "History";
}

fs::path historyFilePath(const fs::path& home, std::string_view clubFileName, int number) {
    return historyFolder(home) / historyFileName(clubFileName, number);
}

std::string historyGameLine(const THisStr& game, const THistoryStamp& stamp) {
    const int hour = std::clamp(stamp.hour, 0, 23);
    const int minute = std::clamp(stamp.minute, 0, 59);
    // Example: 9:05 becomes " 9:05", five characters wide.
    std::string line = padLeft(std::to_string(hour) + ":" + twoDigits(minute), 5);
    line += padLeft(
        sanitizeName(stamp.date.substr(0, std::min<std::size_t>(stamp.date.size(), 10))), 10);
    line += padRight(sanitizeName(game.HName), kHistoryNameLength);
    line += clampedField(game.HKon, 3);
    line += clampedField(game.HRes, 10);
    double rating = std::isfinite(game.HRei) ? game.HRei : 0.0;
    // These bounds are the widest values that still take 10 characters with two decimals:
    // "9999999,99" and "-999999,99".
    rating = std::clamp(rating, -999999.99, 9999999.99);
    line += ratingTwoDecimals(rating, 10);
    line += kindCode(game.Ac);
    // Time 5, date 10, name 51, games 3, result 10, rating 10, type 1 and nine '#' make the 99
    // summed characters; readHistoryRows reads at these offsets.
    line += std::string(9, '#');
    return withLineChecksums(line);
}

std::string historyEndLine() {
    return withLineChecksums(kEndPrefix + std::string(kSummedLength - kEndPrefix.size(), '#'));
}

std::string historyFileText(const std::vector<std::string>& gameLines) {
    std::string text;
    TTripleSum total;
    for (const std::string& line : gameLines) {
        text += line + "\r\n";
        // Only the summed part of each line counts, matching what checkHistoryText recomputes.
        total += tripleSum(std::string_view(line).substr(0, kSummedLength));
    }
    const std::string end = historyEndLine();
    total += tripleSum(std::string_view(end).substr(0, kSummedLength));
    text += end + "\r\n";
    text += formatTripleSum(total, 10) + "\r\n";
    return text;
}

THistoryCheck checkHistoryText(std::string_view bytes, std::vector<std::string>* lines) {
    THistoryCheck check;
    // A valid file has no more lines than game lines of 114 characters fit into it.
    const std::vector<std::string_view> all =
        splitLines(bytes, bytes.size() / kHistoryLineLength + 3);
    TTripleSum total;
    std::size_t i = 0;
    int games = 0;
    for (; i < all.size(); ++i) {
        const std::string_view line = all[i];
        // Every line up to and including the end line must be at least 114 characters, so the
        // short totals line can only be reached after the loop breaks.
        if (line.size() < kHistoryLineLength) return check;
        // The totals are summed from the lines' texts, not from their own checksum fields: those
        // are written for the reader's eye and do not decide whether a file is ours.
        total += tripleSum(line.substr(0, kSummedLength));
        if (line.substr(0, kEndPrefix.size()) == kEndPrefix) break;
        ++games;
    }
    // Exactly one line must follow the end line; a file without an end line, or an empty file,
    // leaves i at all.size() and fails here.
    if (i + 1 >= all.size() || i + 2 != all.size()) return check; // end line, then the totals
    const std::string_view totals = all[i + 1];
    const auto stored = parseTripleSum(totals, 10);
    // The totals line must be 30 characters long and must parse to the recomputed total.
    if (totals.size() != 30 || !stored || *stored != total) return check;
    check.valid = true;
    check.gameLines = games;
    if (lines) {
        lines->clear();
        for (std::size_t j = 0; j < i; ++j) lines->emplace_back(all[j]);
    }
    return check;
}

THistoryCheck checkHistoryFile(const fs::path& path, std::vector<std::string>* lines) {
    THistoryCheck check;
    std::error_code ec;
    const auto modified = fs::last_write_time(path, ec);
    // A missing file is invalid and leaves modified empty; a file that exists but cannot be read
    // still records its time.
    if (ec) return check;
    const auto bytes = readFileLimited(path, kMaxHistoryBytes);
    if (!bytes) {
        check.modified = modified;
        return check;
    }
    check = checkHistoryText(*bytes, lines);
    check.modified = modified;
    return check;
}

THistoryWrite writeHistory(const fs::path& home, std::string_view clubFileName,
                           const std::vector<THisStr>& games, const THistoryStamp& stamp) {
    THistoryWrite result;
    std::error_code ec;
    fs::create_directories(historyFolder(home), ec);
    // Without the folder nothing is written and ok stays false.
    if (!fs::is_directory(historyFolder(home), ec)) return result;
    // One game at a time, so a file never grows past its 840 lines.
    for (const THisStr& game : games) {
        bool written = false;
        // Each game scans again from file 1; a full file passes the game on to the next number,
        // and when all 9999 files are full the game is not written.
        for (int number = 1; number <= kHistoryMaxFileNumber && !written; ++number) {
            const fs::path path = historyFilePath(home, clubFileName, number);
            std::vector<std::string> lines;
            const THistoryCheck check = checkHistoryFile(path, &lines);
            if (check.valid && check.gameLines >= kHistoryLinesPerFile) continue;
            if (!check.valid) {
                lines.clear();
                if (fs::is_regular_file(path, ec)) {
                    // Keep what was there: a hand-edited file may still matter to its player.
                    fs::path aside = path;
                    aside += ".damaged";
                    fs::rename(path, aside, ec);
                }
            }
            lines.push_back(historyGameLine(game, stamp));
            // The whole file is rewritten with the new line appended; if the write fails,
            // fileNumber keeps the file of the previous game, or 0.
            if (!writeFileAtomic(path, historyFileText(lines))) return result;
            result.fileNumber = number;
            written = true;
        }
        if (!written) return result;
    }
    result.ok = true;
    return result;
}

std::string historyFileDate(fs::file_time_type time, std::string_view pattern) {
    // file_clock::to_sys turns the file time into system time before the local date is formed.
    const auto system = std::chrono::file_clock::to_sys(time);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    std::tm local{};
    localtime_r(&seconds, &local);
    return formatDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, pattern);
}

std::vector<THistoryListEntry> listHistoryFiles(const fs::path& home, std::string_view clubFileName,
                                                const THistoryDateText& dateText) {
    std::vector<THistoryListEntry> list;
    for (int number = 1; number <= kHistoryMaxFileNumber; ++number) {
        const THistoryCheck check = checkHistoryFile(historyFilePath(home, clubFileName, number));
        // The list stops at the first gap, so a missing file 3 also hides a valid file 4.
        if (!check.valid) break;
        const std::string date =
            dateText ? dateText(*check.modified) : historyFileDate(*check.modified);
        list.push_back({number, check.gameLines,
                        "File I" + zeroPadded(static_cast<std::uint64_t>(number), 4) + " " + date});
    }
    return list;
}

std::optional<RecordText> historyTypeText(char typeCode) {
    switch (typeCode) {
    case 'L':
        return RecordText::TypeLocal;
    case 'N':
        return RecordText::TypeNet;
    case 'A':
        return RecordText::TypeAccount;
    case 'T':
        return RecordText::TypeTourney;
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<THistoryRow>> readHistoryRows(const fs::path& path) {
    std::vector<std::string> lines;
    if (!checkHistoryFile(path, &lines).valid) return std::nullopt;
    std::vector<THistoryRow> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines) {
        THistoryRow row;
        row.time = line.substr(0, 5);
        row.date = line.substr(5, 10);
        // The offsets follow the layout of historyGameLine; every checked line is at least 114
        // characters, so each substring is in range.
        row.player = line.substr(15, 51);
        row.games = line.substr(66, 3);
        row.result = line.substr(69, 10);
        row.rating = line.substr(79, 10);
        row.typeCode = line[89];
        row.typeText = historyTypeText(row.typeCode);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::uint32_t> historyTypeColour(char typeCode) {
    switch (typeCode) {
    case 'N':
        return 0x008000u;
    case 'A':
        return 0x0000FFu;
    case 'T':
        return 0xFF0000u;
    // 'L' and unknown codes both return nullopt.
    default:
        return std::nullopt;
    }
}

} // namespace vantor

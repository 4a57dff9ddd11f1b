#include "records/club.h"

#include "base/atomic_file.h"
#include "base/decimal_checksums.h"
#include "base/fields.h"
#include "base/lines.h"
#include "records/fixed_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unistd.h>

namespace vantor {
namespace fs = std::filesystem;

// 37 + 1 + 21 = 59 characters, one member line. It has "#" at character 37 and at character 33, so
// both emptiness tests treat it as empty.
const std::string kEmptyMemberLine = std::string(37, '#') + " " + std::string(21, '#');

namespace {

// A club file is under 1 KB; anything much larger is not one.
constexpr std::size_t kMaxClubBytes = 64 * 1024;

std::size_t expectedLength(int line) {
    if (line <= kMemberSlots) return kMemberLineLength;
    if (line <= kLastTopTenLine) return kTopTenLineLength;
    return kMarkerLineLength;
}

std::int64_t topTenResult(std::string_view line) {
    // A number that cannot be read ranks below every result.
    return parseInteger(fieldAt(line, 21, 6)).value_or(std::numeric_limits<std::int64_t>::min());
}

// An unreadable rating becomes minus infinity, so any readable rating ranks at or above it.
double slotRating(std::string_view line) {
    return memberRating(line).value_or(-std::numeric_limits<double>::infinity());
}

} // namespace

std::string clubFileName(ClubKind kind) {
    return kind == ClubKind::Lan ? "Vantor4.net" : "Vantor4.clb";
}

TClubFile clubFile(const fs::path& folder, ClubKind kind) {
    return TClubFile{folder / clubFileName(kind), false};
}

TClubRead parseClubText(std::string_view bytes) {
    TClubRead read;
    read.status = ClubStatus::Incorrect;
    const std::vector<std::string_view> lines = splitLines(bytes, kClubLineCount + 1);
    const int count = static_cast<int>(lines.size());
    // Any count other than 17 leaves the status Incorrect with structureOk false.
    if (count != kClubLineCount) return read;
    for (int i = 1; i <= count; ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i - 1)];
        if (line.size() != expectedLength(i)) return read;
        read.lines[static_cast<std::size_t>(i)] = std::string(line);
    }
    read.structureOk = true;

    const std::string& check = read.lines[kCheckLine];
    // Positions 11-28 of the check line hold three six-character sums, the layout checkLineFor
    // writes.
    const auto stored = parseTripleSum(std::string_view(check).substr(10), 6);
    std::string body;
    for (int i = 1; i <= kMarkerLine; ++i) body += read.lines[static_cast<std::size_t>(i)];
    const std::string& marker = read.lines[kMarkerLine];
    // The lengths were checked above, so the 28-character marker line has both of these bytes.
    const bool markerOk = static_cast<unsigned char>(marker[0]) == 0xC0 && marker[1] == '}';
    // With a bad sum or marker, structureOk stays true and the lines stay filled, which readTopTen
    // relies on.
    if (stored && *stored == tripleSum(body) && markerOk) read.status = ClubStatus::Ok;
    return read;
}

TClubRead readClubFile(const fs::path& path) {
    std::error_code ec;
    // A missing file, or an error while checking for it, gives the default status Missing.
    if (!fs::exists(path, ec)) return TClubRead{};
    const auto bytes = readFileLimited(path, kMaxClubBytes);
    if (!bytes) {
        TClubRead read;
        read.status = ClubStatus::Incorrect;
        return read;
    }
    return parseClubText(*bytes);
}

TClubRead readClub(const TClubFile& file) {
    TClubRead read = readClubFile(file.path);
    if (read.status == ClubStatus::Missing || read.status == ClubStatus::Incorrect)
        file.damaged = true;
    return read;
}

std::string checkLineFor(const TClubLines& lines) {
    std::string body;
    for (int i = 1; i <= kMarkerLine; ++i) body += lines[static_cast<std::size_t>(i)];
    // Positions 1-10 of the current check line are kept (the language flag and the marker) and the
    // new sums are appended. 10 + 3×6 = 28 characters.
    return padRight(lines[kCheckLine], 10) + formatTripleSum(tripleSum(body), 6);
}

void updateCheckLine(TClubLines& lines) {
    lines[kCheckLine] = checkLineFor(lines);
}

std::string serializeClub(const TClubLines& lines) {
    std::string out;
    for (int i = 1; i <= kClubLineCount; ++i) {
        out += lines[static_cast<std::size_t>(i)];
        out += "\r\n";
    }
    return out;
}

ClubStatus writeClubLines(TClubFile& file, TClubLines& lines) {
    // The check line is updated in the caller's lines even when nothing is written.
    updateCheckLine(lines);
    if (file.unwritable) return ClubStatus::Unwritable;
    return writeFileAtomic(file.path, serializeClub(lines)) ? ClubStatus::Ok
                                                            : ClubStatus::WriteFailed;
}

bool isReadOnlyFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // When the status cannot be read, the file is not treated as read-only.
    if (ec) return false;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) return true;
    // Even with the owner-write bit on, POSIX access decides for the current user.
    return ::access(path.c_str(), W_OK) != 0;
}

TClubVerify verifyClubFile(TClubFile& file) {
    TClubVerify verify;
    const TClubRead read = readClub(file);
    verify.status = read.status;
    if (read.structureOk) {
        // The flag and marker are read whenever the structure is right. Writability is tested only
        // for a file with status Ok.
        verify.russian = read.lines[kCheckLine][0] == '1';
        verify.marker = read.lines[kCheckLine].substr(6, 3);
    }
    if (read.status == ClubStatus::Ok) {
        verify.unwritable = isReadOnlyFile(file.path);
        file.unwritable = verify.unwritable;
    }
    return verify;
}

bool markerSkipsStartupStatistics(std::string_view marker) {
    return marker == "qzo";
}

bool isClubFailure(ClubStatus status) {
    return status != ClubStatus::Ok && status != ClubStatus::Unwritable;
}

std::string clubFailureMessage(ClubStatus status, const fs::path& path, const TRecordWords& word) {
    const std::string quoted = "\"" + path.string() + "\"";
    switch (status) {
    case ClubStatus::Missing:
        return word(RecordText::CantFindTheFile) + " " + quoted + "!";
    case ClubStatus::Incorrect:
        return word(RecordText::TheIncorrectFile) + " " + quoted + "!";
    case ClubStatus::WriteFailed:
        return word(RecordText::DiskWriteError);
    case ClubStatus::Unwritable:
        return clubAttributesWarning(path, word);
    case ClubStatus::Ok:
        break;
    }
    return {};
}

std::string clubAttributesWarning(const fs::path& path, const TRecordWords& word) {
    // The two texts carry the double quotes around the path.
    return word(RecordText::TheFileQuote) + path.string() +
           word(RecordText::HasIncorrectAttributes);
}

bool memberSlotEmptyForStore(std::string_view line) {
    return line.size() < 37 || line[36] == '#';
}
bool memberSlotEmptyForMenu(std::string_view line) {
    return line.size() < 33 || line[32] == '#';
}

// Each byte becomes its code plus 317, as three digits. Example: "A" (65) gives "382" and a space
// gives "349". Byte 255 gives 572, which still fits in three digits.
std::string encodePassword(std::string_view password) {
    const std::string padded = padRight(password, kPasswordLength);
    std::string out;
    for (const char c : padded) {
        const int code = static_cast<unsigned char>(c) + kPasswordOffset;
        out += static_cast<char>('0' + code / 100);
        out += static_cast<char>('0' + code / 10 % 10);
        out += static_cast<char>('0' + code % 10);
    }
    return out;
}

// The reverse of encodePassword: "382" gives 65, while "100" gives -217 and is refused.
std::optional<std::string> decodePassword(std::string_view digits) {
    if (digits.size() != 3 * kPasswordLength) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < digits.size(); i += 3) {
        int code = 0;
        for (std::size_t j = i; j < i + 3; ++j) {
            if (digits[j] < '0' || digits[j] > '9') return std::nullopt;
            code = code * 10 + (digits[j] - '0');
        }
        code -= kPasswordOffset;
        if (code < 0 || code > 255) return std::nullopt;
        out += static_cast<char>(code);
    }
    return out;
}

std::string sanitizeName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        // Only bytes below 0x20 and 0x7F change. Code-page-1251 letters of 0x80 and above are
        // kept.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    }
    return out;
}

std::string buildMemberLine(const TMemberFields& fields, bool* clamped) {
    double rating = fields.rating;
    // The negated test also catches NaN, which becomes 0; other values below -99.99 become -99.99.
    // clamped is only ever set to true, so the caller starts it at false.
    if (!(rating >= -99.99)) rating = std::isnan(rating) ? 0.0 : -99.99;
    if (rating > 99.99) rating = 99.99;
    if (clamped && rating != fields.rating) *clamped = true;
    // Line layout: name 1-20, rating 21-30, games 31-37, a space at 38, score 39-44 and password
    // 45-59, 59 characters in all.
    std::string line = padRight(sanitizeName(fields.name), kNameLength);
    line += ratingSixDecimals(rating);
    line += clampedField(fields.gamesPlayed, 7, clamped);
    line += ' ';
    line += clampedField(fields.generalScore, 6, clamped);
    line += padRight(fields.encodedPassword, 15);
    return line;
}

std::optional<double> memberRating(std::string_view line) {
    return parseRatingText(fieldAt(line, 21, 10));
}

TTopTenEntry parseTopTenLine(std::string_view line) {
    return TTopTenEntry{std::string(trim(fieldAt(line, 1, kNameLength))),
                        std::string(trim(fieldAt(line, kNameLength + 1, 6)))};
}

// A club file with a bad checksum still yields its entries, because only structureOk is tested
// here.
std::array<TTopTenEntry, 10> readTopTen(const fs::path& path) {
    std::array<TTopTenEntry, 10> entries;
    const TClubRead read = readClubFile(path);
    if (!read.structureOk) return entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = parseTopTenLine(read.lines[kFirstTopTenLine + i]);
    return entries;
}

void removeMemberLines(TClubLines& lines, int slot) {
    // A slot outside 1-5 changes nothing and is not reported.
    if (slot < 1 || slot > kMemberSlots) return;
    for (int i = slot; i < kMemberSlots; ++i)
        lines[static_cast<std::size_t>(i)] = lines[static_cast<std::size_t>(i + 1)];
    lines[kMemberSlots] = kEmptyMemberLine;
}

TStoreOutcome storeMemberLines(TClubLines& lines, std::string newLine, bool endOfCycle) {
    TStoreOutcome outcome;
    newLine = padRight(newLine, kMemberLineLength);
    // A line break or other control byte inside the line would split the file's lines.
    for (char& c : newLine)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (endOfCycle) {
        // The score at positions 39-44 closes the cycle; an unreadable score counts as 0.
        outcome.cycleResult = parseInteger(fieldAt(newLine, 39, 6)).value_or(0);
        for (int i = kFirstTopTenLine; i <= kLastTopTenLine; ++i) {
            if (topTenResult(lines[static_cast<std::size_t>(i)]) <= outcome.cycleResult) {
                for (int j = kLastTopTenLine; j > i; --j)
                    lines[static_cast<std::size_t>(j)] = lines[static_cast<std::size_t>(j - 1)];
                // Name (20 characters) plus score (6) gives the 26-character top-ten line.
                lines[static_cast<std::size_t>(i)] = newLine.substr(0, 20) + newLine.substr(38, 6);
                outcome.topTenPlace = i - kFirstTopTenLine + 1;
                break;
            }
        }
        // The score field becomes a right-aligned 0, so the stored member starts the new cycle
        // from 0.
        newLine.replace(38, 6, "     0");
    }

    const double rating = slotRating(newLine);
    for (int slot = 1; slot <= kMemberSlots; ++slot) {
        const std::string& line = lines[static_cast<std::size_t>(slot)];
        if (memberSlotEmptyForStore(line) || slotRating(line) <= rating) {
            for (int j = kMemberSlots; j > slot; --j)
                lines[static_cast<std::size_t>(j)] = lines[static_cast<std::size_t>(j - 1)];
            lines[static_cast<std::size_t>(slot)] = newLine;
            outcome.memberSlot = slot;
            break;
        }
    }
    return outcome;
}

ClubStatus removeMember(TClubFile& file, int slot) {
    // Out-of-range slots return Ok without touching the file.
    if (slot < 1 || slot > kMemberSlots) return ClubStatus::Ok;
    TClubRead read = readClub(file);
    // A file damaged during the run is not rewritten: new checksums would hide the damage.
    if (read.status != ClubStatus::Ok) return read.status;
    removeMemberLines(read.lines, slot);
    return writeClubLines(file, read.lines);
}

TStoreOutcome storeMember(TClubFile& file, std::string_view newLine, bool endOfCycle) {
    TClubRead read = readClub(file);
    if (read.status != ClubStatus::Ok) {
        TStoreOutcome failed;
        failed.status = read.status;
        return failed;
    }
    // Top ten and member placement go to disk in one rewrite, so they cannot part company.
    TStoreOutcome outcome = storeMemberLines(read.lines, std::string(newLine), endOfCycle);
    // A failed or refused write is reported in status, while topTenPlace and memberSlot still say
    // where the line would have gone.
    outcome.status = writeClubLines(file, read.lines);
    return outcome;
}

std::string clubTemplate(ClubKind kind) {
    struct Entry {
        const char* name;
        int result;
    };
    // Results a good cycle can beat; the best need a strong cycle.
    static constexpr Entry computerTop[10] = {{"Aldo Fenwright", 420}, {"Mirela Stoke", 360},
                                              {"Tobin Harrow", 310},   {"Ysolde Marr", 260},
                                              {"Kasimir Dunn", 215},   {"Petra Vell", 170},
                                              {"Oren Brackley", 130},  {"Lidia Ferro", 95},
                                              {"Jory Quill", 60},      {"Nessa Crane", 30}};
    static constexpr Entry lanTop[10] = {
        {"Brann Oakes", 400}, {"Celia Wend", 340}, {"Dario Pike", 290}, {"Elke Morrow", 240},
        {"Fenn Harlow", 200}, {"Greta Lind", 160}, {"Hugo Spire", 120}, {"Ilsa Thorne", 85},
        {"Jasper Rook", 50},  {"Kira Vale", 25}};
    const Entry* top = kind == ClubKind::Lan ? lanTop : computerTop;

    TClubLines lines;
    // New clubs have no members: all five slots get the empty line.
    for (int i = 1; i <= kMemberSlots; ++i) lines[static_cast<std::size_t>(i)] = kEmptyMemberLine;
    for (int i = 0; i < 10; ++i)
        lines[static_cast<std::size_t>(kFirstTopTenLine + i)] =
            padRight(top[i].name, kNameLength) + rightAligned(top[i].result, 6);
    // The marker line is byte 0xC0 and "}" followed by 26 padded characters, 28 in all, which
    // parseClubText checks.
    lines[kMarkerLine] = std::string("\xC0}") + padRight("Vantor-Lumora club", 26);
    // Position 1 "0": no forced Russian interface; positions 7-9 our installation marker.
    lines[kCheckLine] = "0VL40vlm#0";
    updateCheckLine(lines);
    return serializeClub(lines);
}

// Existing files are never overwritten. An error creating the folder surfaces as a failed write,
// which makes the result false.
bool seedClubFiles(const fs::path& folder) {
    bool ok = true;
    for (const ClubKind kind : {ClubKind::Computer, ClubKind::Lan}) {
        const fs::path path = folder / clubFileName(kind);
        std::error_code ec;
        if (fs::exists(path, ec)) continue;
        fs::create_directories(folder, ec);
        if (!writeFileAtomic(path, clubTemplate(kind))) ok = false;
    }
    return ok;
}

} // namespace vantor

/*
 * Plays short sounds through one sink. PlayCue looks up a built-in wave, and SpeakCard reads a
 * card's voice clip from the voice pack. Both decode to PCM and hand it to play(), which stops
 * whatever is sounding. For a waiting call outside instant mode, play() blocks until the end while
 * waitingDepth_ counts the wait. voiceClipName builds a clip's name from a card code and a
 * language.
 */
#include "media/cues.h"

#include "assets/sounds.h"
#include "packs/pack.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace vantor {
namespace {
constexpr std::uint32_t kLongestVoiceClipMs = 20000;
} // namespace

TCuePlayer::TCuePlayer(TSoundSink& sink, const TSettings& settings, bool instant)
    : sink_(sink), settings_(settings), instant_(instant) {}

void TCuePlayer::play(TSoundClip clip, bool wait) {
    if (sink_.playing()) sink_.stop();
    sink_.start(clip);
    if (!wait || instant_) return;
    // A counter rather than a flag keeps IsCueWaiting true until the outermost wait returns.
    ++waitingDepth_;
    sink_.waitForEnd();
    --waitingDepth_;
}

void TCuePlayer::PlayCue(std::string_view name, bool wait) {
    // The sound switch gates cues only, not SpeakCard.
    if (!settings_.SoundOn) return;
    const std::vector<std::uint8_t>* wave = builtinSound(name);
    if (!wave) return;
    std::optional<TPcmSound> sound = decodeWave(*wave);
    if (!sound) return;
    // The clip carries the name given by builtinSoundName for the requested name.
    play({std::string(builtinSoundName(name)), std::move(*sound)}, wait);
}

bool TCuePlayer::SpeakCard(const TCardCode& code, bool wait) {
    TPack pack;
    if (pack.openPack(kVoicePack) != TPackStatus::Ok) return false;
    const std::string name = voiceClipName(code, settings_.Language);
    // A code that is no card plays nothing but still returns true, because the pack was found.
    if (name.empty()) return true;
    const std::optional<std::vector<std::uint8_t>> bytes = pack.readRcData(name);
    pack.close(); // the clip is in memory now; the pack is not kept open
    if (!bytes) return true;
    std::optional<TPcmSound> sound = decodeWave(*bytes);
    // A card's name lasts a second or two; a clip of minutes is a damaged or foreign pack.
    if (!sound || sound->samples.empty() || sound->milliseconds() > kLongestVoiceClipMs)
        return true;
    play({name, std::move(*sound)}, wait);
    return true;
}

std::string_view voiceLanguagePart(TLanguage language) {
    static constexpr std::string_view parts[kLanguageCount] = {"Eng", "Rus", "Deu", "Fra", "Spa",
                                                               "Chi", "Ita", "Cze", "Jap", "Kor"};
    // The table is sized kLanguageCount and indexed by languageIndex.
    return parts[languageIndex(language)];
}

std::string voiceClipName(const TCardCode& code, TLanguage language) {
    // A card code is two characters, rank then suit.
    if (code.length != 2) return {};
    const char rank = code.chars[0], suit = code.chars[1];
    std::string name;
    // For a joker, the second character '1', '2' or '3' picks the clip, and any other value yields
    // no name.
    if (rank == kRankJoker) {
        switch (suit) {
        case '1':
            name = "XJBl";
            break;
        case '2':
            name = "XJRd";
            break;
        case '3':
            name = "XJBk";
            break;
        default:
            return {};
        }
    } else {
        switch (suit) {
        case '\xE1':
            name = "Bu";
            break;
        case '\xF7':
            name = "Ch";
            break;
        case '\xEA':
            name = "Kr";
            break;
        case '\xEF':
            name = "Pi";
            break;
        default:
            return {};
        }
        // Ranks 2..9 are zero-padded ('7' gives "07") and '1' gives "10". Worked example: a queen
        // whose suit maps to "Ch", in the first language, gives "Ch3QVoiceEng".
        if (rank >= '2' && rank <= '9') {
            name += '0';
            name += rank;
        } else if (rank == '1') {
            name += "10";
        } else if (rank == kRankJack) {
            name += "2J";
        } else if (rank == kRankQueen) {
            name += "3Q";
        } else if (rank == kRankKing) {
            name += "4K";
        } else if (rank == kRankAce) {
            name += "5A";
        } else {
            return {};
        }
    }
    name += "Voice";
    name += voiceLanguagePart(language);
    return name;
}

} // namespace vantor

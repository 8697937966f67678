/*
 * Turns languages and text keys into names and back. The switches hold the spellings, and parsing
 * walks the ALL_ arrays comparing against ToString, so both directions share one source. The names
 * also act as data: they are matched against the text table's row keys, the font entries and the
 * stored language, so changing a string here cuts off content saved under the old one.
 */
#include <string_view>

#include "localization/available_language.hpp"
#include "localization/localized_text_key.hpp"

namespace AutoLocalization {

std::string_view ToString(AvailableLanguage language) {
    // The switch has no default label, which lets a compiler warn when a new enumerator lacks a
    // case. A value outside the enumerators falls through to the empty name.
    switch (language) {
        case AvailableLanguage::English: return "English";
        case AvailableLanguage::Japanese: return "Japanese";
        case AvailableLanguage::German: return "German";
        case AvailableLanguage::French: return "French";
        case AvailableLanguage::Italian: return "Italian";
    }
    return "";
}

// The match is exact and case-sensitive: "German" parses, "german" does not. A language must be in
// ALL_LANGUAGES to be found, even if ToString knows it.
std::optional<AvailableLanguage> ParseAvailableLanguage(std::string_view name) {
    for (AvailableLanguage l : ALL_LANGUAGES)
        if (ToString(l) == name) return l;
    return std::nullopt;
}

// The mixed "msg" and "Msg" prefixes are significant, because GetExcelData compares this name with
// cell 0 character by character.
std::string_view ToString(LocalizedTextKey key) {
    using K = LocalizedTextKey;
    switch (key) {
        case K::Language: return "Language";
        case K::None: return "None";
        case K::msgFirstRunTitle: return "msgFirstRunTitle";
        case K::MsgThanks: return "MsgThanks";
        case K::MsgReviewRequest: return "MsgReviewRequest";
        case K::msgNoMore: return "msgNoMore";
        case K::msgExitAppTitle: return "msgExitAppTitle";
        case K::msgExitAppMessage: return "msgExitAppMessage";
        case K::msgTitleDataUpdate: return "msgTitleDataUpdate";
        case K::msgDataUpdate: return "msgDataUpdate";
        case K::msgTitleDataUpdateError: return "msgTitleDataUpdateError";
        case K::msgDataUpdateError: return "msgDataUpdateError";
        case K::msgTitleCompeteDownLoad: return "msgTitleCompeteDownLoad";
        case K::msgCompeteDownLoad: return "msgCompeteDownLoad";
        case K::btnResumeUp: return "btnResumeUp";
        case K::msgTitleBackMenu: return "msgTitleBackMenu";
        case K::msgBackMenu: return "msgBackMenu";
        case K::msgPrivacyPolicy: return "msgPrivacyPolicy";
        case K::msgOpenPage: return "msgOpenPage";
        case K::AppTitle: return "AppTitle";
        case K::msgFirstMsg1: return "msgFirstMsg1";
        case K::msgFirstMsg2: return "msgFirstMsg2";
        case K::msgFirstMsg3: return "msgFirstMsg3";
        case K::msgFirstMsg4: return "msgFirstMsg4";
        case K::msgFirstMsg5: return "msgFirstMsg5";
        case K::TweetTitle: return "TweetTitle";
        case K::TweetMessageDefault: return "TweetMessageDefault";
        case K::TweetMessageArcade: return "TweetMessageArcade";
        case K::TweetMessageChallenge: return "TweetMessageChallenge";
        case K::msgTitleTutorial: return "msgTitleTutorial";
        case K::msgTutorial1: return "msgTutorial1";
        case K::msgTutorial2: return "msgTutorial2";
        case K::msgTutorial3: return "msgTutorial3";
        case K::msgTutorial4: return "msgTutorial4";
        case K::msgTutorial5: return "msgTutorial5";
        case K::msgTutorial6: return "msgTutorial6";
        case K::msgTutorialComplete: return "msgTutorialComplete";
        case K::msgTutorialFail: return "msgTutorialFail";
        case K::msgTutorialFinish: return "msgTutorialFinish";
    }
    // Reached for a number without an enumerator, such as 7, which lies in the gap between
    // MsgReviewRequest and msgNoMore.
    return "";
}

// Tries the keys in array order with an exact comparison, so "MsgNoMore" gives nothing while
// "msgNoMore" gives its key.
std::optional<LocalizedTextKey> ParseLocalizedTextKey(std::string_view name) {
    for (LocalizedTextKey k : ALL_TEXT_KEYS)
        if (ToString(k) == name) return k;
    return std::nullopt;
}

}  // namespace AutoLocalization

/*
 * Gives the texts fixed numbers, an array to iterate over them and a conversion to names and back.
 * The text table is searched by name, so the numbers do not select rows. A new key needs an
 * enumerator, an entry in ALL_TEXT_KEYS and a case in ToString: without the entry it cannot be
 * parsed, and without the case its name is empty.
 */
#pragma once
// The rows of the text table; an enumerator's name is its row key.
#include <optional>
#include <string_view>

namespace AutoLocalization {

// The values jump from 4 to 10, so a value is not an index into ALL_TEXT_KEYS: msgNoMore has value
// 10 but sits at index 5.
enum class LocalizedTextKey {
    Language = 0,
    // An ordinary key as far as lookups go: it searches for a row named "None" and shows "None" if
    // there is no such row.
    None = 1,
    msgFirstRunTitle = 2,
    MsgThanks = 3,
    MsgReviewRequest = 4,
    msgNoMore = 10,
    msgExitAppTitle = 11,
    msgExitAppMessage = 12,
    msgTitleDataUpdate = 13,
    msgDataUpdate = 14,
    msgTitleDataUpdateError = 15,
    msgDataUpdateError = 16,
    msgTitleCompeteDownLoad = 17,
    msgCompeteDownLoad = 18,
    btnResumeUp = 19,
    msgTitleBackMenu = 20,
    msgBackMenu = 21,
    msgPrivacyPolicy = 22,
    msgOpenPage = 23,
    AppTitle = 24,
    msgFirstMsg1 = 25,
    msgFirstMsg2 = 26,
    msgFirstMsg3 = 27,
    msgFirstMsg4 = 28,
    msgFirstMsg5 = 29,
    TweetTitle = 30,
    TweetMessageDefault = 31,
    TweetMessageArcade = 32,
    TweetMessageChallenge = 33,
    msgTitleTutorial = 34,
    msgTutorial1 = 35,
    msgTutorial2 = 36,
    msgTutorial3 = 37,
    msgTutorial4 = 38,
    msgTutorial5 = 39,
    msgTutorial6 = 40,
    msgTutorialComplete = 41,
    msgTutorialFail = 42,
    msgTutorialFinish = 43,
};

// Every key in value order.
inline constexpr LocalizedTextKey ALL_TEXT_KEYS[] = {
    LocalizedTextKey::Language, LocalizedTextKey::None, LocalizedTextKey::msgFirstRunTitle,
    LocalizedTextKey::MsgThanks, LocalizedTextKey::MsgReviewRequest, LocalizedTextKey::msgNoMore,
    LocalizedTextKey::msgExitAppTitle, LocalizedTextKey::msgExitAppMessage, LocalizedTextKey::msgTitleDataUpdate,
    LocalizedTextKey::msgDataUpdate, LocalizedTextKey::msgTitleDataUpdateError, LocalizedTextKey::msgDataUpdateError,
    LocalizedTextKey::msgTitleCompeteDownLoad, LocalizedTextKey::msgCompeteDownLoad, LocalizedTextKey::btnResumeUp,
    LocalizedTextKey::msgTitleBackMenu, LocalizedTextKey::msgBackMenu, LocalizedTextKey::msgPrivacyPolicy,
    LocalizedTextKey::msgOpenPage, LocalizedTextKey::AppTitle, LocalizedTextKey::msgFirstMsg1,
    LocalizedTextKey::msgFirstMsg2, LocalizedTextKey::msgFirstMsg3, LocalizedTextKey::msgFirstMsg4,
    LocalizedTextKey::msgFirstMsg5, LocalizedTextKey::TweetTitle, LocalizedTextKey::TweetMessageDefault,
    LocalizedTextKey::TweetMessageArcade, LocalizedTextKey::TweetMessageChallenge, LocalizedTextKey::msgTitleTutorial,
    LocalizedTextKey::msgTutorial1, LocalizedTextKey::msgTutorial2, LocalizedTextKey::msgTutorial3,
    LocalizedTextKey::msgTutorial4, LocalizedTextKey::msgTutorial5, LocalizedTextKey::msgTutorial6,
    LocalizedTextKey::msgTutorialComplete, LocalizedTextKey::msgTutorialFail, LocalizedTextKey::msgTutorialFinish,
};

// The view points at a string literal, so it stays valid for the whole run.
std::string_view ToString(LocalizedTextKey key);
// Accepts the exact spelling of an enumerator and gives nothing for other input.
std::optional<LocalizedTextKey> ParseLocalizedTextKey(std::string_view name);

}  // namespace AutoLocalization

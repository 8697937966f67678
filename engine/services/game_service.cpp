/*
 * Keeps scores and progress in two maps that mirror one JSON file in the data folder. Reports,
 * ShowScreen and the two getters first go through EnsureLoaded, and a report that improves on the
 * stored value rewrites the whole file through Save. Being signed in gates the reports only;
 * stored values can be read without it. Callbacks run before the reporting call returns.
 */
#include "engine/services/game_service.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/file_util.hpp"

namespace engine {

std::string LocalGameService::FilePath() const {
    return JoinPath(Application::persistentDataPath(), FILE_NAME);
}

// Remembers the path as well as the flag: when the data folder changes, the maps and both failure
// flags are reset and the new folder's file is read.
void LocalGameService::EnsureLoaded() {
    const std::string path = FilePath();
    if (loaded_ && loadedFrom_ == path) return;
    // Set before reading, so a file that fails to load is not tried and logged again on every
    // call.
    loaded_ = true;
    loadedFrom_ = path;
    scores_.clear();
    progress_.clear();
    leaveFile_ = false;
    writeFailed_ = false;
    RemoveLeftoverTemporaries(path);
    std::string error;
    const auto text = ReadFileText(path, &error);
    if (!text) {
        if (error.empty()) return;  // none yet
        leaveFile_ = true;
        Log::Error("Game service file " + path + " cannot be read (" + error +
                   "); starting with no scores and leaving it as it is");
        return;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // one test below covers broken and wrongly shaped files.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        // Moving the damaged file aside frees its name for the next Save; if that fails,
        // leaveFile_ keeps Save away from it.
        if (auto kept = KeepAsDamaged(path, &error)) {
            Log::Error("Game service file " + path + " is not readable; kept as " + *kept + "; starting with no scores");
        } else {
            leaveFile_ = true;
            Log::Error("Game service file " + path + " is not readable and could not be moved aside (" + error +
                       "); starting with no scores and leaving it as it is");
        }
        return;
    }
    // Entries are checked one by one, so a bad one does not cost the others: a score of 12.5 is
    // skipped, while progress below accepts both 12 and 12.5.
    if (auto it = j.find("leaderboards"); it != j.end() && it->is_object())
        for (auto e = it->begin(); e != it->end(); ++e)
            if (e->is_number_integer()) scores_[e.key()] = e->get<int64_t>();
    if (auto it = j.find("achievements"); it != j.end() && it->is_object())
        for (auto e = it->begin(); e != it->end(); ++e)
            if (e->is_number()) progress_[e.key()] = e->get<double>();
}

bool LocalGameService::Save() {
    nlohmann::json j;
    j["leaderboards"] = nlohmann::json::object();
    j["achievements"] = nlohmann::json::object();
    for (auto& [k, v] : scores_) j["leaderboards"][k] = v;
    for (auto& [k, v] : progress_) j["achievements"][k] = v;
    // The maps keep the new value for this run even though nothing is written.
    if (leaveFile_) return false;
    std::string error;
    // Writes to the path the maps were read from, so EnsureLoaded must have run first.
    if (!WriteFileAtomic(loadedFrom_, j.dump(2) + "\n", &error)) {
        if (!writeFailed_) Log::Warning("Game service could not store its file: " + error);
        writeFailed_ = true;
        return false;
    }
    writeFailed_ = false;
    return true;
}

void LocalGameService::Authenticate(Callback done) {
    signedIn_ = true;
    if (done) done(true);
}

void LocalGameService::ReportScore(std::string_view leaderboardId, int64_t score, Callback done) {
    bool ok = false;
    if (signedIn_) {
        EnsureLoaded();
        auto it = scores_.find(leaderboardId);
        // With 120 stored, 150 replaces it and is saved, while 100 or 120 answers true without
        // touching the file. A first score is taken whatever its value, even a negative one.
        if (it == scores_.end() || score > it->second) {
            scores_[std::string(leaderboardId)] = score;
            ok = Save();
        } else {
            ok = true;
        }
    }
    if (done) done(ok);
}

void LocalGameService::ReportProgress(std::string_view achievementId, double percent, Callback done) {
    bool ok = false;
    if (signedIn_) {
        EnsureLoaded();
        auto it = progress_.find(achievementId);
        if (it == progress_.end() || percent > it->second) {
            progress_[std::string(achievementId)] = percent;
            ok = Save();
        } else {
            ok = true;
        }
    }
    if (done) done(ok);
}

void LocalGameService::ShowScreen(Screen screen) {
    EnsureLoaded();
    // With no subscriber to draw the screen, the stored values go to the log instead.
    if (screenRequested.Count() == 0) {
        if (screen == Screen::Leaderboards)
            for (auto& [k, v] : scores_) Log::Info("Leaderboard " + k + ": " + std::to_string(v));
        else
            for (auto& [k, v] : progress_) Log::Info("Achievement " + k + ": " + std::to_string(v) + " %");
    }
    screenRequested.Invoke(screen);
}

// The reference is to the live map, so later reports and a reload for another folder show through
// it.
const std::map<std::string, int64_t, std::less<>>& LocalGameService::Scores() {
    EnsureLoaded();
    return scores_;
}
const std::map<std::string, double, std::less<>>& LocalGameService::Progress() {
    EnsureLoaded();
    return progress_;
}

}  // namespace engine

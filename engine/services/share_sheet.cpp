/*
 * Records the request, then tries the clipboard writer and, when that is unset or returns false,
 * an atomic write of the fallback file. The place that took the text is named in one message,
 * which goes to the notifier if set and to the log in either case.
 */
#include "engine/services/share_sheet.hpp"

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/file_util.hpp"

namespace engine {

void LocalShareSheet::Share(const ShareRequest& request) {
    last_ = request;
    lastClip_ = request.text + "\n" + request.link;
    std::string where;
    if (clipboardWriter && clipboardWriter(lastClip_)) {
        where = "the clipboard";
    } else {
        const std::string path = JoinPath(Application::persistentDataPath(), FALLBACK_FILE);
        std::string error;
        // The file gets a closing newline that lastClipboardText does not have.
        if (WriteFileAtomic(path, lastClip_ + "\n", &error)) {
            where = path;
        } else {
            Log::Warning("Share text could not be stored: " + error);
            where = "nowhere";
        }
    }
    std::string message = "Share text and link copied to " + where + ".";
    if (request.imagePath) message += " Picture: " + *request.imagePath;
    if (notifier) notifier(message);
    Log::Info(message);
}

}  // namespace engine

#pragma once
// The share sheet. The local one puts the text and the link on the clipboard (the window's, when
// the window backend has set a clipboard writer; otherwise the file "share.txt" in the data folder),
// names the image that would go with them and tells the player so.
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct ShareRequest {
    std::string text;
    std::string link;
    std::optional<std::string> imagePath;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

class LocalShareSheet : public ShareSheet {
public:
    static constexpr const char* FALLBACK_FILE = "share.txt";

    void Share(const ShareRequest& request) override;

    // Set by the window backend: writes text to the system clipboard, true on success.
    std::function<bool(const std::string&)> clipboardWriter;
    // Set by the UI: shows a short message to the player. Without it the message goes to the log.
    std::function<void(const std::string&)> notifier;

    const std::optional<ShareRequest>& last() const { return last_; }
    // What went to the clipboard (or the fallback file) the last time.
    const std::string& lastClipboardText() const { return lastClip_; }

private:
    std::optional<ShareRequest> last_;
    std::string lastClip_;
};

}  // namespace engine

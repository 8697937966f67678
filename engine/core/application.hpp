#pragma once
// Facts about the running application and the few things it asks of the platform.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Application {
public:
    static std::string version();
    static std::string platform();  // "Linux"
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool on);

    // The persistent data folder: --data-dir, else $XDG_DATA_HOME/hoplark, else ~/.local/share/hoplark.
    // Created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // The user's language by name ("English", "Japanese", "German", "French", "Italian", ...),
    // read from LC_ALL, LC_MESSAGES or LANG; "Unknown" when none is set.
    static std::string systemLanguage();

    // Opens an http or https page in the desktop's browser (never through a shell). Other
    // addresses are refused with a warning. With opening switched off (batch mode, tests) the
    // address is only recorded.
    static bool OpenURL(std::string_view url);
    static void SetUrlOpeningEnabled(bool on);
    static const std::vector<std::string>& OpenedUrls();
    static void ClearOpenedUrls();

    static void Quit();
    static NetworkReachability internetReachability();

    static std::string deviceModel();
    static std::string graphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);
};

}  // namespace engine

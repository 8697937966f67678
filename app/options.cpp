/*
 * Turns the command line into an AppOptions value and holds the help text. ParseOptions goes
 * through the arguments once, left to right; options with a value take the following argument, and
 * numbers go through ToInt with their own limits. The first bad argument ends the parse with a
 * message and no result, so a caller never gets half-filled options. When an option is repeated,
 * the last value wins.
 */
#include "app/options.hpp"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {
bool ToInt(std::string_view s, long long lo, long long hi, long long* out) {
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be the number: for "60fps" from_chars stops at the f, so r.ptr falls
    // short of the end. Empty and overflowing text set r.ec. The output is written only on
    // success.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi) return false;
    *out = v;
    return true;
}
}  // namespace

const char* Usage() {
    return "usage: hoplark [--batch] [--frames N] [--seed S] [--data-dir DIR] [--scene NAME]\n"
           "               [--screenshot FILE] [--size WxH] [--fullscreen] [--remote-settings FILE]\n"
           "  --batch            no window and no audio; steps the frame loop at 1/60 s\n"
           "  --frames N         run N frames, then exit (batch default 600, with --screenshot 1)\n"
           "  --seed S           seed of the random generator\n"
           "  --data-dir DIR     folder of saved records and preferences\n"
           "  --scene NAME       scene to start in\n"
           "  --screenshot FILE  draw the frames offscreen when there is no display, write the\n"
           "                     last one to FILE (PNG) and exit\n"
           "  --size WxH         window size (default 720x1280)\n"
           "  --fullscreen       start full screen\n"
           "  --remote-settings FILE  remote settings file to read\n";
}

std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string* error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Captures i by reference and moves it on, so the loop does not read the value as an
        // option. The value is taken as it stands, even if it begins with dashes.
        auto value = [&](std::string_view* out) {
            if (i + 1 >= argc) {
                *error = "option " + std::string(a) + " needs a value";
                return false;
            }
            *out = argv[++i];
            return true;
        };
        std::string_view v;
        long long n = 0;
        if (a == "--batch") {
            o.batch = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later still gives an error instead of
            // the help.
            o.help = true;
        } else if (a == "--frames") {
            if (!value(&v)) return std::nullopt;
            // The upper limit fits an int, so the cast below loses nothing.
            if (!ToInt(v, 0, 100000000, &n)) {
                *error = "--frames needs a whole number of frames, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value(&v)) return std::nullopt;
            if (!ToInt(v, 0, 4294967295LL, &n)) {
                *error = "--seed needs a number from 0 to 4294967295, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(n);
            // Tells a given seed of 0 from no seed at all.
            o.seedSet = true;
        } else if (a == "--data-dir") {
            if (!value(&v)) return std::nullopt;
            if (v.empty()) {
                *error = "--data-dir needs a folder, not an empty name";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--scene") {
            if (!value(&v)) return std::nullopt;
            o.scene = v;
        } else if (a == "--screenshot") {
            if (!value(&v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--remote-settings") {
            if (!value(&v)) return std::nullopt;
            o.remoteSettings = v;
        } else if (a == "--size") {
            if (!value(&v)) return std::nullopt;
            // Splits at the first x: "720x1280" gives 720 and 1280. "720x" fails on its empty
            // height and "1x2x3" on its width below 64.
            const auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string_view::npos || !ToInt(v.substr(0, x), 64, 16384, &w) ||
                !ToInt(v.substr(x + 1), 64, 16384, &h)) {
                *error = "--size needs WIDTHxHEIGHT, for example 720x1280, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            *error = "unknown option '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    return o;
}

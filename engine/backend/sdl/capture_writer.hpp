#pragma once
// Encodes captured frames as PNG and writes them on a worker thread, so the frame loop only
// pays for reading the pixels back.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::sdl {

class CaptureWriter {
public:
    CaptureWriter();
    ~CaptureWriter();  // writes what is queued, then stops
    CaptureWriter(const CaptureWriter&) = delete;
    CaptureWriter& operator=(const CaptureWriter&) = delete;

    // rgb: width x height x 3 bytes, bottom row first (as GL reads them).
    void Enqueue(std::string path, int width, int height, std::vector<uint8_t> rgb);
    // Blocks until every queued capture is written.
    void Flush();

    // Encodes and writes one image now; false with a reason on failure.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbBottomUp,
                         std::string* error);

private:
    struct Job {
        std::string path;
        int width, height;
        std::vector<uint8_t> rgb;
    };
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine::sdl

/*
 * Takes captured frames from callers and turns them into PNG files on one worker thread, in the
 * order they were queued. Enqueue adds a job and wakes Loop, which takes it out and runs WritePng
 * with the mutex released; Flush waits on idle_ until nothing is queued or being written. The
 * mutex guards jobs_, busy_ and stop_.
 */
#include "engine/backend/sdl/capture_writer.hpp"

#include <stb/stb_image_write.h>

#include <cstring>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/storage/file_util.hpp"

namespace engine::sdl {

// Loop may run at once; thread_ is declared last, so the mutex, conditions and queue it uses
// already exist.
CaptureWriter::CaptureWriter() : thread_([this] { Loop(); }) {}

CaptureWriter::~CaptureWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CaptureWriter::Enqueue(std::string path, int width, int height, std::vector<uint8_t> rgb) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(path), width, height, std::move(rgb)});
    }
    wake_.notify_one();
}

void CaptureWriter::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job has left it while its file is still being
    // written.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void CaptureWriter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            // Stops only once the queue is empty, so the destructor's join waits for pending
            // captures.
            if (stop_) return;
            continue;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        std::string error;
        if (WritePng(job.path, job.width, job.height, job.rgb, &error))
            Log::Info("Screen capture written to " + job.path);
        else
            Log::Error("Screen capture could not be written to " + job.path + ": " + error);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

namespace {
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

bool CaptureWriter::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                             std::string* error) {
    const size_t stride = static_cast<size_t>(width) * 3;
    // Sizes are checked before the product is used; a 2 x 2 image needs 12 bytes.
    if (width <= 0 || height <= 0 || rgb.size() < stride * static_cast<size_t>(height)) {
        *error = "no pixels";
        return false;
    }
    // PNG rows go top first: start at the last row read and step backwards.
    std::vector<uint8_t> png;
    png.reserve(stride * static_cast<size_t>(height) / 4);
    // For 2 x 3 pixels the stride is 6, so rows are read from bytes 12, 6 and 0.
    const uint8_t* top = rgb.data() + stride * static_cast<size_t>(height - 1);
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 3, top, -static_cast<int>(stride))) {
        *error = "PNG encoding failed";
        return false;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent and skips this check.
    if (!parent.empty() && !std::filesystem::is_directory(parent)) {
        *error = "the folder " + parent.string() + " does not exist";
        return false;
    }
    return WriteFileAtomic(path, png, error);
}

}  // namespace engine::sdl

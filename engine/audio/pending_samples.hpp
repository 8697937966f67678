#pragma once
// Samples of a clip that are not made yet: either another thread is making them (it calls Set
// once), or a maker function makes them on the thread that first needs them. The audio manager,
// on the main thread, looks whether they are there and takes them when the clip is first needed.
#include <chrono>
#include <functional>
#include <future>
#include <utility>
#include <vector>

namespace engine {

class PendingSamples {
public:
    // Made by another thread, which calls Set.
    PendingSamples() : future_(promise_.get_future()) {}
    // Made by make when first taken.
    explicit PendingSamples(std::function<std::vector<float>()> make) : make_(std::move(make)) {}

    // The making thread's side, once.
    void Set(std::vector<float> samples) { promise_.set_value(std::move(samples)); }
    // Whether Take returns without waiting for another thread.
    bool Ready() const { return make_ || future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // The samples (waiting for them or making them); once.
    std::vector<float> Take() { return make_ ? make_() : future_.get(); }

private:
    std::function<std::vector<float>()> make_;
    std::promise<std::vector<float>> promise_;
    std::future<std::vector<float>> future_;
};

}  // namespace engine

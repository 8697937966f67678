#pragma once
// A fresh engine per test, a temporary data folder, a seeded generator and a log capture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace testing_support {

// A unique empty folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1) { engine->StepFrames(frames, 1.0f / 60.0f); }

    TempDir dataDir;
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;
};

}  // namespace testing_support

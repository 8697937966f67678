/*
 * Averages the per-frame rates over one update interval and writes the rounded mean to the label,
 * which is blanked while the flag is off.
 */
#include "core/fps_counter.hpp"

#include <cmath>
#include <string>

#include "core/mrv_game_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/graphic.hpp"

void FPSCounter::OnTick() {
    morvane::MRVGameManager* m = morvane::MRVGameManager::Instance();
    if (!m || !m->isShowFPS()) {
        if (auto* text = FPSText.Get()) text->SetText("");
        return;
    }
    const float dt = engine::Time::deltaTime();
    // A paused frame has no rate: the interval stands still.
    if (dt <= 0) return;
    m_timeleft -= dt;
    // Dividing the time scale by the scaled delta gives the real rate: at scale 0.5 a 1/60 s frame
    // has dt 1/120, and 0.5 / (1/120) = 60.
    m_accum += engine::Time::timeScale() / dt;
    ++m_frames;
    if (m_timeleft > 0) return;
    m_fps = m_accum / static_cast<float>(m_frames);
    m_accum = 0;
    m_frames = 0;
    m_timeleft = m_updateInterval;
    if (auto* text = FPSText.Get())
        text->SetText(m->graphicAPI + ":" + std::to_string(static_cast<long long>(std::nearbyint(m_fps))));
}

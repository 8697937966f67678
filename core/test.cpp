/*
 * Triggers a single ambient recomputation when the component begins.
 */
#include "core/test.hpp"

#include "engine/render/render_settings.hpp"

void Test::OnBegin() { engine::RenderSettings::RecomputeAmbient(); }

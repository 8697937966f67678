/*
 * Creates sprites with their ids and keeps the process-wide table of sprites by path. A path holds
 * either a finished sprite or a paint function, which Load takes out, runs and replaces with its
 * result. One mutex guards both maps.
 */
#include "engine/ui/sprite.hpp"

#include <atomic>
#include <map>
#include <mutex>

namespace engine::ui {
namespace {
std::atomic<uint64_t> g_nextId{1};

struct Registry {
    std::mutex mutex;
    std::map<std::string, SpritePtr, std::less<>> sprites;
    std::map<std::string, std::function<SpritePtr()>, std::less<>> lazy;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

// Runs for new sprites only; a copied Sprite keeps the id of its source.
Sprite::Sprite() : id(g_nextId++) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = width;
    s->height = height;
    // Zero bytes make the image fully transparent, which painters rely on for pixels they skip.
    s->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return s;
}

void SpriteRegistry::Register(const std::string& path, SpritePtr sprite) {
    std::lock_guard lock(R().mutex);
    // Registering drops the path's pending paint function, so the latest registration wins.
    R().lazy.erase(path);
    R().sprites[path] = std::move(sprite);
}

void SpriteRegistry::RegisterLazy(const std::string& path, std::function<SpritePtr()> paint) {
    std::lock_guard lock(R().mutex);
    R().sprites.erase(path);
    R().lazy[path] = std::move(paint);
}

SpritePtr SpriteRegistry::Load(const std::string& path) {
    std::function<SpritePtr()> paint;
    {
        std::lock_guard lock(R().mutex);
        if (auto it = R().sprites.find(path); it != R().sprites.end()) return it->second;
        auto lz = R().lazy.find(path);
        if (lz == R().lazy.end()) return nullptr;
        paint = std::move(lz->second);
        R().lazy.erase(lz);
    }
    // Painted without the lock, because the mutex is not recursive and a paint function may itself
    // use the registry. A null result is stored too, so it is not painted again.
    SpritePtr s = paint ? paint() : nullptr;
    std::lock_guard lock(R().mutex);
    // If a sprite was registered under the path during painting, try_emplace keeps and returns
    // that one.
    return R().sprites.try_emplace(path, std::move(s)).first->second;
}

bool SpriteRegistry::Contains(const std::string& path) {
    std::lock_guard lock(R().mutex);
    return R().sprites.count(path) > 0 || R().lazy.count(path) > 0;
}

void SpriteRegistry::Remove(const std::string& path) {
    std::lock_guard lock(R().mutex);
    R().sprites.erase(path);
    R().lazy.erase(path);
}

size_t SpriteRegistry::Count() {
    std::lock_guard lock(R().mutex);
    return R().sprites.size() + R().lazy.size();
}

}  // namespace engine::ui

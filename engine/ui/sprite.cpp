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
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

Sprite::Sprite() : id(g_nextId++) {}

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->width = width;
    s->height = height;
    s->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return s;
}

void SpriteRegistry::Register(const std::string& path, SpritePtr sprite) {
    std::lock_guard lock(R().mutex);
    R().sprites[path] = std::move(sprite);
}

SpritePtr SpriteRegistry::Load(const std::string& path) {
    std::lock_guard lock(R().mutex);
    auto it = R().sprites.find(path);
    return it == R().sprites.end() ? nullptr : it->second;
}

bool SpriteRegistry::Contains(const std::string& path) { return Load(path) != nullptr; }

void SpriteRegistry::Remove(const std::string& path) {
    std::lock_guard lock(R().mutex);
    R().sprites.erase(path);
}

size_t SpriteRegistry::Count() {
    std::lock_guard lock(R().mutex);
    return R().sprites.size();
}

}  // namespace engine::ui

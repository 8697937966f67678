#pragma once
// Data assets loaded from the resources: a one-time initialisation, and the single instance of
// an asset type, loaded on first use.
#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/storage/resources.hpp"

namespace AutoLocalization {

class DataAssetWithInit {
public:
    virtual ~DataAssetWithInit() = default;
    virtual void Init() {}
    void InitIfNeeded() {
        if (_isInitialized) return;
        Init();
        _isInitialized = true;
    }

protected:
    bool _isInitialized = false;
};

// T names its asset type (T::FULL_NAME, the "assetType" of its file) and builds itself from the
// file's JSON (T::FromJson(json, name), nothing when the content does not fit).
template <class T>
class SingletonDataAsset : public DataAssetWithInit {
public:
    // The one asset of type T among the resources, initialised; nothing (with an error line) when
    // there is none or more than one. A failed access tries again the next time.
    static T* Entity() {
        if (_entity) return _entity.get();
        std::vector<std::unique_ptr<T>> found;
        for (auto& asset : engine::Resources::LoadAllOfType(T::FULL_NAME))
            if (auto loaded = T::FromJson(asset.data, asset.name)) found.push_back(std::move(loaded));
            else engine::Log::Error("Resource " + asset.path + " is not a readable " + std::string(T::FULL_NAME));
        if (found.size() == 1) {
            _entity = std::move(found.front());
            _entity->InitIfNeeded();
            return _entity.get();
        }
        if (found.empty()) engine::Log::Error(std::string(T::FULL_NAME) + " is null!");
        else engine::Log::Error(std::string(T::FULL_NAME) + " is duplicate！");
        return nullptr;
    }

    // Forgets the loaded asset; the next access loads it again.
    static void Release() { _entity.reset(); }

protected:
    static inline std::unique_ptr<T> _entity;
};

}  // namespace AutoLocalization

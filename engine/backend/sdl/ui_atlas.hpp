#pragma once
// Texture pages that many small images share, so that the UI draws with few texture changes.
// Images are packed on shelves with a one-pixel border copied from their edges, which keeps
// filtering from reading a neighbour.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::sdl {

class UiAtlas {
public:
    struct Region {
        unsigned texture = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v0 is the image's top row
    };

    explicit UiAtlas(int pageSize = 2048, int maxPages = 4) : size_(pageSize), maxPages_(maxPages) {}
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // Places a w x h RGBA image (first row at the top). False when it is larger than a page or
    // every page is full.
    bool Add(int w, int h, const uint8_t* rgba, Region* out);
    // Forgets every placement (the pages are reused).
    void Clear();
    // Deletes the pages (needs the GL context).
    void Release();
    size_t pages() const { return pages_.size(); }

private:
    struct Page {
        unsigned texture = 0;
        int x = 0, shelfY = 0, shelfH = 0;
    };
    bool Place(Page& p, int w, int h, int* x, int* y);
    int size_;
    int maxPages_;
    std::vector<Page> pages_;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine::sdl

#pragma once
// Texture pages that many small images share, so that the UI draws with few texture changes.
// Images are packed on shelves with a one-pixel border copied from their edges, which keeps
// filtering from reading a neighbour. A page starts small and doubles as it fills, up to its
// largest size, so the memory taken follows what the pages hold.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::sdl {

class UiAtlas {
public:
    // Where an image is: pixels of a page, or (page < 0) the whole of a texture of its own.
    struct Region {
        unsigned texture = 0;
        int page = -1;
        int x = 0, y = 0, w = 0, h = 0;  // y: the image's top row
    };
    // The texture to bind and the image's corners in it (v0 the top row).
    struct Uv {
        unsigned texture = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };

    // channels: 4 (RGBA) or 1 (coverage, sampled as white with that alpha).
    explicit UiAtlas(int maxPageSize = 2048, int maxPages = 4, int channels = 4, int firstPageSize = 256)
        : maxSize_(maxPageSize), firstSize_(firstPageSize < maxPageSize ? firstPageSize : maxPageSize),
          maxPages_(maxPages), channels_(channels) {}
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // Places a w x h image of channels() bytes a pixel (first row at the top). False when it
    // is larger than the largest page or every page is full.
    bool Add(int w, int h, const uint8_t* pixels, Region* out);
    // The region's texture and coordinates as the pages are now.
    Uv Resolve(const Region& r) const;
    // Changes whenever a page grows (its texture and every coordinate in it change).
    uint64_t generation() const { return generation_; }
    // Forgets every placement (the pages are reused).
    void Clear();
    // Deletes the pages (needs the GL context).
    void Release();
    size_t pages() const { return pages_.size(); }
    int channels() const { return channels_; }
    // Bytes of texture memory the pages take.
    size_t bytes() const;

private:
    struct Shelf {
        int y = 0, h = 0, x = 0;  // x: where its free part starts
    };
    struct Page {
        unsigned texture = 0;
        int w = 0, h = 0;
        std::vector<Shelf> shelves;  // top down; only the last one may grow taller
        int Used() const { return shelves.empty() ? 0 : shelves.back().y + shelves.back().h; }
    };
    // The shelf (an index; shelves.size() for a new one) and place of a w x h image, if it fits.
    static bool Fits(const Page& p, int w, int h, size_t* shelf, int* x, int* y);
    static void Take(Page& p, size_t shelf, int y, int w, int h);
    bool Grow(Page& p, int w, int h);
    int maxSize_;
    int firstSize_;
    int maxPages_;
    int channels_;
    uint64_t generation_ = 0;
    unsigned copyFramebuffer_ = 0;
    std::vector<Page> pages_;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine::sdl

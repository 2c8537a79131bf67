#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <numeric>

#include "platform/foundation/Log.h"

namespace platform {

SpriteAtlas::SpriteAtlas(int pageSize, int padding)
    : pageSize_(std::max(16, pageSize)), padding_(std::max(0, padding)) {}

SpriteAtlas::~SpriteAtlas() {
    Release();
}

bool SpriteAtlas::Add(std::string name, Image image, SliceBorders borders) {
    if (image.Empty()) {
        Log::Error("SpriteAtlas: image \"" + name + "\" is empty");
        return false;
    }
    const bool taken =
        sprites_.count(name) > 0 ||
        std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.name == name; });
    if (taken) {
        Log::Error("SpriteAtlas: a sprite named \"" + name + "\" exists already");
        return false;
    }
    // Each pair of borders leaves at least nothing between them.
    const float halfW = image.width / 2.0f, halfH = image.height / 2.0f;
    borders.left = std::clamp(borders.left, 0.0f, halfW);
    borders.right = std::clamp(borders.right, 0.0f, halfW);
    borders.bottom = std::clamp(borders.bottom, 0.0f, halfH);
    borders.top = std::clamp(borders.top, 0.0f, halfH);
    pending_.push_back({std::move(name), std::move(image), borders});
    return true;
}

bool SpriteAtlas::Build(RenderDevice& device) {
    ++version_;
    if (device_ && device_ != &device) {
        Log::Error("SpriteAtlas: already built on another device; Release it first");
        return false;
    }
    device_ = &device;
    // Shelf packing, tallest first: rows of images left to right, a new row below when one
    // is full, a new page when the rows reach the bottom. Images larger than a page get a
    // page of their own size.
    std::vector<size_t> order(pending_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pending_[a].image.height > pending_[b].image.height; });

    struct Placed {
        size_t pending;
        int x, y;
    };
    struct Page {
        Image image;
        std::vector<Placed> placed;
    };
    std::vector<Page> pages;
    int shelfX = 0, shelfY = 0, shelfH = 0;
    bool open = false;  // is pages.back() a shared page still taking images?
    for (size_t i : order) {
        const Image& img = pending_[i].image;
        const int w = img.width + 2 * padding_, h = img.height + 2 * padding_;
        if (w > pageSize_ || h > pageSize_) {
            pages.push_back({Image(w, h), {{i, padding_, padding_}}});
            open = false;
            continue;
        }
        if (open && shelfX + w > pageSize_) {
            shelfX = 0;
            shelfY += shelfH;
            shelfH = 0;
        }
        if (!open || shelfY + h > pageSize_) {
            pages.push_back({Image(pageSize_, pageSize_), {}});
            open = true;
            shelfX = shelfY = shelfH = 0;
        }
        pages.back().placed.push_back({i, shelfX + padding_, shelfY + padding_});
        shelfX += w;
        shelfH = std::max(shelfH, h);
    }

    bool ok = true;
    for (Page& page : pages) {
        for (const Placed& p : page.placed) page.image.Blit(pending_[p.pending].image, p.x, p.y);
        // Each sprite and the padding round it, not the whole page: the rest of a page is
        // empty, and nothing samples it. (The paddings of two neighbours do not meet within
        // the bleed's reach, so the result is the whole page's.)
        for (const Placed& p : page.placed) {
            const Image& img = pending_[p.pending].image;
            page.image.BleedTransparentEdges(p.x - padding_, p.y - padding_, img.width + 2 * padding_,
                                             img.height + 2 * padding_);
        }
        const TextureId texture =
            device.CreateTexture(page.image.width, page.image.height, page.image.pixels.data());
        if (!texture.Valid()) {
            Log::Error("SpriteAtlas: could not make a texture for " + std::to_string(page.placed.size()) +
                       " sprites");
            ok = false;
            continue;
        }
        pages_.push_back(texture);
        for (const Placed& p : page.placed) {
            Pending& src = pending_[p.pending];
            const Sprite sprite{texture,
                                Rect{float(p.x), float(p.y), float(src.image.width), float(src.image.height)},
                                Vec2{float(src.image.width), float(src.image.height)}, src.borders};
            sprites_.emplace(std::move(src.name), sprite);
        }
    }
    pending_.clear();
    return ok;
}

void SpriteAtlas::Release() {
    ++version_;
    if (device_)
        for (TextureId t : pages_) device_->DestroyTexture(t);
    pages_.clear();
    sprites_.clear();
    device_ = nullptr;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    const auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace platform

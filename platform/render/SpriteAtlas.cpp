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
    // Packed sprites have left pending_ but are not in sprites_ yet, so a name has to be looked
    // for in all three places. Pages taken from a baked file are covered here too.
    const auto packedHas = [&] {
        for (const PackedPage& page : packed_)
            for (const PackedSprite& sprite : page.sprites)
                if (sprite.name == name) return true;
        return false;
    };
    const bool taken =
        sprites_.count(name) > 0 ||
        std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.name == name; }) ||
        packedHas();
    if (taken) {
        Log::Error("SpriteAtlas: a sprite named \"" + name + "\" exists already");
        return false;
    }
    // Each pair of borders leaves at least nothing between them.
    const float halfW = image.width / 2.0f, halfH = image.height / 2.0f;
    // On an image 10 pixels wide, a left border of 7 becomes 5 while a right border of 4 stays,
    // leaving 1 pixel between them.
    borders.left = std::clamp(borders.left, 0.0f, halfW);
    borders.right = std::clamp(borders.right, 0.0f, halfW);
    borders.bottom = std::clamp(borders.bottom, 0.0f, halfH);
    borders.top = std::clamp(borders.top, 0.0f, halfH);
    pending_.push_back({std::move(name), std::move(image), borders});
    return true;
}

void SpriteAtlas::Pack() {
    if (pending_.empty()) return;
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
    std::vector<std::vector<Placed>> pages;
    int shelfX = 0, shelfY = 0, shelfH = 0;
    bool open = false;  // is pages.back() a shared page still taking images?
    for (size_t i : order) {
        const Image& img = pending_[i].image;
        const int w = img.width + 2 * padding_, h = img.height + 2 * padding_;
        if (w > pageSize_ || h > pageSize_) {
            pages.push_back({{i, padding_, padding_}});
            open = false;
            continue;
        }
        if (open && shelfX + w > pageSize_) {
            shelfX = 0;
            shelfY += shelfH;
            shelfH = 0;
        }
        if (!open || shelfY + h > pageSize_) {
            pages.emplace_back();
            open = true;
            shelfX = shelfY = shelfH = 0;
        }
        pages.back().push_back({i, shelfX + padding_, shelfY + padding_});
        shelfX += w;
        shelfH = std::max(shelfH, h);
    }

    for (const std::vector<Placed>& placed : pages) {
        // A page only as large as its sprites and their padding reach: the rest would be
        // empty pixels to clear, upload and keep.
        PackedPage page;
        for (const Placed& p : placed) {
            const Image& img = pending_[p.pending].image;
            page.width = std::max(page.width, p.x + img.width + padding_);
            page.height = std::max(page.height, p.y + img.height + padding_);
        }
        page.image = Image(page.width, page.height);
        for (const Placed& p : placed) page.image.Blit(pending_[p.pending].image, p.x, p.y);
        // Each sprite and the padding round it, not the whole page: nothing samples the
        // rest. (The paddings of two neighbours do not meet within the bleed's reach, so
        // the result is the whole page's.)
        for (const Placed& p : placed) {
            const Image& img = pending_[p.pending].image;
            page.image.BleedTransparentEdges(p.x - padding_, p.y - padding_, img.width + 2 * padding_,
                                             img.height + 2 * padding_);
        }
        for (const Placed& p : placed) {
            Pending& src = pending_[p.pending];
            page.sprites.push_back(
                {std::move(src.name), p.x, p.y, src.image.width, src.image.height, src.borders});
            // The painted image lives on in the page: let it go now, not with the last page,
            // so that the painted art and all its pages are never in memory at once.
            src.image = Image();
        }
        packed_.push_back(std::move(page));
    }
    pending_.clear();
}

bool SpriteAtlas::Build(RenderDevice& device, Upload upload) {
    ++version_;
    if (device_ && device_ != &device) {
        Log::Error("SpriteAtlas: already built on another device; Release it first");
        return false;
    }
    device_ = &device;
    Pack();
    const size_t first = waiting_.size();
    for (PackedPage& page : packed_) {
        WaitingPage& waiting = waiting_.emplace_back();
        for (PackedSprite& s : page.sprites) {
            const Sprite sprite{{},
                                Rect{float(s.x), float(s.y), float(s.w), float(s.h)},
                                Vec2{float(s.w), float(s.h)},
                                s.borders};
            const auto placed = sprites_.emplace(std::move(s.name), Entry{sprite, int(waiting_.size() - 1)});
            waiting.entries.push_back(&*placed.first);
        }
        page.sprites.clear();
        waiting.page = std::move(page);
        ++waitingLeft_;
        ++pageCount_;
    }
    packed_.clear();
    if (upload == Upload::OnFirstUse) return true;
    // The last upload forgets every waiting page, these among them.
    const size_t last = waiting_.size();
    bool ok = true;
    for (size_t i = first; i < last; ++i) ok = UploadWaiting(i) && ok;
    return ok;
}

TextureId SpriteAtlas::MakeTexture(int width, int height, const uint32_t* pixels, size_t sprites) const {
    const TextureId texture = device_->CreateTexture(width, height, pixels);
    if (texture.Valid())
        pages_.push_back(texture);
    else
        Log::Error("SpriteAtlas: could not make a texture for " + std::to_string(sprites) + " sprites");
    return texture;
}

bool SpriteAtlas::UploadWaiting(size_t index) const {
    WaitingPage& waiting = waiting_[index];
    PagePixels pixels;
    std::string why;
    bool ok = true;
    if (PixelsOf(waiting.page, pixels, why)) {
        const TextureId texture =
            MakeTexture(waiting.page.width, waiting.page.height, pixels.pixels, waiting.entries.size());
        // Tried once: a page that cannot be made leaves its sprites absent, with one log line.
        for (Placed* placed : waiting.entries) {
            placed->second.sprite.texture = texture;
            placed->second.waiting = -1;
        }
        ok = texture.Valid();
    } else {
        Log::Error("SpriteAtlas: " + why + "; its sprites are " +
                   (painter_ ? "painted afresh" : "left out (there is no painter for the art)"));
        ok = Repaint(waiting.entries);
    }
    // The device has its own copy now.
    waiting = {};
    if (--waitingLeft_ == 0) waiting_.clear();
    return ok;
}

bool SpriteAtlas::Repaint(const std::vector<Placed*>& entries) const {
    if (!repainted_) {
        // Painted once, the whole art: its packing is the file's, and a page of it goes to
        // the device only when one of its sprites is asked for.
        repainted_ = std::make_unique<Repainted>();
        if (painter_) {
            SpriteAtlas fresh(pageSize_, padding_);
            painter_(fresh);
            fresh.Pack();
            repainted_->pages = std::move(fresh.packed_);
        }
        repainted_->textures.resize(repainted_->pages.size());
        repainted_->tried.resize(repainted_->pages.size());
        for (size_t p = 0; p < repainted_->pages.size(); ++p)
            for (PackedSprite& s : repainted_->pages[p].sprites)
                repainted_->sprites.emplace(s.name, std::pair(p, s));
    }
    Repainted& art = *repainted_;
    bool ok = true;
    for (Placed* placed : entries) {
        Entry& entry = placed->second;
        entry.waiting = -1;
        entry.sprite.texture = {};
        const auto it = art.sprites.find(placed->first);
        if (it == art.sprites.end()) {
            if (painter_)
                Log::Error("SpriteAtlas: the art painted afresh has no sprite \"" + placed->first + "\"");
            ok = false;
            continue;
        }
        const size_t p = it->second.first;
        PackedPage& page = art.pages[p];
        if (!art.tried[p]) {
            art.tried[p] = true;
            art.textures[p] =
                MakeTexture(page.width, page.height, page.image.pixels.data(), page.sprites.size());
            page.image = Image();
        }
        const PackedSprite& s = it->second.second;
        entry.sprite = Sprite{art.textures[p], Rect{float(s.x), float(s.y), float(s.w), float(s.h)},
                              Vec2{float(s.w), float(s.h)}, s.borders};
        ok = ok && art.textures[p].Valid();
    }
    return ok;
}

void SpriteAtlas::Release() {
    ++version_;
    if (device_)
        for (TextureId t : pages_) device_->DestroyTexture(t);
    pages_.clear();
    sprites_.clear();
    waiting_.clear();
    waitingLeft_ = 0;
    repainted_.reset();
    pageCount_ = 0;
    device_ = nullptr;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const auto& entry : sprites_) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return names;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    const auto it = sprites_.find(name);
    if (it == sprites_.end()) return nullptr;
    Entry& entry = it->second;
    if (entry.waiting >= 0) UploadWaiting(size_t(entry.waiting));
    // After a failed upload the entry stays in sprites_ with an invalid texture and no waiting
    // page, so later calls return nullptr without trying again.
    return entry.sprite.texture.Valid() ? &entry.sprite : nullptr;
}

}  // namespace platform

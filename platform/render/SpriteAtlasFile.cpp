// The file of a packed atlas (SpriteAtlas::SaveBaked and LoadBaked).
//
// Layout, every number in the byte order of the machine that wrote it (a file belongs to
// one build of one program, which its stamp names):
//   header        FileHeader
//   stamp         header.stampBytes bytes
//   pages         header.pageCount PageRecord
//   sprites       header.spriteCount SpriteRecord
//   names         header.namesBytes bytes, the sprites' names one after another
//   pixels        each page's width * height RGBA pixels (PackRgba), rows top to bottom,
//                 at the offset its record gives (a multiple of kPixelAlignment)
// Everything before the pixels is the index. The header carries the index's digest and
// each page record its pixels' digest. Loading reads and checks the index alone, every
// count, offset and rectangle against the file's size, and keeps the file open; a page's
// pixels are read into memory of the atlas's own when the page goes to the device and
// checked against their digest then (a file replaced or cut short while the game runs is
// a damaged page, never a fault: the file is read, not mapped).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>

#include "platform/render/SpriteAtlas.h"

namespace platform {
namespace {

constexpr char kMagic[8] = {'S', 'P', 'R', 'A', 'T', 'L', 'A', 'S'};
// Raised whenever the layout changes; a file of another version is refused.
constexpr uint32_t kVersion = 4;
constexpr uint64_t kPixelAlignment = 64;
// Far beyond any real atlas; they keep the arithmetic below in range.
constexpr uint32_t kMaxPages = 4096;
constexpr uint32_t kMaxSprites = 1u << 20;
constexpr uint32_t kMaxNamesBytes = 64u << 20;
constexpr uint32_t kMaxPageSide = 16384;
constexpr uint64_t kMaxFileBytes = 1ull << 30;

struct FileHeader {
    char magic[8];
    uint32_t version;
    uint32_t stampBytes;
    uint32_t pageCount;
    uint32_t spriteCount;
    uint32_t namesBytes;
    uint32_t reserved;
    uint64_t fileBytes;
    uint64_t digest;  // Digest of the index with these eight bytes left out
};
struct PageRecord {
    uint32_t width, height;
    uint64_t offset;
    uint64_t digest;  // Digest of the page's pixels
};
struct SpriteRecord {
    uint32_t page;
    uint32_t x, y, w, h;
    float left, bottom, right, top;
    uint32_t nameOffset, nameBytes;
};

uint64_t AlignUp(uint64_t n) {
    return (n + kPixelAlignment - 1) / kPixelAlignment * kPixelAlignment;
}

// A 64-bit digest of eight lanes over 64-byte stripes: each lane adds the product of the
// two halves of its word (keyed) and the neighbouring lane's word as it is, so a flipped
// bit anywhere changes a sum; the lanes are folded and mixed at the end. The products are
// 32 by 32 bits, which vector units do four or eight at a time: it reads the art's 15 MB in
// well under a millisecond. Not a defence against a forger (nothing that reads the
// program's own folder is), a check of damage.
class Digest {
public:
    void Add(const unsigned char* bytes, size_t size) {
        const size_t whole = size / kStripe * kStripe;
        Stripes(lanes_, bytes, whole / kStripe);
        // The last part of a stripe, filled with zeros; its length goes into the total.
        unsigned char tail[kStripe] = {};
        std::memcpy(tail, bytes + whole, size - whole);
        Stripes(lanes_, tail, 1);
        total_ += size;
    }
    uint64_t Value() const {
        uint64_t h = total_ * kPrime1;
        for (uint64_t lane : lanes_) h = Rotate(h ^ (Avalanche(lane) * kPrime2), 27) * kPrime1 + kPrime3;
        return Avalanche(h);
    }

private:
    static constexpr size_t kStripe = 64;
    static constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
    static constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
    static constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
    static uint64_t Rotate(uint64_t v, int n) { return (v << n) | (v >> (64 - n)); }
    static uint64_t Avalanche(uint64_t h) {
        h ^= h >> 33;
        h *= kPrime2;
        h ^= h >> 29;
        h *= kPrime3;
        h ^= h >> 32;
        return h;
    }
    static void Stripes(uint64_t* lanes, const unsigned char* bytes, size_t count);

    uint64_t lanes_[8] = {kPrime1,           kPrime2,           kPrime3,  kPrime1 ^ kPrime2,
                          kPrime2 ^ kPrime3, kPrime3 ^ kPrime1, ~kPrime1, ~kPrime2};
    uint64_t total_ = 0;
};

using Lanes4 = uint64_t __attribute__((vector_size(32)));

// count stripes into the eight lanes. Vector types of GCC and Clang: each operation is
// the same on every lane, so the digest is the same on every machine and instruction set.
[[gnu::always_inline]] inline void StripesOf(uint64_t* lanes, const unsigned char* bytes, size_t count) {
    const Lanes4 key0 = {0x5bd1e9955bd1e995ull, 0x1b873593cc9e2d51ull, 0x85ebca6bc2b2ae35ull,
                         0x27d4eb2f165667b1ull};
    const Lanes4 key1 = {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull, 0x94d049bb133111ebull,
                         0xd6e8feb86659fd93ull};
    const uint64_t low = 0xffffffffull;
    Lanes4 a0, a1;
    std::memcpy(&a0, lanes, sizeof a0);
    std::memcpy(&a1, lanes + 4, sizeof a1);
    for (size_t i = 0; i < count; ++i) {
        Lanes4 w0, w1;
        std::memcpy(&w0, bytes + i * 64, sizeof w0);
        std::memcpy(&w1, bytes + i * 64 + 32, sizeof w1);
        const Lanes4 x0 = w0 ^ key0, x1 = w1 ^ key1;
        a0 += (x0 & low) * (x0 >> 32) + __builtin_shufflevector(w0, w0, 1, 0, 3, 2);
        a1 += (x1 & low) * (x1 >> 32) + __builtin_shufflevector(w1, w1, 1, 0, 3, 2);
    }
    std::memcpy(lanes, &a0, sizeof a0);
    std::memcpy(lanes + 4, &a1, sizeof a1);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"))) void StripesAvx2(uint64_t* lanes, const unsigned char* bytes, size_t count) {
    StripesOf(lanes, bytes, count);
}
#endif

void StripesPlain(uint64_t* lanes, const unsigned char* bytes, size_t count) {
    StripesOf(lanes, bytes, count);
}

void Digest::Stripes(uint64_t* lanes, const unsigned char* bytes, size_t count) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return StripesAvx2(lanes, bytes, count);
#endif
    StripesPlain(lanes, bytes, count);
}

constexpr size_t kDigestAt = offsetof(FileHeader, digest);

// The index's digest: its bytes up to `indexBytes`, the digest's own left out.
uint64_t IndexDigest(const unsigned char* file, size_t indexBytes) {
    Digest digest;
    digest.Add(file, kDigestAt);
    digest.Add(file + kDigestAt + sizeof(uint64_t), indexBytes - kDigestAt - sizeof(uint64_t));
    return digest.Value();
}

uint64_t PageDigest(const unsigned char* pixels, size_t bytes) {
    Digest digest;
    digest.Add(pixels, bytes);
    return digest.Value();
}

// Where the parts of the index lie, from the header's counts.
struct IndexLayout {
    uint64_t stampAt, pagesAt, spritesAt, namesAt, end;
    explicit IndexLayout(const FileHeader& header)
        : stampAt(sizeof(FileHeader)),
          pagesAt(stampAt + header.stampBytes),
          spritesAt(pagesAt + uint64_t(header.pageCount) * sizeof(PageRecord)),
          namesAt(spritesAt + uint64_t(header.spriteCount) * sizeof(SpriteRecord)),
          end(namesAt + header.namesBytes) {}
};

bool TablesInRange(const FileHeader& header) {
    return header.stampBytes <= SpriteAtlas::kMaxStampBytes && header.pageCount <= kMaxPages &&
           header.spriteCount <= kMaxSprites && header.namesBytes <= kMaxNamesBytes;
}

// Reads `size` bytes at `offset` whole; false when the file has fewer.
bool ReadWhole(int fd, unsigned char* into, size_t size, uint64_t offset) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, into + got, size - got, off_t(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += size_t(n);
    }
    return true;
}

void Append(std::vector<unsigned char>& out, const void* bytes, size_t size) {
    const auto* from = static_cast<const unsigned char*>(bytes);
    out.insert(out.end(), from, from + size);
}

template <typename T>
T ReadAt(const unsigned char* bytes, uint64_t offset) {
    T value;
    std::memcpy(&value, bytes + offset, sizeof(T));
    return value;
}

// Memory for a page's pixels. On Linux, in pages of 2 MB where the system gives them: a
// page is megabytes of pixels, and in pages of 4 KB reading it takes more time in
// hundreds of page faults than in reading.
std::shared_ptr<unsigned char[]> PageMemory(size_t size) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    constexpr size_t kHuge = size_t(2) << 20;
    if (size >= kHuge) {
        const size_t rounded = (size + kHuge - 1) / kHuge * kHuge;
        // Mapped a huge page more than asked, then cut to a start on a huge page.
        void* mapped =
            ::mmap(nullptr, rounded + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            const uintptr_t at = reinterpret_cast<uintptr_t>(mapped);
            const uintptr_t start = (at + kHuge - 1) / kHuge * kHuge;
            if (start > at) ::munmap(mapped, start - at);
            const size_t tail = (at + rounded + kHuge) - (start + rounded);
            if (tail) ::munmap(reinterpret_cast<void*>(start + rounded), tail);
            auto* memory = reinterpret_cast<unsigned char*>(start);
            ::madvise(memory, rounded, MADV_HUGEPAGE);  // a hint: without it, 4 KB pages
            return std::shared_ptr<unsigned char[]>(memory,
                                                    [rounded](unsigned char* m) { ::munmap(m, rounded); });
        }
    }
#endif
    return std::shared_ptr<unsigned char[]>(new unsigned char[size]);
}

bool BorderFits(float border, uint32_t side) {
    return std::isfinite(border) && border >= 0 && border <= side / 2.0f;
}

}  // namespace

struct SpriteAtlas::BakedSource {
    int fd = -1;
    std::string path;
    BakedSource(int fd, std::string path) : fd(fd), path(std::move(path)) {}
    ~BakedSource() { ::close(fd); }
    BakedSource(const BakedSource&) = delete;
    BakedSource& operator=(const BakedSource&) = delete;
};

void SpriteAtlas::SealBaked(void* file, size_t size) {
    if (size < sizeof(FileHeader)) return;
    auto* bytes = static_cast<unsigned char*>(file);
    const FileHeader header = ReadAt<FileHeader>(bytes, 0);
    if (!TablesInRange(header)) return;
    const IndexLayout index(header);
    if (index.end > size) return;
    for (uint32_t i = 0; i < header.pageCount; ++i) {
        const uint64_t at = index.pagesAt + uint64_t(i) * sizeof(PageRecord);
        PageRecord record = ReadAt<PageRecord>(bytes, at);
        const uint64_t pixelBytes = uint64_t(record.width) * record.height * 4;
        if (record.offset > size || pixelBytes > size - record.offset) continue;
        record.digest = PageDigest(bytes + record.offset, size_t(pixelBytes));
        std::memcpy(bytes + at, &record, sizeof record);
    }
    const uint64_t digest = IndexDigest(bytes, size_t(index.end));
    std::memcpy(bytes + kDigestAt, &digest, sizeof digest);
}

bool SpriteAtlas::PixelsOf(const PackedPage& page, PagePixels& out, std::string& why) {
    if (!page.source) {
        out.pixels = page.image.pixels.data();
        return true;
    }
    const BakedSource& file = *page.source;
    const size_t bytes = size_t(page.width) * size_t(page.height) * 4;
    // Not zeroed first: every byte is read over at once.
    std::shared_ptr<unsigned char[]> memory = PageMemory(bytes);
    const std::string which = "the page at " + std::to_string(page.offset) + " of " + file.path;
    if (!ReadWhole(file.fd, memory.get(), bytes, page.offset)) {
        why = which + " cannot be read whole (the file was cut short since the start)";
        return false;
    }
    if (PageDigest(memory.get(), bytes) != page.digest) {
        why = which + " is damaged (its digest does not match)";
        return false;
    }
    out.pixels = reinterpret_cast<const uint32_t*>(memory.get());
    out.memory = std::move(memory);
    return true;
}

bool SpriteAtlas::SaveBaked(const std::string& path, std::string_view stamp, std::string& error) const {
    if (stamp.size() > kMaxStampBytes) {
        error = "the stamp is longer than " + std::to_string(kMaxStampBytes) + " bytes";
        return false;
    }
    FileHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.stampBytes = uint32_t(stamp.size());
    header.pageCount = uint32_t(packed_.size());
    std::vector<PageRecord> pages;
    std::vector<SpriteRecord> sprites;
    std::string names;
    for (const PackedPage& page : packed_) {
        pages.push_back({uint32_t(page.width), uint32_t(page.height), 0, 0});
        for (const PackedSprite& s : page.sprites) {
            sprites.push_back({uint32_t(pages.size() - 1), uint32_t(s.x), uint32_t(s.y), uint32_t(s.w),
                               uint32_t(s.h), s.borders.left, s.borders.bottom, s.borders.right,
                               s.borders.top, uint32_t(names.size()), uint32_t(s.name.size())});
            names += s.name;
        }
    }
    header.spriteCount = uint32_t(sprites.size());
    header.namesBytes = uint32_t(names.size());
    uint64_t offset = AlignUp(sizeof header + stamp.size() + pages.size() * sizeof(PageRecord) +
                              sprites.size() * sizeof(SpriteRecord) + names.size());
    for (PageRecord& page : pages) {
        page.offset = offset;
        offset = AlignUp(offset + uint64_t(page.width) * page.height * 4);
    }
    header.fileBytes = offset;

    // Put together in memory first, the pixels before the index that holds their digests.
    std::vector<unsigned char> file(size_t(pages.empty() ? offset : pages.front().offset), 0);
    file.reserve(size_t(offset));
    for (size_t i = 0; i < packed_.size(); ++i) {
        PagePixels pixels;
        if (!PixelsOf(packed_[i], pixels, error)) return false;
        const auto* from = reinterpret_cast<const unsigned char*>(pixels.pixels);
        const size_t bytes = size_t(pages[i].width) * pages[i].height * 4;
        pages[i].digest = PageDigest(from, bytes);
        Append(file, from, bytes);
        file.resize(size_t(AlignUp(file.size())), 0);
    }
    unsigned char* at = file.data();
    const auto put = [&at](const void* bytes, size_t size) {
        if (size) std::memcpy(at, bytes, size);
        at += size;
    };
    put(&header, sizeof header);
    put(stamp.data(), stamp.size());
    put(pages.data(), pages.size() * sizeof(PageRecord));
    put(sprites.data(), sprites.size() * sizeof(SpriteRecord));
    put(names.data(), names.size());
    header.digest = IndexDigest(file.data(), size_t(at - file.data()));
    std::memcpy(file.data(), &header, sizeof header);

    // Written beside the target and renamed over it: a game starting meanwhile reads the
    // old file or the new one, never half of one.
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + part + ": " + std::strerror(errno);
            return false;
        }
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        out.flush();
        if (!out) {
            error = "cannot write " + part;
            out.close();
            std::filesystem::remove(part);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

bool SpriteAtlas::LoadBaked(const std::string& path, std::string_view stamp, std::string& why,
                            Painter repaint) {
    if (!pending_.empty() || !packed_.empty() || !sprites_.empty()) {
        why = "the atlas has sprites already";
        return false;
    }
    // The kind of file first: opening a pipe or a device to read could wait for ever.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        why = errno == ENOENT ? "there is no file " + path
                              : "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        why = path + " is not a file";
        return false;
    }
    // Without waiting, should it have been swapped for a pipe since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    // Kept open for the pages, read when they go to the device; closed with the last.
    auto source = std::make_shared<const BakedSource>(fd, path);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = path + " is not a file";
        return false;
    }
    const uint64_t size = uint64_t(info.st_size);
    if (size < sizeof(FileHeader)) {
        why = path + " is too short to be a baked atlas";
        return false;
    }
    if (size > kMaxFileBytes) {
        why = path + " is larger than any atlas";
        return false;
    }
    const auto refuse = [&](const std::string& reason) {
        why = path + " " + reason;
        return false;
    };
    FileHeader header{};
    if (!ReadWhole(fd, reinterpret_cast<unsigned char*>(&header), sizeof header, 0))
        return refuse("changed while it was read");
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) return refuse("is not a baked atlas");
    if (header.version != kVersion)
        return refuse("is of format version " + std::to_string(header.version) + ", not " +
                      std::to_string(kVersion));
    if (header.fileBytes != size)
        return refuse("is " + std::to_string(size) + " bytes, not the " + std::to_string(header.fileBytes) +
                      " it was written with");
    if (!TablesInRange(header)) return refuse("has a table larger than any atlas");
    const IndexLayout layout(header);
    if (layout.end > size) return refuse("ends inside its tables");
    // The index alone, into memory of our own like the pages.
    std::vector<unsigned char> index(size_t(layout.end));
    if (!ReadWhole(fd, index.data(), index.size(), 0)) return refuse("changed while it was read");
    const unsigned char* bytes = index.data();
    if (std::memcmp(bytes, &header, sizeof header) != 0) return refuse("changed while it was read");
    if (header.digest != IndexDigest(bytes, index.size()))
        return refuse("is damaged (the digest of its index does not match)");
    const std::string_view fileStamp(reinterpret_cast<const char*>(bytes + layout.stampAt),
                                     header.stampBytes);
    if (fileStamp != stamp)
        return refuse("was made for another build (\"" + std::string(fileStamp) + "\", this is \"" +
                      std::string(stamp) + "\")");

    std::vector<PackedPage> pages(header.pageCount);
    for (uint32_t i = 0; i < header.pageCount; ++i) {
        const PageRecord record =
            ReadAt<PageRecord>(bytes, layout.pagesAt + uint64_t(i) * sizeof(PageRecord));
        const std::string which = "page " + std::to_string(i);
        if (record.width == 0 || record.height == 0 || record.width > kMaxPageSide ||
            record.height > kMaxPageSide)
            return refuse("has a " + which + " of " + std::to_string(record.width) + "x" +
                          std::to_string(record.height));
        const uint64_t pixelBytes = uint64_t(record.width) * record.height * 4;
        if (record.offset % kPixelAlignment != 0 || record.offset < layout.end || record.offset > size ||
            pixelBytes > size - record.offset)
            return refuse("has the pixels of " + which + " outside the file");
        pages[i].width = int(record.width);
        pages[i].height = int(record.height);
        pages[i].source = source;
        pages[i].offset = record.offset;
        pages[i].digest = record.digest;
    }
    std::unordered_set<std::string_view> names;
    for (uint32_t i = 0; i < header.spriteCount; ++i) {
        const SpriteRecord r =
            ReadAt<SpriteRecord>(bytes, layout.spritesAt + uint64_t(i) * sizeof(SpriteRecord));
        const std::string which = "sprite " + std::to_string(i);
        if (r.nameBytes == 0 || r.nameOffset > header.namesBytes ||
            r.nameBytes > header.namesBytes - r.nameOffset)
            return refuse("has the name of " + which + " outside its names");
        const std::string_view name(reinterpret_cast<const char*>(bytes + layout.namesAt + r.nameOffset),
                                    r.nameBytes);
        if (!names.insert(name).second) return refuse("names two sprites \"" + std::string(name) + "\"");
        if (r.page >= header.pageCount)
            return refuse("puts \"" + std::string(name) + "\" on a page it lacks");
        const PackedPage& page = pages[r.page];
        if (r.w == 0 || r.h == 0 || r.x > uint32_t(page.width) || r.w > uint32_t(page.width) - r.x ||
            r.y > uint32_t(page.height) || r.h > uint32_t(page.height) - r.y)
            return refuse("has \"" + std::string(name) + "\" outside its page");
        if (!BorderFits(r.left, r.w) || !BorderFits(r.right, r.w) || !BorderFits(r.bottom, r.h) ||
            !BorderFits(r.top, r.h))
            return refuse("has slice borders of \"" + std::string(name) + "\" beyond its middle");
        pages[r.page].sprites.push_back(
            {std::string(name), int(r.x), int(r.y), int(r.w), int(r.h), {r.left, r.bottom, r.right, r.top}});
    }
    packed_ = std::move(pages);
    painter_ = std::move(repaint);
    return true;
}

}  // namespace platform

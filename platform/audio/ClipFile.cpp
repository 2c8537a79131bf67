/*
 * Packs a list of clips into one flat byte file and reads it back. Save builds the whole image in
 * memory under the same limits Load enforces, and touches the disk only once every clip has
 * passed. Load walks the file once, front to back, through a Reader that counts down the bytes
 * left, so a length is checked before it is relied on. The stamp is compared before any clip is
 * read, and the caller's list is filled only when the last byte is accounted for.
 */
#include "platform/audio/ClipFile.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform::ClipFile {
namespace {

constexpr std::string_view kMagic = "VOLLEY CLIPS 1\n";

// Lowest byte first whatever the machine's own order, so 300 (0x12C) goes out as 2C 01 00 00;
// Reader::U32 puts it together the same way.
void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Reads the file's bytes in order, straight into where they go; every read says whether
// it fitted in the file.
class Reader {
public:
    Reader(std::istream& in, uint64_t size) : in_(in), left_(size) {}
    bool Into(void* to, size_t n) {
        // Comparing with left_ first keeps the subtraction below from wrapping under zero.
        if (left_ < n || !in_.read(static_cast<char*>(to), std::streamsize(n))) return false;
        left_ -= n;
        return true;
    }
    bool U32(uint32_t& v) {
        unsigned char b[4];
        if (!Into(b, 4)) return false;
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool Skip(size_t n) {
        // A seek past the end of a file can succeed, so only the count in left_ notices that the
        // samples to pass over are cut short.
        if (left_ < n || !in_.seekg(std::streamoff(n), std::ios::cur)) return false;
        left_ -= n;
        return true;
    }
    bool Bytes(size_t n, std::string& out) {
        // Checked before the resize, so a false length cannot ask for memory the file could not
        // fill.
        if (left_ < n) return false;
        out.resize(n);
        return Into(out.data(), n);
    }
    bool AtEnd() const { return left_ == 0; }

private:
    std::istream& in_;
    uint64_t left_;
};

}  // namespace

bool Save(const std::string& path, std::string_view stamp, const std::vector<BakedClip>& clips,
          std::string& error) {
    // These limits and the ones per clip also keep the casts to uint32_t below from cutting a size
    // short.
    if (stamp.size() > kMaxStampBytes || clips.size() > kMaxClips) {
        error = "too much to bake";
        return false;
    }
    std::string bytes(kMagic);
    PutU32(bytes, uint32_t(stamp.size()));
    bytes.append(stamp);
    PutU32(bytes, uint32_t(clips.size()));
    for (const BakedClip& c : clips) {
        if (c.name.size() > kMaxNameBytes || c.samples.size() > kMaxSamples) {
            error = "clip \"" + c.name + "\" is too large to bake";
            return false;
        }
        PutU32(bytes, uint32_t(c.name.size()));
        bytes.append(c.name);
        PutU32(bytes, uint32_t(c.samples.size()));
        for (int16_t s : c.samples) {
            // Going through uint16_t makes the split well defined for negative samples: -2 is
            // 0xFFFE and goes out as FE FF.
            bytes.push_back(char(uint16_t(s) & 0xFF));
            bytes.push_back(char(uint16_t(s) >> 8));
        }
    }
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename, which some systems refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // A failed open or write leaves the stream failed, so this one test covers opening,
        // writing and flushing.
        if (!out.flush()) {
            error = "cannot write " + temporary;
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot put " + path + " in place: " + ec.message();
        // Reuses ec, which is why the message is built from it first.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool Load(const std::string& path, std::string_view stamp, std::vector<BakedClip>& out, std::string& why,
          bool samples) {
    out.clear();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "cannot read " + path;
        return false;
    }
    // The largest file the limits allow; anything bigger is not ours.
    constexpr uintmax_t kLargest =
        kMagic.size() + 8 + kMaxStampBytes + kMaxClips * (8 + kMaxNameBytes + 2 * kMaxSamples);
    // With the header's limits this is 1,354,823,703 bytes: 256 clips of 5,292,264 each, plus
    // 4,119 for the magic, the stamp and two lengths.
    if (size > kLargest) {
        why = path + " is too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return false;
    }
    // Read in order into the clips themselves: no copy of the whole file on the way.
    Reader r(in, size);
    std::string magic, ownStamp;
    uint32_t stampBytes = 0, count = 0;
    if (!r.Bytes(kMagic.size(), magic) || magic != kMagic) {
        why = path + " is not a file of baked clips";
        return false;
    }
    // The order matters: each length is read, then bounded, then used.
    if (!r.U32(stampBytes) || stampBytes > kMaxStampBytes || !r.Bytes(stampBytes, ownStamp) ||
        !r.U32(count) || count > kMaxClips) {
        why = path + " is damaged (its heading)";
        return false;
    }
    if (ownStamp != stamp) {
        why = path + " was made by another program";
        return false;
    }
    // A local list, so that a failure halfway leaves out empty as it was cleared.
    std::vector<BakedClip> clips(count);
    for (BakedClip& c : clips) {
        uint32_t nameBytes = 0, count = 0;
        // This count is the clip's samples and hides the outer one. Comparing it with the file
        // size stops a large resize early: a 1,000-byte file claiming 600 samples needs 1,200
        // bytes and is refused here. The exact check against what is left comes with Into or Skip.
        if (!r.U32(nameBytes) || nameBytes > kMaxNameBytes || !r.Bytes(nameBytes, c.name) || !r.U32(count) ||
            count > kMaxSamples || uint64_t(count) * 2 > size) {
            why = path + " is damaged (a clip)";
            return false;
        }
        c.length = count;
        if (!samples) {
            if (!r.Skip(size_t(count) * 2)) {
                why = path + " is damaged (a clip)";
                return false;
            }
            continue;
        }
        c.samples.resize(count);
        if (!r.Into(c.samples.data(), size_t(count) * 2)) {
            why = path + " is damaged (a clip)";
            return false;
        }
        // The file's order is little end first.
        if constexpr (std::endian::native != std::endian::little)
            for (int16_t& v : c.samples) v = int16_t(uint16_t(uint16_t(v) << 8 | uint16_t(v) >> 8));
    }
    if (!r.AtEnd()) {
        why = path + " is damaged (bytes after its clips)";
        return false;
    }
    out = std::move(clips);
    return true;
}

}  // namespace platform::ClipFile

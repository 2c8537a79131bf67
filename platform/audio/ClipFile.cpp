#include "platform/audio/ClipFile.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace platform::ClipFile {
namespace {

constexpr std::string_view kMagic = "VOLLEY CLIPS 1\n";

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

// Reads the file's bytes in order; every read says whether it fitted.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool U32(uint32_t& v) {
        if (bytes_.size() - at_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes_[at_ + size_t(i)])) << (8 * i);
        at_ += 4;
        return true;
    }
    bool Bytes(size_t n, std::string_view& out) {
        if (bytes_.size() - at_ < n) return false;
        out = bytes_.substr(at_, n);
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

bool Save(const std::string& path, std::string_view stamp, const std::vector<BakedClip>& clips,
          std::string& error) {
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
            bytes.push_back(char(uint16_t(s) & 0xFF));
            bytes.push_back(char(uint16_t(s) >> 8));
        }
    }
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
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
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool Load(const std::string& path, std::string_view stamp, std::vector<BakedClip>& out, std::string& why) {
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
    if (size > kLargest) {
        why = path + " is too large";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size_t(size), '\0');
    if (!in.read(bytes.data(), std::streamsize(bytes.size()))) {
        why = "cannot read " + path;
        return false;
    }
    Reader r(bytes);
    std::string_view magic, ownStamp;
    uint32_t stampBytes = 0, count = 0;
    if (!r.Bytes(kMagic.size(), magic) || magic != kMagic) {
        why = path + " is not a file of baked clips";
        return false;
    }
    if (!r.U32(stampBytes) || stampBytes > kMaxStampBytes || !r.Bytes(stampBytes, ownStamp) ||
        !r.U32(count) || count > kMaxClips) {
        why = path + " is damaged (its heading)";
        return false;
    }
    if (ownStamp != stamp) {
        why = path + " was made by another program";
        return false;
    }
    std::vector<BakedClip> clips(count);
    for (BakedClip& c : clips) {
        uint32_t nameBytes = 0, samples = 0;
        std::string_view name, data;
        if (!r.U32(nameBytes) || nameBytes > kMaxNameBytes || !r.Bytes(nameBytes, name) || !r.U32(samples) ||
            samples > kMaxSamples || !r.Bytes(size_t(samples) * 2, data)) {
            why = path + " is damaged (a clip)";
            return false;
        }
        c.name.assign(name);
        c.samples.resize(samples);
        if constexpr (std::endian::native == std::endian::little) {
            if (samples) std::memcpy(c.samples.data(), data.data(), data.size());  // the file's order
        } else {
            for (size_t i = 0; i < samples; ++i)
                c.samples[i] =
                    int16_t(uint16_t(uint8_t(data[2 * i])) | uint16_t(uint8_t(data[2 * i + 1]) << 8));
        }
    }
    if (!r.AtEnd()) {
        why = path + " is damaged (bytes after its clips)";
        return false;
    }
    out = std::move(clips);
    return true;
}

}  // namespace platform::ClipFile

#pragma once
// Clips baked into one file: made once when the program is built, read at start instead
// of synthesised. The file carries a stamp (what it belongs to: the caller compares it),
// then each clip's name and its samples (mono 16-bit at 44100 Hz):
//   "VOLLEY CLIPS 1\n", stamp bytes (u32 length, then the bytes), clip count (u32), and per
//   clip its name (u32 length, bytes) and its samples (u32 count, then little-endian i16).
// A file that is short, too long, or whose lengths do not fit is refused whole, with why.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct BakedClip {
    std::string name;
    std::vector<int16_t> samples;
    size_t length = 0;  // samples in the file, read or not
};

namespace ClipFile {

inline constexpr size_t kMaxStampBytes = 4096;
inline constexpr size_t kMaxClips = 256;
inline constexpr size_t kMaxNameBytes = 256;
inline constexpr size_t kMaxSamples = 44100 * 60;  // a minute a clip

// Writes through a temporary file renamed into place, so a reader never sees half a file.
bool Save(const std::string& path, std::string_view stamp, const std::vector<BakedClip>& clips,
          std::string& error);
// The clips of a file carrying exactly `stamp`; false with why otherwise (out is then empty).
// Without `samples`, each clip's name and length only (for a device that plays nothing):
// the file is checked the same, its samples are passed over.
bool Load(const std::string& path, std::string_view stamp, std::vector<BakedClip>& out, std::string& why,
          bool samples = true);

}  // namespace ClipFile
}  // namespace platform

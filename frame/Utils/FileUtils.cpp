/*
 * Hashes bytes or whole files with SHA-1 and builds paths below the app's data folder. Both hash
 * functions feed a local Sha1 object through Update and end with one HexDigest call. The path
 * function is separate and checks the name before joining it.
 */
#include "frame/Utils/FileUtils.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "engine/AppData.h"
#include "engine/Resources.h"
#include "frame/DebugLog.h"

namespace Utils {
namespace {

// One object serves one message: HexDigest pads through Update and so changes the state, after
// which the object must not be used again. Between calls _used stays in 0..63.
class Sha1 {
public:
    void Update(const unsigned char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            _block[_used++] = data[i];
            if (_used == 64) {
                Compress();
                _used = 0;
            }
        }
        _length += size;
    }

    std::string HexDigest() {
        // Taken before the padding, since the Update calls below also add to _length.
        std::uint64_t bits = _length * 8;
        unsigned char pad = 0x80;
        Update(&pad, 1);
        // Zeros run until 8 bytes of a block are left for the length. A 3-byte message gets 52
        // zeros; a 60-byte one fills its block with 3 and needs 56 more in the next.
        unsigned char zero = 0;
        while (_used != 56) Update(&zero, 1);
        // Highest byte first. The eighth byte fills the block and triggers the last Compress, so
        // _h is final below.
        for (int i = 7; i >= 0; --i) {
            unsigned char b = static_cast<unsigned char>(bits >> (i * 8));
            Update(&b, 1);
        }
        static constexpr char hex[] = "0123456789abcdef";
        std::string out;
        for (auto word : _h)
            for (int i = 28; i >= 0; i -= 4) out += hex[(word >> i) & 0xf];
        return out;
    }

private:
    // n must be 1..31, as a shift by 32 is undefined.
    static std::uint32_t Rotl(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

    void Compress() {
        std::uint32_t w[80];
        for (int i = 0; i < 16; ++i)
            w[i] = (std::uint32_t(_block[i * 4]) << 24) | (std::uint32_t(_block[i * 4 + 1]) << 16) |
                   (std::uint32_t(_block[i * 4 + 2]) << 8) | std::uint32_t(_block[i * 4 + 3]);
        for (int i = 16; i < 80; ++i) w[i] = Rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        std::uint32_t a = _h[0], b = _h[1], c = _h[2], d = _h[3], e = _h[4];
        for (int i = 0; i < 80; ++i) {
            std::uint32_t f, k;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            std::uint32_t t = Rotl(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = Rotl(b, 30);
            b = a;
            a = t;
        }
        _h[0] += a;
        _h[1] += b;
        _h[2] += c;
        _h[3] += d;
        _h[4] += e;
    }

    std::array<std::uint32_t, 5> _h{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::array<unsigned char, 64> _block{};
    std::size_t _used = 0;
    std::uint64_t _length = 0;
};

}  // namespace

std::string FileUtils::SHA1Hex(std::string_view bytes) {
    Sha1 sha;
    sha.Update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return sha.HexDigest();
}

std::optional<std::string> FileUtils::SHA1Checksum(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Could not read " + path.string());
    Sha1 sha;
    std::array<char, 8192> buffer;
    // The last short read sets the fail state but still delivers bytes, so gcount decides: 10000
    // bytes come as 8192 and then 1808.
    while (in) {
        in.read(buffer.data(), buffer.size());
        auto got = in.gcount();
        if (got > 0) sha.Update(reinterpret_cast<const unsigned char*>(buffer.data()), static_cast<std::size_t>(got));
    }
    // End of file also ends the loop; only bad() marks a real read error.
    if (in.bad()) throw std::runtime_error("Could not read " + path.string());
    return sha.HexDigest();
}

std::filesystem::path FileUtils::GetPersistentPath(std::string_view fileName) {
    if (!Engine::Resources::IsSafeKey(fileName)) {
        DebugLog::Log("Refused persistent path '" + std::string(fileName) + "'", true);
        return {};
    }
    return Engine::AppData::Folder() / std::filesystem::path(std::string(fileName));
}

}  // namespace Utils

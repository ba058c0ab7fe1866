/*
 * Builds a PNG picture in memory from plain RGB bytes, without compressing them and so without a
 * compression library. The rows are first joined into one raw buffer, which is then wrapped in a
 * zlib stream of stored blocks. That stream becomes the single data chunk between the header and
 * the end chunk, each sealed with its own checksum.
 */
#include "level/tools/PngWriter.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Game::Level::Tools {

namespace {

// Holds one entry for each byte value, so a checksum takes one lookup per byte instead of eight
// shifts. Built on the first call and kept.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, while the checksum covers type and data, so its start is taken
// after the length is written. The type must have four characters.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

// Inverting on entry and exit lets a long input be done in pieces: pass the result for the first
// piece as crc for the next.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    const auto& table = CrcTable();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

std::vector<std::uint8_t> EncodePngRgb(int width, int height, const std::vector<std::uint8_t>& rgb) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("picture size must be positive, got " + std::to_string(width) + " x " +
                                    std::to_string(height));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    if (rgb.size() != rowBytes * static_cast<std::size_t>(height))
        throw std::invalid_argument("picture data does not match its size");

    // Filter byte 0 before every row.
    std::vector<std::uint8_t> raw;
    // One extra byte a row: a 2 x 3 picture has 6 bytes a row and 21 raw bytes in all.
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto* row = rgb.data() + rowBytes * static_cast<std::size_t>(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }

    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t offset = 0;
    do {
        // A stored block's length field has 16 bits, hence the limit. 70000 raw bytes become a
        // block of 65535 and a last one of 4465, and only the last carries the flag 1.
        const std::size_t len = std::min<std::size_t>(65535, raw.size() - offset);
        const bool last = offset + len == raw.size();
        z.push_back(last ? 1 : 0);
        // Length and its complement go low byte first, unlike the numbers from PutU32. A length of
        // 21 gives 15 00 EA FF in hex.
        z.push_back(static_cast<std::uint8_t>(len));
        z.push_back(static_cast<std::uint8_t>(len >> 8));
        z.push_back(static_cast<std::uint8_t>(~len));
        z.push_back(static_cast<std::uint8_t>((~len) >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                 raw.begin() + static_cast<std::ptrdiff_t>(offset + len));
        offset += len;
    } while (offset < raw.size());
    // The Adler-32 checksum that ends a zlib stream. It runs over the raw bytes, not the block
    // headers, and reducing at each step keeps both sums within 16 bits.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    PutU32(z, (b << 16) | a);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    // Eight bits a channel and colour type 2, plain RGB, followed by the standard compression and
    // filter methods and no interlacing.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace Game::Level::Tools

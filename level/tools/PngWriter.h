#pragma once
// A small PNG encoder for the design tools' pictures: 8-bit RGB, no interlace, the image data
// in stored (uncompressed) deflate blocks, which every reader accepts.
#include <cstdint>
#include <vector>

namespace Game::Level::Tools {

// `rgb` holds width * height * 3 bytes, rows from the top. Throws std::invalid_argument when
// the sizes do not match or are not positive.
std::vector<std::uint8_t> EncodePngRgb(int width, int height, const std::vector<std::uint8_t>& rgb);

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace Game::Level::Tools

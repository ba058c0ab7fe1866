// Checks a screenshot the game wrote:
//   screenshot_check FILE --size WxH [--clear RRGGBB --scene fx,fy ...] [--near fx,fy,RRGGBB]
//                    [--text fx0,fy0,fx1,fy1] [--count fx0,fy0,fx1,fy1,RRGGBB,N]
// Positions are fractions of the picture from its top-left corner. The picture must have the
// size and more than one colour; every --scene point must differ from the clear colour (the
// scene drew there); a --near point must be close to the colour given; in the --text region a share of pixels must stand out from the region's
// usual colour, as glyphs do on a plain bar; in a --count region at least N pixels must be close
// to the colour given (small things that move, such as particles). Prints one line per failed check, exits 1 on any.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb/stb_image.h>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3]; }
};

int difference(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

std::vector<float> numbers(const std::string& text) {
    std::vector<float> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        out.push_back(std::strtof(text.substr(start, comma - start).c_str(), nullptr));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot_check FILE --size WxH [--clear RRGGBB --scene fx,fy ...] [--text fx0,fy0,fx1,fy1]\n");
        return 2;
    }
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(argv[1], &p.width, &p.height, &channels, 3);
    if (data == nullptr) {
        std::printf("FAIL: %s is no readable PNG\n", argv[1]);
        return 1;
    }
    p.rgb.assign(data, data + std::size_t(p.width) * std::size_t(p.height) * 3);
    stbi_image_free(data);
    int failures = 0;
    auto fail = [&](const std::string& what) {
        std::printf("FAIL: %s\n", what.c_str());
        ++failures;
    };
    bool uniform = true;
    for (int y = 0; y < p.height && uniform; ++y)
        for (int x = 0; x < p.width; ++x)
            if (difference(p.At(x, y), p.At(0, 0)) != 0) {
                uniform = false;
                break;
            }
    if (uniform) fail("the picture is a single colour");
    unsigned char clear[3] = {0, 0, 0};
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--size") {
            ++i;
            std::string want = std::to_string(p.width) + "x" + std::to_string(p.height);
            if (value != want) fail("size " + want + ", expected " + value);
        } else if (arg == "--clear") {
            ++i;
            unsigned long c = std::strtoul(value.c_str(), nullptr, 16);
            clear[0] = (unsigned char)(c >> 16), clear[1] = (unsigned char)(c >> 8), clear[2] = (unsigned char)c;
        } else if (arg == "--scene") {
            ++i;
            auto f = numbers(value);
            int x = std::clamp(int(f.at(0) * float(p.width)), 0, p.width - 1);
            int y = std::clamp(int(f.at(1) * float(p.height)), 0, p.height - 1);
            const unsigned char* px = p.At(x, y);
            if (difference(px, clear) <= 24)
                fail("nothing drawn at " + value + " (pixel " + std::to_string(x) + "," + std::to_string(y) +
                     " is the clear colour " + std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]) + ")");
        } else if (arg == "--near") {
            ++i;
            auto comma = value.rfind(',');
            auto f = numbers(value.substr(0, comma));
            unsigned long c = std::strtoul(value.substr(comma + 1).c_str(), nullptr, 16);
            const unsigned char want[3] = {(unsigned char)(c >> 16), (unsigned char)(c >> 8), (unsigned char)c};
            int x = std::clamp(int(f.at(0) * float(p.width)), 0, p.width - 1);
            int y = std::clamp(int(f.at(1) * float(p.height)), 0, p.height - 1);
            const unsigned char* px = p.At(x, y);
            if (difference(px, want) > 60)
                fail("pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(px[0]) + "," +
                     std::to_string(px[1]) + "," + std::to_string(px[2]) + ", expected about " + value.substr(comma + 1));
        } else if (arg == "--count") {
            ++i;
            auto f = numbers(value);
            std::size_t colour = 0;
            for (int commas = 0; commas < 4 && colour != std::string::npos; ++commas) colour = value.find(',', colour) + 1;
            unsigned long c = std::strtoul(value.substr(colour).c_str(), nullptr, 16);
            const unsigned char want[3] = {(unsigned char)(c >> 16), (unsigned char)(c >> 8), (unsigned char)c};
            const int needed = int(f.at(5));
            int x0 = int(f.at(0) * float(p.width)), y0 = int(f.at(1) * float(p.height));
            int x1 = int(f.at(2) * float(p.width)), y1 = int(f.at(3) * float(p.height));
            int found = 0;
            for (int y = std::max(0, y0); y < std::min(y1, p.height); ++y)
                for (int x = std::max(0, x0); x < std::min(x1, p.width); ++x)
                    if (difference(p.At(x, y), want) <= 60) ++found;
            if (found < needed)
                fail(std::to_string(found) + " pixels in region " + value + " are close to the colour, expected at least " +
                     std::to_string(needed));
        } else if (arg == "--text") {
            ++i;
            auto f = numbers(value);
            int x0 = int(f.at(0) * float(p.width)), y0 = int(f.at(1) * float(p.height));
            int x1 = int(f.at(2) * float(p.width)), y1 = int(f.at(3) * float(p.height));
            // The region's usual colour: the per-channel median.
            std::vector<int> channel[3];
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    for (int c = 0; c < 3; ++c) channel[c].push_back(p.At(x, y)[c]);
            if (channel[0].empty()) {
                fail("empty text region " + value);
                continue;
            }
            unsigned char usual[3];
            for (int c = 0; c < 3; ++c) {
                std::nth_element(channel[c].begin(), channel[c].begin() + std::ptrdiff_t(channel[c].size() / 2), channel[c].end());
                usual[c] = (unsigned char)channel[c][channel[c].size() / 2];
            }
            std::size_t standing = 0, total = channel[0].size();
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (difference(p.At(x, y), usual) > 150) ++standing;
            double share = double(standing) / double(total);
            if (share < 0.01 || share > 0.5)
                fail("no text in region " + value + ": " + std::to_string(standing) + " of " + std::to_string(total) +
                     " pixels stand out from the region's colour");
        } else {
            fail("unknown option " + arg);
        }
    }
    if (failures == 0) std::printf("screenshot %s: %dx%d, checks passed\n", argv[1], p.width, p.height);
    return failures == 0 ? 0 : 1;
}

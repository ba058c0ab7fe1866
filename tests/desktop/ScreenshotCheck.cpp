// Checks a screenshot the game wrote:
//   screenshot_check FILE --size WxH [--clear RRGGBB --scene fx,fy ...] [--near fx,fy,RRGGBB]
//                    [--text fx0,fy0,fx1,fy1] [--darker fx,fy,gx,gy] [--count fx0,fy0,fx1,fy1,RRGGBB,N]
//                    [--differs OTHER fx0,fy0,fx1,fy1] [--same OTHER fx0,fy0,fx1,fy1]
// Positions are fractions of the picture from its top-left corner. The picture must have the
// size and more than one colour; every --scene point must differ from the clear colour (the
// scene drew there); a --near point must be close to the colour given; in the --text region a share of pixels must stand out from the region's
// usual colour, as glyphs do on a plain bar; a --darker first point must be clearly darker than
// its second (a shadow beside lit ground); the region's mean colour must differ from (--differs)
// or match (--same) the same region of the OTHER picture; in a --count region at least N pixels
// must be close to the colour given (small things that move, such as particles). Prints one line
// per failed check, exits 1 on any.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb/stb_image.h>

namespace {

// The pixels lie row by row from the top, three bytes each with no padding. In a picture 100 wide,
// At(2, 1) points at byte (100 + 2) * 3 = 306. At does not check its arguments, so x and y must
// lie inside the picture.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3]; }
};

// The sum over the three channels runs from 0 for equal colours to 3 * 255 = 765. The limits 24,
// 60 and 150 in main are on this scale.
int difference(const unsigned char* a, const unsigned char* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Splits at commas, so "0.5,0.25" gives 0.5 and 0.25. A piece that does not start with a number
// becomes 0, and an empty text gives a single 0. Callers read the result with at(), which throws
// when there are too few values.
std::vector<float> numbers(const std::string& text) {
    std::vector<float> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        // For the last piece `comma` is npos; the length is then larger than what is left, and
        // substr stops at the end of the text.
        out.push_back(std::strtof(text.substr(start, comma - start).c_str(), nullptr));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

bool load(const char* file, Picture& p) {
    int channels = 0;
    // The 3 asks for three channels whatever the file holds, so the pixels always fit the layout
    // of Picture. `channels` receives the file's own count and is not used.
    unsigned char* data = stbi_load(file, &p.width, &p.height, &channels, 3);
    if (data == nullptr) return false;
    // The pixels are copied, so the buffer of stb can be freed at once and the Picture owns its
    // data.
    p.rgb.assign(data, data + std::size_t(p.width) * std::size_t(p.height) * 3);
    stbi_image_free(data);
    return true;
}

// The region's mean colour, channel by channel.
std::vector<double> mean(const Picture& p, const std::vector<float>& f) {
    // The first corner is held inside the picture and the second at least one pixel beyond it, so
    // the region is never empty and the division below never by zero. At width 100, fractions 0.5
    // and 0.5 give columns 50 up to but not including 51.
    int x0 = std::clamp(int(f.at(0) * float(p.width)), 0, p.width - 1), y0 = std::clamp(int(f.at(1) * float(p.height)), 0, p.height - 1);
    int x1 = std::clamp(int(f.at(2) * float(p.width)), x0 + 1, p.width), y1 = std::clamp(int(f.at(3) * float(p.height)), y0 + 1, p.height);
    std::vector<double> sum(3, 0.0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) sum[std::size_t(c)] += p.At(x, y)[c];
    for (double& v : sum) v /= double((x1 - x0) * (y1 - y0));
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot_check FILE --size WxH [--clear RRGGBB --scene fx,fy ...] [--text fx0,fy0,fx1,fy1]\n");
        return 2;
    }
    Picture p;
    if (!load(argv[1], p)) {
        std::printf("FAIL: %s is no readable PNG\n", argv[1]);
        return 1;
    }
    int failures = 0;
    // Prints and counts a failure but does not stop, so one run reports every failed check.
    auto fail = [&](const std::string& what) {
        std::printf("FAIL: %s\n", what.c_str());
        ++failures;
    };
    // Each pixel is compared with the top left one, and a single exact difference is enough. The
    // break leaves only the row; the condition on `uniform` ends the outer loop.
    bool uniform = true;
    for (int y = 0; y < p.height && uniform; ++y)
        for (int x = 0; x < p.width; ++x)
            if (difference(p.At(x, y), p.At(0, 0)) != 0) {
                uniform = false;
                break;
            }
    if (uniform) fail("the picture is a single colour");
    // The options are handled from left to right, so --clear has to come before the --scene points
    // it applies to. Until then the clear colour is black.
    unsigned char clear[3] = {0, 0, 0};
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--size") {
            ++i;
            // `want` holds the size the picture has, and `value` the size that was asked for.
            std::string want = std::to_string(p.width) + "x" + std::to_string(p.height);
            if (value != want) fail("size " + want + ", expected " + value);
        } else if (arg == "--clear") {
            ++i;
            unsigned long c = std::strtoul(value.c_str(), nullptr, 16);
            // The cast keeps the low 8 bits after each shift: 336699 becomes 0x33, 0x66 and 0x99.
            clear[0] = (unsigned char)(c >> 16), clear[1] = (unsigned char)(c >> 8), clear[2] = (unsigned char)c;
        } else if (arg == "--scene") {
            ++i;
            auto f = numbers(value);
            // A fraction of 1.0 would give the column just past the edge; the clamp brings it back
            // to the last one, 1279 at a width of 1280.
            int x = std::clamp(int(f.at(0) * float(p.width)), 0, p.width - 1);
            int y = std::clamp(int(f.at(1) * float(p.height)), 0, p.height - 1);
            const unsigned char* px = p.At(x, y);
            // Small deviations still count as the clear colour: up to 24 in all, such as 8 in each
            // channel.
            if (difference(px, clear) <= 24)
                fail("nothing drawn at " + value + " (pixel " + std::to_string(x) + "," + std::to_string(y) +
                     " is the clear colour " + std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]) + ")");
        } else if (arg == "--near") {
            ++i;
            // The colour follows the last comma and is cut off first, as it is hexadecimal and the
            // position is decimal.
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
            // Steps past four commas, one for each region coordinate. In "0,0,1,1,FF8800,5"
            // `colour` ends at 8, the first F, and strtoul stops reading at the next comma.
            for (int commas = 0; commas < 4 && colour != std::string::npos; ++commas) colour = value.find(',', colour) + 1;
            unsigned long c = std::strtoul(value.substr(colour).c_str(), nullptr, 16);
            const unsigned char want[3] = {(unsigned char)(c >> 16), (unsigned char)(c >> 8), (unsigned char)c};
            // The count is the sixth field. The fifth, the colour, also went through numbers(),
            // but that value is not used.
            const int needed = int(f.at(5));
            int x0 = int(f.at(0) * float(p.width)), y0 = int(f.at(1) * float(p.height));
            int x1 = int(f.at(2) * float(p.width)), y1 = int(f.at(3) * float(p.height));
            int found = 0;
            // The region is cut to the picture, so a part outside it adds no pixels.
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
            // An empty region has no median and would make the share below a division by zero.
            if (channel[0].empty()) {
                fail("empty text region " + value);
                continue;
            }
            unsigned char usual[3];
            for (int c = 0; c < 3; ++c) {
                // The median ignores the glyphs as long as they cover less than half of the
                // region. With 90 pixels at 20 and 10 at 255 it is 20, while the mean would be
                // 43.5.
                std::nth_element(channel[c].begin(), channel[c].begin() + std::ptrdiff_t(channel[c].size() / 2), channel[c].end());
                usual[c] = (unsigned char)channel[c][channel[c].size() / 2];
            }
            std::size_t standing = 0, total = channel[0].size();
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (difference(p.At(x, y), usual) > 150) ++standing;
            double share = double(standing) / double(total);
            // Below 1 % there is too little to be text, and above half there is no plain
            // background. A region of 2000 pixels needs 20 to 1000 that stand out.
            if (share < 0.01 || share > 0.5)
                fail("no text in region " + value + ": " + std::to_string(standing) + " of " + std::to_string(total) +
                     " pixels stand out from the region's colour");
        } else if (arg == "--darker") {
            ++i;
            auto f = numbers(value);
            auto at = [&](float fx, float fy) {
                const unsigned char* px = p.At(std::clamp(int(fx * float(p.width)), 0, p.width - 1),
                                               std::clamp(int(fy * float(p.height)), 0, p.height - 1));
                return px[0] + px[1] + px[2];
            };
            int dark = at(f.at(0), f.at(1)), light = at(f.at(2), f.at(3));
            // The margin is 30 on the sum of the channels: a first point of 200 needs a second of
            // at least 230.
            if (dark + 30 > light)
                fail("the point " + value + " is not darker than the second: " + std::to_string(dark) + " against " +
                     std::to_string(light));
        } else if (arg == "--differs" || arg == "--same") {
            Picture other;
            std::string region = i + 2 < argc ? argv[i + 2] : "";
            // These options take two values. Both are stepped over before the `continue` below, or
            // the region would be read as an option.
            i += 2;
            if (!load(value.c_str(), other) || other.width != p.width || other.height != p.height) {
                fail(value + " is no readable PNG of the same size");
                continue;
            }
            auto a = mean(p, numbers(region)), b = mean(other, numbers(region));
            double d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            // The two limits leave a gap on purpose of neither option: a mean difference of 10 is
            // too small for --differs and too large for --same.
            if (arg == "--differs" ? d < 24 : d > 6)
                fail("region " + region + (arg == "--differs" ? " hardly differs from " : " differs from ") + value +
                     " (mean difference " + std::to_string(d) + ")");
        } else {
            fail("unknown option " + arg);
        }
    }
    if (failures == 0) std::printf("screenshot %s: %dx%d, checks passed\n", argv[1], p.width, p.height);
    return failures == 0 ? 0 : 1;
}

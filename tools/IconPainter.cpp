// Draws a pixel-art grid (assets/icon.txt) as an SVG or PNG icon of a given
// size, each grid pixel a square of whole output pixels, the picture centred.
// A maskable icon fills its square with the background colour and keeps the
// picture inside the circle that a launcher's mask leaves visible.
//   usage: IconPainter SOURCE OUTPUT.{svg,png} SIZE [maskable]
// The PNG is indexed colour, deflated with runs and repeated rows only: the
// few lines of compression a scaled-up grid needs, and no library.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr char transparent = '.';
constexpr int largestSize = 4096;
// The part of a maskable icon's side that its visible circle is wide.
constexpr double maskableCircle = 0.8;

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
};

struct Picture {
    std::map<char, Rgb> colours;
    std::optional<Rgb> background;
    std::vector<std::string> rows;
    int width() const { return static_cast<int>(rows.front().size()); }
    int height() const { return static_cast<int>(rows.size()); }
};

[[noreturn]] void fail(const std::string& message) {
    throw std::runtime_error(message);
}

Rgb parseRgb(const std::string& text, int line) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    if (text.size() != 7 || text[0] != '#' ||
        std::from_chars(text.data() + 1, end, value, 16).ptr != end) {
        fail("line " + std::to_string(line) + ": '" + text + "' is not a colour #RRGGBB");
    }
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

Picture readPicture(std::istream& in) {
    Picture picture;
    std::string text;
    bool inGrid = false;
    for (int line = 1; std::getline(in, text); ++line) {
        const std::string where = "line " + std::to_string(line) + ": ";
        if (inGrid) {
            for (const char c : text) {
                if (c != transparent && !picture.colours.contains(c)) {
                    fail(where + "'" + std::string(1, c) + "' is not a colour");
                }
            }
            if (!picture.rows.empty() && text.size() != picture.rows.front().size()) {
                fail(where + "the row is not as long as the first");
            }
            picture.rows.push_back(text);
            continue;
        }
        std::istringstream words(text);
        std::string keyword, name, value;
        words >> keyword;
        if (keyword.empty() || keyword[0] == '#') {
            continue;
        } else if (keyword == "grid") {
            inGrid = true;
        } else if (keyword == "colour" && words >> name >> value && name.size() == 1 &&
                   name[0] != transparent) {
            picture.colours[name[0]] = parseRgb(value, line);
        } else if (keyword == "background" && words >> value) {
            picture.background = parseRgb(value, line);
        } else {
            fail(where + "expected 'colour C #RRGGBB', 'background #RRGGBB' or 'grid'");
        }
    }
    if (picture.rows.empty() || picture.rows.front().empty()) {
        fail("no grid");
    }
    return picture;
}

// Where the grid lands in a square of `size` pixels.
struct Layout {
    int scale = 0;       // output pixels a grid pixel
    int left = 0;        // of the grid's first column
    int top = 0;         // of its first row
    bool filled = false; // the square is filled with the background
};

Layout layOut(const Picture& picture, int size, bool maskable) {
    // A maskable picture fits in the square inside the visible circle.
    const int box = maskable ? static_cast<int>(size * maskableCircle / std::sqrt(2.0)) : size;
    const int scale = std::min(box / picture.width(), box / picture.height());
    if (scale == 0) {
        fail("a size of " + std::to_string(size) + " is too small for a grid of " +
             std::to_string(picture.width()) + " by " + std::to_string(picture.height()));
    }
    return {scale, (size - scale * picture.width()) / 2, (size - scale * picture.height()) / 2,
            maskable};
}

std::string hex(Rgb c) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t byte : {c.red, c.green, c.blue}) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// One rectangle for each run of a colour along a row of the grid.
std::string svg(const Picture& picture, int size, const Layout& at) {
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
        << "\" viewBox=\"0 0 " << size << ' ' << size << "\" shape-rendering=\"crispEdges\">\n";
    if (at.filled) {
        out << "<rect width=\"" << size << "\" height=\"" << size << "\" fill=\""
            << hex(*picture.background) << "\"/>\n";
    }
    for (int y = 0; y < picture.height(); ++y) {
        const std::string& row = picture.rows[y];
        for (int x = 0; x < picture.width();) {
            int end = x + 1;
            while (end < picture.width() && row[end] == row[x]) {
                ++end;
            }
            if (row[x] != transparent) {
                out << "<rect x=\"" << at.left + x * at.scale << "\" y=\"" << at.top + y * at.scale
                    << "\" width=\"" << (end - x) * at.scale << "\" height=\"" << at.scale
                    << "\" fill=\"" << hex(picture.colours.at(row[x])) << "\"/>\n";
            }
            x = end;
        }
    }
    out << "</svg>\n";
    return out.str();
}

using Bytes = std::vector<std::uint8_t>;

std::uint32_t crc32(const Bytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xffffffff;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
        }
    }
    return ~crc;
}

std::uint32_t adler32(const Bytes& bytes) {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Writes deflate's bits, the first in the lowest bit of each byte.
class BitWriter {
  public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            put((value >> i) & 1);
        }
    }
    // A Huffman code goes out from its highest bit.
    void code(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            put((value >> i) & 1);
        }
    }
    void flush() {
        if (used_ > 0) {
            out_.push_back(byte_);
            byte_ = 0;
            used_ = 0;
        }
    }

  private:
    void put(std::uint32_t bit) {
        byte_ = static_cast<std::uint8_t>(byte_ | (bit << used_));
        if (++used_ == 8) {
            flush();
        }
    }
    Bytes& out_;
    std::uint8_t byte_ = 0;
    int used_ = 0;
};

// A symbol of the fixed literal/length code (0-255 bytes, 256 the end,
// 257-285 lengths).
void fixedLiteral(BitWriter& w, int symbol) {
    if (symbol < 144) {
        w.code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        w.code(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        w.code(symbol - 256, 7);
    } else {
        w.code(0xc0 + symbol - 280, 8);
    }
}

constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                            15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int longestMatch = 258;
constexpr int farthestMatch = 32768;

// The index of the last table entry whose base is at most `value`.
template <std::size_t n> int bucket(const std::array<int, n>& bases, int value) {
    int i = 0;
    while (i + 1 < static_cast<int>(n) && bases[i + 1] <= value) {
        ++i;
    }
    return i;
}

void match(BitWriter& w, int length, int distance) {
    const int l = bucket(lengthBase, length);
    fixedLiteral(w, 257 + l);
    w.bits(length - lengthBase[l], lengthExtra[l]);
    const int d = bucket(distanceBase, distance);
    w.code(d, 5);
    w.bits(distance - distanceBase[d], distanceExtra[d]);
}

// A zlib stream of one fixed-code block: each byte is the run of the byte
// before it, a copy of the row above (`stride` back) or a literal.
Bytes zlibStream(const Bytes& data, int stride) {
    Bytes out = {0x78, 0x01};
    BitWriter w(out);
    w.bits(1, 1); // the last block
    w.bits(1, 2); // fixed codes
    const int n = static_cast<int>(data.size());
    const auto runFrom = [&](int at, int distance) {
        int length = 0;
        while (at >= distance && at + length < n && length < longestMatch &&
               data[at + length] == data[at + length - distance]) {
            ++length;
        }
        return length;
    };
    for (int at = 0; at < n;) {
        const int up = stride <= farthestMatch ? runFrom(at, stride) : 0;
        const int run = runFrom(at, 1);
        const int length = std::max(up, run);
        if (length >= 3) {
            match(w, length, up >= run ? stride : 1);
            at += length;
        } else {
            fixedLiteral(w, data[at++]);
        }
    }
    fixedLiteral(w, 256);
    w.flush();
    putBigEndian(out, adler32(data));
    return out;
}

void chunk(Bytes& png, const char* type, const Bytes& data) {
    putBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    putBigEndian(png, crc32(png, start));
}

// An 8-bit indexed PNG; index 0 is the transparent pixel, or the background.
Bytes png(const Picture& picture, int size, const Layout& at) {
    std::map<char, std::uint8_t> index;
    Bytes palette = at.filled ? Bytes{picture.background->red, picture.background->green,
                                      picture.background->blue}
                              : Bytes{0, 0, 0};
    for (const auto& [name, c] : picture.colours) {
        index[name] = static_cast<std::uint8_t>(palette.size() / 3);
        palette.insert(palette.end(), {c.red, c.green, c.blue});
    }
    const int stride = size + 1; // each row starts with its filter, 0: none
    Bytes pixels(static_cast<std::size_t>(stride) * size, 0);
    for (int y = 0; y < picture.height() * at.scale; ++y) {
        const std::string& row = picture.rows[y / at.scale];
        for (int x = 0; x < picture.width() * at.scale; ++x) {
            const char c = row[x / at.scale];
            if (c != transparent) {
                pixels[static_cast<std::size_t>(at.top + y) * stride + 1 + at.left + x] = index[c];
            }
        }
    }
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(size));
    putBigEndian(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(),
                  {8, 3, 0, 0, 0}); // 8 bits, indexed, deflate, no filter, no interlace
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    chunk(out, "IHDR", header);
    chunk(out, "PLTE", palette);
    if (!at.filled) {
        chunk(out, "tRNS", {0}); // index 0 transparent, the others opaque
    }
    chunk(out, "IDAT", zlibStream(pixels, stride));
    chunk(out, "IEND", {});
    return out;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int run(int argc, char** argv) {
    const std::string usage = "usage: IconPainter SOURCE OUTPUT.{svg,png} SIZE [maskable]";
    if (argc < 4 || argc > 5 || (argc == 5 && std::string(argv[4]) != "maskable")) {
        std::cerr << usage << '\n';
        return 2;
    }
    const std::string source = argv[1], output = argv[2], sizeText = argv[3];
    const bool maskable = argc == 5;
    int size = 0;
    const char* end = sizeText.data() + sizeText.size();
    if (std::from_chars(sizeText.data(), end, size).ptr != end || size < 1 || size > largestSize) {
        std::cerr << "IconPainter: SIZE must be a number of pixels from 1 to " << largestSize
                  << '\n';
        return 2;
    }
    if (!endsWith(output, ".svg") && !endsWith(output, ".png")) {
        std::cerr << usage << '\n';
        return 2;
    }
    std::ifstream in(source);
    if (!in) {
        std::cerr << "IconPainter: cannot read " << source << '\n';
        return 1;
    }
    try {
        const Picture picture = readPicture(in);
        if (maskable && !picture.background) {
            fail("a maskable icon needs a background colour");
        }
        const Layout at = layOut(picture, size, maskable);
        std::ofstream out(output, std::ios::binary);
        if (endsWith(output, ".svg")) {
            out << svg(picture, size, at);
        } else {
            const Bytes bytes = png(picture, size, at);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        if (!out.flush()) {
            std::cerr << "IconPainter: cannot write " << output << '\n';
            return 1;
        }
    } catch (const std::runtime_error& error) {
        std::cerr << "IconPainter: " << source << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return run(argc, argv);
}

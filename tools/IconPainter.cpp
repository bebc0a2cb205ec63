// Draws a pixel-art grid (assets/icon.txt) as an SVG or PNG icon of a given
// size, each grid pixel a square of whole output pixels, the picture centred.
// A maskable icon fills its square with the background colour and keeps the
// picture inside the circle that a launcher's mask leaves visible.
//   usage: IconPainter SOURCE OUTPUT.{svg,png} SIZE [maskable]
// The PNG is indexed colour, written by libpng.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <png.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Reserved: it cannot be defined as a colour, and both writers leave its pixels undrawn, so the
// background or nothing shows there.
constexpr char transparent = '.';
// Bounds the memory for a PNG, which holds one byte per output pixel: 4096 * 4096 is 16,777,216
// bytes.
constexpr int largestSize = 4096;
// The part of a maskable icon's side that its visible circle is wide.
constexpr double maskableCircle = 0.8;

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
};

// Once readPicture returns it, there is at least one row, all rows have the same length above
// zero, and each character is either transparent or a key of colours. width() needs that first
// row, and the writers look colours up without further checks.
struct Picture {
    std::map<char, Rgb> colours;
    std::optional<Rgb> background;
    std::vector<std::string> rows;
    int width() const { return static_cast<int>(rows.front().size()); }
    int height() const { return static_cast<int>(rows.size()); }
};

// Reports bad input or a failed encoding; run catches it, puts the source's name in front and
// returns 1.
[[noreturn]] void fail(const std::string& message) {
    throw std::runtime_error(message);
}

Rgb parseRgb(const std::string& text, int line) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    // The number must reach the end of the text, so #12G456 is refused because parsing stops at
    // the G.
    if (text.size() != 7 || text[0] != '#' ||
        std::from_chars(text.data() + 1, end, value, 16).ptr != end) {
        fail("line " + std::to_string(line) + ": '" + text + "' is not a colour #RRGGBB");
    }
    // The casts keep the low eight bits of each shift: #FF8000 gives 255, then 0xFF80 cut to 128,
    // then 0.
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

// Reads settings line by line up to the word grid; from there on every line is a row. Colours must
// therefore be defined before the grid, and a # inside it is a pixel, not a comment. A blank line
// after the rows is refused too, as its length differs from the first row's.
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
            // Defining a character again replaces its earlier colour.
            picture.colours[name[0]] = parseRgb(value, line);
        } else if (keyword == "background" && words >> value) {
            picture.background = parseRgb(value, line);
        } else {
            fail(where + "expected 'colour C #RRGGBB', 'background #RRGGBB' or 'grid'");
        }
    }
    // A blank line right after grid would give rows of length zero; refusing it here keeps layOut
    // from dividing by zero.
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
    // Whole division keeps all grid pixels equally large, and the smaller quotient fits both
    // directions. It is 0 when the grid has more pixels than the box in either one.
    const int scale = std::min(box / picture.width(), box / picture.height());
    if (scale == 0) {
        fail("a size of " + std::to_string(size) + " is too small for a grid of " +
             std::to_string(picture.width()) + " by " + std::to_string(picture.height()));
    }
    // Halves are rounded down, so an odd pixel left over falls to the right or the bottom.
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
    // filled is set only for a maskable icon, and run has by then made sure that it has a
    // background. The rectangle comes first because later SVG shapes are painted over earlier
    // ones.
    if (at.filled) {
        out << "<rect width=\"" << size << "\" height=\"" << size << "\" fill=\""
            << hex(*picture.background) << "\"/>\n";
    }
    for (int y = 0; y < picture.height(); ++y) {
        const std::string& row = picture.rows[y];
        // The loop head has no step: x jumps to the end of each run. At scale 6 and left 2, the
        // row aab. gives one rectangle at 2, 12 wide, and one at 14, 6 wide; the last run is
        // passed over undrawn.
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

// An indexed PNG (libpng gives an index as few bits as the palette needs);
// index 0 is the transparent pixel, or the background.
Bytes png(const Picture& picture, int size, const Layout& at) {
    constexpr std::uint8_t opaque = 255, clear = 0;
    std::map<char, std::uint8_t> index;
    // Four bytes an entry: red, green, blue and alpha. Entry 0 must come first, because the pixels
    // start out as 0 and the margins and transparent places are never written.
    Bytes palette = at.filled ? Bytes{picture.background->red, picture.background->green,
                                      picture.background->blue, opaque}
                              : Bytes{0, 0, 0, clear};
    for (const auto& [name, c] : picture.colours) {
        // Taken before the entry is appended, so the first colour gets 4 / 4 = 1. Names are single
        // characters other than the transparent one, so at most 255 entries follow entry 0 and the
        // index fits in a byte.
        index[name] = static_cast<std::uint8_t>(palette.size() / 4);
        palette.insert(palette.end(), {c.red, c.green, c.blue, opaque});
    }
    Bytes pixels(static_cast<std::size_t>(size) * size, 0);
    for (int y = 0; y < picture.height() * at.scale; ++y) {
        // Dividing by the scale leads back from an output pixel to its grid pixel: at scale 6,
        // output row 13 shows grid row 2.
        const std::string& row = picture.rows[y / at.scale];
        for (int x = 0; x < picture.width() * at.scale; ++x) {
            const char c = row[x / at.scale];
            if (c != transparent) {
                // The buffer holds the rows one after another without gaps: with size 100 and top
                // and left both 2, the picture's first pixel is at 2 * 100 + 2 = 202.
                pixels[static_cast<std::size_t>(at.top + y) * size + at.left + x] = index[c];
            }
        }
    }
    // libpng expects the structure zeroed and its version set. The size, format and palette count
    // must be filled in before PNG_IMAGE_PNG_SIZE_MAX, which works out the largest possible file
    // from them.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(palette.size() / 4);
    Bytes out(PNG_IMAGE_PNG_SIZE_MAX(image));
    // Goes in as the room in the buffer and comes back as the bytes written, to which the buffer
    // is then cut. The row stride of 0 in the call tells libpng that the rows are packed.
    png_alloc_size_t length = out.size();
    if (!png_image_write_to_memory(&image, out.data(), &length, 0, pixels.data(), 0,
                                   palette.data())) {
        fail(std::string("libpng: ") + image.message);
    }
    out.resize(length);
    return out;
}

bool endsWith(const std::string& text, const std::string& end) {
    // The length test comes first because the subtraction would wrap around for a shorter text.
    // Case counts, so .PNG is refused as an output name.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Returns 2 for a wrong command line and 1 when reading, drawing or writing fails.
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
    // Stopping before the end refuses a size such as 64px. A number too large for an int leaves
    // size at 0, which the lower limit refuses.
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
        // Both writers dereference the background of a filled layout without asking, so it must be
        // there before layOut is called.
        if (maskable && !picture.background) {
            fail("a maskable icon needs a background colour");
        }
        const Layout at = layOut(picture, size, maskable);
        // Opened only after the grid was read and laid out, so a bad source or too small a size
        // leaves an existing icon as it was.
        std::ofstream out(output, std::ios::binary);
        if (endsWith(output, ".svg")) {
            out << svg(picture, size, at);
        } else {
            const Bytes bytes = png(picture, size, at);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        // Flushing brings out errors of buffered writes; a file that could not be opened shows
        // here too, since its stream stays failed.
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

// kgraphpack: turns the art (one palette PNG per catalogue number) into the graphic server's
// embedded pictures: a table source and a file of raw palette indexes the library includes.
//
//   kgraphpack --art DIR --placeholders 0|1 --out-source FILE --out-pixels FILE --depfile FILE
//
// Every picture must have its catalogue size and an indexed palette of at most 256 colours (icons
// 16), and bitmaps of one palette group must share one palette. With --placeholders 1 (the build
// has no picture generator) a missing picture becomes a flat image of its size, and the tool says
// so loudly; otherwise a missing picture is an error.
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ole/catalogue.h"
#include "platform/vb/files.h"

namespace {

using kgraph::CatalogueEntry;
using kgraph::Kind;

struct Options {
    std::string art;
    bool placeholders = false;
    std::string outSource;
    std::string outPixels;
    std::string depfile;
};

struct PackedImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8;
    std::vector<std::uint32_t> palette;  // 0xAARRGGBB
    std::vector<std::uint8_t> pixels;
};

[[noreturn]] void fail(const std::string& text) {
    std::cerr << "kgraphpack: error: " << text << "\n";
    std::exit(1);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + a);
            return argv[++i];
        };
        if (a == "--art") o.art = value();
        else if (a == "--placeholders") o.placeholders = value() == "1";
        else if (a == "--out-source") o.outSource = value();
        else if (a == "--out-pixels") o.outPixels = value();
        else if (a == "--depfile") o.depfile = value();
        else fail("unknown argument " + a);
    }
    if (o.art.empty() || o.outSource.empty() || o.outPixels.empty())
        fail("--art, --out-source and --out-pixels are needed");
    return o;
}

// The palette placeholders use: a colour cube with grey steps, tinted per group so the three city
// palettes differ as the real ones do.
std::vector<std::uint32_t> placeholderPalette(int group, int colours) {
    std::vector<std::uint32_t> p;
    if (colours == kgraph::kIconColours) {
        for (int i = 0; i < colours; ++i) {
            int v = i * 17;
            p.push_back(0xFF000000u | (static_cast<std::uint32_t>(v) << 16) | (static_cast<std::uint32_t>(v) << 8) |
                        static_cast<std::uint32_t>(v));
        }
        return p;
    }
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                int tint = group * 16;
                int rr = std::min(255, r * 51 + tint), gg = g * 51, bb = std::max(0, b * 51 - tint);
                p.push_back(0xFF000000u | (static_cast<std::uint32_t>(rr) << 16) |
                            (static_cast<std::uint32_t>(gg) << 8) | static_cast<std::uint32_t>(bb));
            }
    while (static_cast<int>(p.size()) < colours) {
        int v = static_cast<int>((p.size() - 216) * 255 / 39);
        p.push_back(0xFF000000u | (static_cast<std::uint32_t>(v) << 16) | (static_cast<std::uint32_t>(v) << 8) |
                    static_cast<std::uint32_t>(v));
    }
    return p;
}

PackedImage placeholder(const CatalogueEntry& e, int width, int height) {
    PackedImage img;
    img.width = width;
    img.height = height;
    bool icon = e.kind == Kind::Icon;
    img.bitsPerPixel = icon ? 4 : 8;
    img.palette = placeholderPalette(e.palette, icon ? kgraph::kIconColours : kgraph::kBitmapColours);
    std::uint8_t index =
        icon ? static_cast<std::uint8_t>(8 + e.number % 8) : static_cast<std::uint8_t>((e.number * 37) % 216);
    img.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), index);
    return img;
}

// Reads one PNG and checks it against its catalogue entry; an empty result when the file is absent.
bool load(const std::string& file, const CatalogueEntry& e, int width, int height, PackedImage& out) {
    if (!QFileInfo::exists(QString::fromStdString(file))) return false;
    QImage q(QString::fromStdString(file));
    if (q.isNull()) fail(file + ": not a readable PNG");
    if (q.width() != width || q.height() != height)
        fail(file + ": is " + std::to_string(q.width()) + " x " + std::to_string(q.height()) + ", picture " +
             std::to_string(e.number) + " must be " + std::to_string(width) + " x " + std::to_string(height));
    bool icon = e.kind == Kind::Icon;
    int limit = icon ? kgraph::kIconColours : kgraph::kBitmapColours;
    if (q.format() == QImage::Format_Mono || q.format() == QImage::Format_MonoLSB)
        q = q.convertToFormat(QImage::Format_Indexed8);
    if (q.format() != QImage::Format_Indexed8)
        fail(file + ": is not a palette image; picture " + std::to_string(e.number) + " must be indexed with at most " +
             std::to_string(limit) + " colours");
    QList<QRgb> table = q.colorTable();
    if (table.size() > limit)
        fail(file + ": has " + std::to_string(table.size()) + " palette entries, at most " + std::to_string(limit) +
             " allowed");
    out.width = width;
    out.height = height;
    out.bitsPerPixel = icon ? 4 : 8;
    out.palette.assign(table.begin(), table.end());
    // Bitmaps ignore alpha; a palette shorter than its depth is filled with black.
    if (!icon)
        for (auto& c : out.palette) c |= 0xFF000000u;
    while (static_cast<int>(out.palette.size()) < limit) out.palette.push_back(icon ? 0x00000000u : 0xFF000000u);
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar* row = q.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (row[x] >= table.size()) fail(file + ": a pixel uses a colour beyond the palette");
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                row[x];
        }
    }
    return true;
}

std::string fileName(const CatalogueEntry& e, int size) {
    if (e.kind == Kind::Icon) return std::to_string(e.number) + "_" + std::to_string(size) + ".png";
    return std::to_string(e.number) + ".png";
}

void writeFile(const std::string& path, const std::string& bytes) {
    try {
        vb::writeFileAtomically(path, bytes);
    } catch (const vb::Error& e) { fail("cannot write " + path + " (" + e.Description + ")"); }
}

std::string asmQuoted(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

std::string depEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == ' ' || c == '#' || c == '\\') out.push_back('\\');
        if (c == '$') out.push_back('$');
        out.push_back(c);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt = parse(argc, argv);

    std::vector<PackedImage> images;
    struct Entry {
        const CatalogueEntry* e;
        int firstImage;
        int count;
    };
    std::vector<CatalogueEntry> cat = kgraph::catalogue();
    std::vector<Entry> entries;
    std::vector<std::string> read;
    std::vector<std::string> missing;
    std::map<int, std::pair<std::vector<std::uint32_t>, int>> groupPalette;  // group -> palette, first number

    for (const CatalogueEntry& e : cat) {
        std::vector<std::pair<int, int>> sizes;
        if (e.kind == Kind::Icon)
            for (int s : kgraph::kIconSizes) sizes.push_back({s, s});
        else sizes.push_back({e.width, e.height});
        Entry entry{&e, static_cast<int>(images.size()), 0};
        for (auto [w, h] : sizes) {
            std::string file = opt.art + "/" + fileName(e, w);
            PackedImage img;
            if (load(file, e, w, h, img)) {
                read.push_back(file);
            } else {
                missing.push_back(fileName(e, w));
                img = placeholder(e, w, h);
            }
            if (e.kind == Kind::Bitmap) {
                auto it = groupPalette.find(e.palette);
                if (it == groupPalette.end()) groupPalette[e.palette] = {img.palette, e.number};
                else if (it->second.first != img.palette)
                    fail("picture " + std::to_string(e.number) + " must share the palette of picture " +
                         std::to_string(it->second.second) + ", and its palette differs");
            }
            images.push_back(std::move(img));
            ++entry.count;
        }
        entries.push_back(entry);
    }

    if (!missing.empty() && !opt.placeholders) {
        std::string list;
        for (std::size_t i = 0; i < missing.size() && i < 12; ++i) list += " " + missing[i];
        if (missing.size() > 12) list += " ...";
        fail(std::to_string(missing.size()) + " pictures are missing from " + opt.art + ":" + list);
    }
    if (!missing.empty()) {
        std::cout << "################################################################################\n"
                  << "## KGRAPH32: this build has no picture generator (target kel_art).\n"
                  << "## KGRAPH32: " << missing.size()
                  << " of the catalogue's images are FLAT PLACEHOLDERS of the right\n"
                  << "## KGRAPH32: sizes and depths; the game will run, but its pictures are blank.\n"
                  << "################################################################################\n";
    }

    // Palettes, shared where equal.
    std::vector<std::vector<std::uint32_t>> palettes;
    std::vector<int> imagePalette;
    for (const PackedImage& img : images) {
        int found = -1;
        for (std::size_t p = 0; p < palettes.size(); ++p)
            if (palettes[p] == img.palette) found = static_cast<int>(p);
        if (found < 0) {
            found = static_cast<int>(palettes.size());
            palettes.push_back(img.palette);
        }
        imagePalette.push_back(found);
    }

    std::string pixels;
    std::vector<std::size_t> offsets;
    for (const PackedImage& img : images) {
        offsets.push_back(pixels.size());
        pixels.append(reinterpret_cast<const char*>(img.pixels.data()), img.pixels.size());
    }

    std::ostringstream src;
    src << "// Generated by kgraphpack from " << opt.art << "; do not edit.\n"
        << "#include \"ole/resources.h\"\n\nnamespace kgraph {\n\nconst Palette kPalettes[] = {\n";
    char buf[32];
    for (const auto& p : palettes) {
        src << "    {" << p.size() << ", {";
        for (std::size_t i = 0; i < p.size(); ++i) {
            std::snprintf(buf, sizeof buf, "%s0x%08Xu", i ? "," : "", p[i]);
            src << buf;
            if (i % 8 == 7 && i + 1 < p.size()) src << "\n        ";
        }
        src << "}},\n";
    }
    src << "};\n\nconst Image kImages[] = {\n";
    for (std::size_t i = 0; i < images.size(); ++i)
        src << "    {" << images[i].width << ", " << images[i].height << ", " << images[i].bitsPerPixel << ", "
            << imagePalette[i] << ", " << offsets[i] << "u},\n";
    src << "};\n\nconst Picture kPictures[] = {\n";
    for (const Entry& en : entries)
        src << "    {" << en.e->number << ", Kind::" << (en.e->kind == Kind::Icon ? "Icon" : "Bitmap") << ", "
            << en.count << ", " << en.firstImage << "},\n";
    src << "};\n\nconst std::size_t kPictureCount = " << entries.size() << ";\n"
        << "const std::size_t kPixelBytes = " << pixels.size() << "u;\n\n}  // namespace kgraph\n\n"
        << "// The pixel bytes, included as they are.\n"
        << "__asm__(\".section .rodata.kgraph_pixels,\\\"a\\\"\\n\"\n"
        << "        \".balign 16\\n\"\n"
        << "        \".globl kgraph_pixel_bytes\\n\"\n"
        << "        \".hidden kgraph_pixel_bytes\\n\"\n"
        << "        \".type kgraph_pixel_bytes, @object\\n\"\n"
        << "        \"kgraph_pixel_bytes:\\n\"\n"
        << "        \".incbin \\\"" << asmQuoted(asmQuoted(opt.outPixels)) << "\\\"\\n\"\n"
        << "        \".size kgraph_pixel_bytes, " << pixels.size() << "\\n\"\n"
        << "        \".previous\\n\");\n"
        << "extern \"C\" const unsigned char kgraph_pixel_bytes[];\n"
        << "const unsigned char* kgraph::pixelBytes() { return kgraph_pixel_bytes; }\n";

    writeFile(opt.outPixels, pixels);
    writeFile(opt.outSource, src.str());
    if (!opt.depfile.empty()) {
        // The art folder too, so a picture that appears or goes away repacks; and the catalogue
        // entry is never empty, which the build tool would not keep.
        std::string dep = depEscaped(opt.outSource) + ":";
        if (QFileInfo(QString::fromStdString(opt.art)).isDir()) dep += " \\\n  " + depEscaped(opt.art);
        dep += " \\\n  " + depEscaped(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString());
        for (const std::string& f : read) dep += " \\\n  " + depEscaped(f);
        dep += "\n";
        writeFile(opt.depfile, dep);
    }
    std::cout << "kgraphpack: " << entries.size() << " pictures (" << images.size() << " images, " << palettes.size()
              << " palettes, " << pixels.size() << " pixel bytes)" << (missing.empty() ? "" : ", with placeholders")
              << "\n";
    return 0;
}

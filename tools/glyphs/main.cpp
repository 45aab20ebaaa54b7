// tovel-glyphs: writes the compiled glyph table from folders of glyph images.
// See README.md for the command line.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "glyph_template.h"
#include "platform/png_file.h"
#include "table_source.h"

namespace {

namespace fs = std::filesystem;
using tovel::glyphs::GlyphOptions;
using tovel::glyphs::GlyphSet;

// Printed after every argument error, and alone when --output or every --set is missing.
constexpr const char* kUsage =
    "usage: tovel-glyphs --output FILE [--ink BBGGRR] [--tolerance N] --set ID THRESHOLD DIR [--set ...]\n";

// Adds one template to `set` for each .png regular file in `folder`, sorted by path so the table
// does not depend on the order the directory lists them. The first unreadable folder, unnamed
// file, unreadable PNG or inkless image is reported on stderr. The function then returns false,
// and any templates already added stay in `set`.
bool LoadSet(const fs::path& folder, const GlyphOptions& options, GlyphSet& set) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code form of the constructor reports a folder that cannot be opened through
    // `error` rather than throwing; the check after the loop handles it.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
    }
    if (error) {
        std::cerr << "tovel-glyphs: cannot read " << folder << ": " << error.message() << "\n";
        return false;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const auto character = tovel::glyphs::CharacterOfFileName(file.filename().string());
        tovel::platform::Bitmap bitmap;
        std::string why;
        if (!character) {
            std::cerr << "tovel-glyphs: " << file << ": the name does not start with a character\n";
            return false;
        }
        if (!tovel::platform::ReadPngFile(file.string(), bitmap, &why)) {
            std::cerr << "tovel-glyphs: " << file << ": " << why << "\n";
            return false;
        }
        // Uses the ink and tolerance in force when this --set was parsed.
        auto glyph = tovel::glyphs::TemplateFromBitmap(bitmap, *character, options);
        if (!glyph) {
            std::cerr << "tovel-glyphs: " << file << ": no ink\n";
            return false;
        }
        set.templates.push_back(std::move(*glyph));
    }
    return true;
}

}  // namespace

// Arguments are handled strictly in order, and each --set loads its folder at once. So --ink and
// --tolerance affect only the sets named after them. The full command line is rebuilt so it can be
// recorded in the generated source.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string output;
    std::string commandLine = "tovel-glyphs";
    for (const auto& a : args) commandLine += " " + a;
    GlyphOptions options;
    std::vector<GlyphSet> sets;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            // Throws unless n values follow argument i. Example: {"--set", "1", "2"} at i = 0 with
            // n = 3 gives 0 + 3 >= 3, so it throws.
            const auto need = [&](std::size_t n) {
                if (i + n >= args.size()) throw std::invalid_argument(args[i] + " needs " + std::to_string(n) + " value(s)");
            };
            if (args[i] == "--output") {
                need(1);
                output = args[++i];
            } else if (args[i] == "--ink") {
                need(1);
                // stoul parses hexadecimal and throws on text that is not a number, which the
                // catch below reports. The mask keeps the top byte zero, as the 0x00BBGGRR form
                // needs.
                options.ink = static_cast<std::uint32_t>(std::stoul(args[++i], nullptr, 16)) & 0x00FFFFFFu;
            } else if (args[i] == "--tolerance") {
                need(1);
                options.tolerance = std::stoi(args[++i]);
            } else if (args[i] == "--set") {
                need(3);
                GlyphSet set;
                set.id = std::stoi(args[i + 1]);
                set.threshold = std::stoi(args[i + 2]);
                // LoadSet has already printed why it failed, so this exits with 1 and not the
                // usage error 2.
                if (!LoadSet(args[i + 3], options, set)) return 1;
                sets.push_back(std::move(set));
                // Skips the three values; the loop's ++i steps past the last one.
                i += 3;
            } else {
                throw std::invalid_argument("unknown argument " + args[i]);
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "tovel-glyphs: " << e.what() << "\n" << kUsage;
        return 2;
    }
    if (output.empty() || sets.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::ofstream out(output, std::ios::binary);
    out << tovel::glyphs::TableSource(tovel::glyphs::BuildTable(sets), commandLine);
    // The check also covers an output file that could not be opened, because writing to a closed
    // stream leaves it failed.
    if (!out) {
        std::cerr << "tovel-glyphs: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

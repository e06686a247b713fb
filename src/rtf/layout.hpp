// The body's pages as the writer lays them out while it writes, as
// LibreOffice lays them out: each paragraph's lines in its width, each
// table row as tall as its tallest cell, a block that does not fit going on
// the next page.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/metrics.hpp"

namespace velloran::rtf {

// A run's font as its record keeps it: the index in its document's font
// table, its size in half-points (0: the document's) and its style (bold 1,
// italic 2).
struct RunFont {
    std::int32_t index = 0, halfPoints = 0, style = 0;
};

// A paragraph's indents and spacing in twips, as its record keeps them;
// `line` is \\sl's number, in 240ths of a line when `multiple`.
struct Spacing {
    std::int32_t first = 0, left = 0, right = 0, before = 0, after = 0, line = 0;
    bool multiple = false, breakBefore = false;
};

// The fonts of the document whose records are walked: its default font's
// name and size, and its table (slot 0 stands for the default).
struct FontTable {
    std::string_view defaultName;
    std::int32_t defaultHalfPoints = 20;
    const std::vector<std::string>* names = nullptr;

    Measure measure(const RunFont& font) const;
};

// The text a reader shows for escaped RTF text, as UTF-8: a group's braces
// and control words go, but for \\tab (a space), \\line (a line break),
// \\uN (its character, a pair of them one) and the escaped symbols; the
// references to a document's tables go too.
void appendPlainText(std::string& out, std::string_view rtf);

class Layout {
public:
    static constexpr std::int64_t Endless = std::numeric_limits<std::int64_t>::max() / 4;

    // A section's text area, from its first page on.
    void setFrame(std::int32_t width, std::int64_t height) noexcept;
    void setFonts(const FontTable& fonts) noexcept {
        fonts_ = fonts;
        cached_ = false;
    }
    const FontTable& fonts() const noexcept { return fonts_; }
    std::int32_t width() const noexcept { return width_; }
    std::int64_t height() const noexcept { return height_; }

    // The page the body has reached (from 1), and how much of its height is used.
    std::int32_t page() const noexcept { return page_; }
    std::int64_t used() const noexcept { return used_; }
    // A page starts: the first at the body's start, the next at each break.
    void newPage() noexcept;
    // A block of this height placed whole: on the next page when it does
    // not fit under what this one holds. A block taller than a page starts one.
    void placeWhole(std::int64_t height) noexcept;
    // A paragraph placed: its lines go on over the page's end, the first
    // that does not fit on the next page.
    void placeParagraph(std::int64_t height, std::int64_t lastLine, bool breakBefore) noexcept;
    // Room taken on the page as it is (a table's text at a page's foot).
    void take(std::int64_t height) noexcept { used_ += height; }

    // A paragraph being measured in a width: its spacing (the first a record
    // gives), then its runs' escaped text.
    void beginParagraph(std::int32_t width);
    void spacing(const Spacing& spacing) noexcept;
    void text(std::string_view escaped, const RunFont& font);
    // A picture in the line, so wide and tall.
    void object(std::int32_t width, std::int32_t height);
    // Its height, spacing included; and its last line's.
    struct Measured {
        std::int64_t height, lastLine;
        bool breakBefore;
    };
    Measured endParagraph();

    // The text of a table's cell in a font: its height in a width.
    std::int64_t cellText(std::string_view escaped, const RunFont& font, std::int32_t width);
    // The height of one line in a font.
    std::int32_t lineHeight(const RunFont& font) { return measure(font).lineHeight(); }

private:
    // The font measured last is kept: a table's cells and most runs share one.
    const Measure& measure(const RunFont& font);

    std::optional<Measure> last_;  // made when first asked for: a layout is made at every write
    RunFont lastFont_;
    bool cached_ = false;
    FontTable fonts_;
    std::int32_t width_ = 0;
    std::int64_t height_ = Endless;
    std::int32_t page_ = 1;
    std::int64_t used_ = 0;
    bool started_ = false;

    struct Piece {
        std::size_t end;  // in text_
        RunFont font;
        std::int32_t width = -1, height = 0;  // a picture's, where width is 0 or more
    };
    std::int32_t paragraphWidth_ = 0;
    Spacing spacing_;
    bool spaced_ = false;
    std::string text_, plain_;
    std::vector<Piece> pieces_;
};

}  // namespace velloran::rtf

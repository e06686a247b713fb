// What the writer knows of the fonts report authors use: widths and line
// heights from the tables scripts/font-metrics makes at build time, and a
// text's lines in a width, broken where readers break them.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velloran::rtf {

namespace metrics {

struct Range {
    char32_t first, last;
};
// A face's units per em, its line's height in them, its widest character
// of the ranges (a character outside them is taken as wide), and the
// advance of each character of the ranges in order.
struct Face {
    std::uint16_t units, height, widest;
    const std::uint16_t* widths;
};
// The names a family answers to (a font table's, compared without case) and
// its faces: regular, bold, italic, bold italic.
struct Family {
    std::array<const char*, 4> names;
    std::array<Face, 4> faces;
};

extern const Range ranges[];
extern const std::size_t rangeCount;
extern const Family families[];
extern const std::size_t familyCount;

}  // namespace metrics

// A font at a size as the writer measures it. A font the tables do not
// hold is measured as the widest of theirs, character by character, and
// the tallest, so that its pages come out short rather than overfull.
class Measure {
public:
    Measure(std::string_view fontName, bool bold, bool italic, std::int32_t halfPoints);

    bool known() const noexcept { return face_ != nullptr; }
    // The height of one line, in twips, as LibreOffice rounds it.
    std::int32_t lineHeight() const noexcept { return lineHeight_; }
    // The widest a character can be, in twips: so many bytes of text
    // without a line break take no more than their number times it.
    std::int32_t widest() const noexcept { return widest_; }
    // A text's width in twips, rounded up.
    std::int64_t width(std::string_view utf8) const noexcept;
    // The lines the text takes in a width of so many twips: broken at
    // spaces (those at a line's end take no room), a word wider than a line
    // at its characters, and at each line break ("\n", "\r\n", "\r").
    std::int32_t lines(std::string_view utf8, std::int32_t width) const noexcept;
    // A character's advance, in whole twips: LibreOffice lays a line out
    // with its glyphs' advances rounded so (22 characters of Courier New at
    // 8 points fill 2,112 twips, where 96.016 each would not fit). ASCII's
    // are kept.
    double advanceTwips(char32_t c) const noexcept {
        return c < Kept ? kept_[c] : std::round(advance(c) * halfPoints_ * 10);
    }

private:
    std::int32_t tallest() const noexcept;
    // A character's advance, in ems.
    double advance(char32_t c) const noexcept;

    static constexpr char32_t Kept = 128;

    const metrics::Face* face_ = nullptr;
    std::size_t style_ = 0;
    std::int32_t halfPoints_ = 20;
    std::int32_t lineHeight_ = 0, widest_ = 0;
    std::array<float, Kept> kept_{};
};

// A paragraph's lines as its runs fill a width one after another, broken
// as Measure::lines breaks them; each line as tall as the tallest run on it.
class Lines {
public:
    explicit Lines(std::int32_t width) noexcept : room_(width + 1e-6) {}

    void add(std::string_view utf8, const Measure& font);
    // A picture: a character so wide and tall.
    void addBox(std::int32_t width, std::int32_t height);
    // The lines so far, the one being filled among them, and their heights
    // summed (a line that holds nothing as tall as the last run's font).
    std::int32_t count() const noexcept { return done_ + 1; }
    std::int64_t height() const noexcept { return doneHeight_ + current(); }

private:
    std::int32_t current() const noexcept {
        const std::int32_t tall = std::max(lineTall_, wordTall_);
        return tall > 0 ? tall : lastTall_;
    }
    // The line ends; what the word read so far holds goes on the next.
    void next(std::int32_t tall) noexcept {
        ++done_;
        doneHeight_ += tall > 0 ? tall : lastTall_;
        line_ = 0, spaces_ = 0, lineTall_ = 0, empty_ = true;
    }

    // In twips: the room, what the line holds, the spaces after it that the
    // next word would bring, the word being read.
    double room_, line_ = 0, spaces_ = 0, word_ = 0;
    bool empty_ = true;  // no word on the line yet
    std::int32_t done_ = 0;
    std::int64_t doneHeight_ = 0;
    std::int32_t lineTall_ = 0, wordTall_ = 0, lastTall_ = 0;
    bool carriageReturn_ = false;  // the last character was "\r"
};

}  // namespace velloran::rtf

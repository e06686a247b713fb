/*
 * Measures text in twips from the font tables. Measure resolves a name and style to one face, or
 * else uses the widest and tallest of every family's face of that style, and precomputes the line
 * height, the widest advance and the rounded ASCII advances. Lines takes runs in order against a
 * Measure, then counts the lines it closes and sums their heights.
 */
#include "rtf/metrics.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/utf8.hpp"

namespace velloran::rtf {
namespace {

bool sameName(std::string_view a, const char* b) {
    const std::string_view other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

double faceAdvance(const metrics::Face& face, char32_t c) {
    std::size_t at = 0;
    for (std::size_t r = 0; r < metrics::rangeCount; ++r) {
        const metrics::Range& range = metrics::ranges[r];
        // The widths of all ranges lie back to back, so at counts the characters of the earlier
        // ranges: after a first range of 95, the fourth character of the second range reads
        // widths[98].
        if (c >= range.first && c <= range.last) return face.widths[at + (c - range.first)] / double(face.units);
        at += range.last - range.first + 1;
    }
    return face.widest / double(face.units);
}

bool lineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

}  // namespace

Measure::Measure(std::string_view fontName, bool bold, bool italic, std::int32_t halfPoints)
    : style_((bold ? 1 : 0) + (italic ? 2 : 0)), halfPoints_(halfPoints) {
    for (std::size_t f = 0; f < metrics::familyCount && !face_; ++f)
        for (const char* name : metrics::families[f].names)
            if (name && sameName(fontName, name)) face_ = &metrics::families[f].faces[style_];
    // face_ must be resolved before this point, because tallest(), advance() and the ASCII cache
    // below all read it.
    lineHeight_ = tallest();
    double widest = 0;
    for (std::size_t f = 0; f < metrics::familyCount; ++f) {
        const metrics::Face& face = face_ ? *face_ : metrics::families[f].faces[style_];
        widest = std::max(widest, face.widest / double(face.units));
    }
    // Half-points times 10 are twips: a widest of 0.5 em at 22 half-points is 110 twips, rounded
    // up so the bound never falls short.
    widest_ = static_cast<std::int32_t>(std::ceil(widest * halfPoints_ * 10));
    for (char32_t c = 0; c < Kept; ++c) kept_[c] = static_cast<float>(std::round(advance(c) * halfPoints_ * 10));
}

std::int32_t Measure::tallest() const noexcept {
    double em = 0;
    if (face_) {
        em = face_->height / double(face_->units);
    } else {
        for (std::size_t f = 0; f < metrics::familyCount; ++f) {
            const metrics::Face& face = metrics::families[f].faces[style_];
            em = std::max(em, face.height / double(face.units));
        }
    }
    return static_cast<std::int32_t>(std::lround(em * halfPoints_ * 10));
}

double Measure::advance(char32_t c) const noexcept {
    if (face_) return faceAdvance(*face_, c);
    double widest = 0;
    for (std::size_t f = 0; f < metrics::familyCount; ++f)
        widest = std::max(widest, faceAdvance(metrics::families[f].faces[style_], c));
    return widest;
}

std::int64_t Measure::width(std::string_view utf8) const noexcept {
    double em = 0;
    for (std::size_t at = 0; at < utf8.size();) em += advance(detail::decodeUtf8(utf8, at));
    // The 1e-9 stops a sum that is just above a whole twip, through floating error, from rounding
    // up to the next twip; empty text gives 0.
    return static_cast<std::int64_t>(std::ceil(em * halfPoints_ * 10 - 1e-9));
}

std::int32_t Measure::lines(std::string_view utf8, std::int32_t width) const noexcept {
    Lines lines(width);
    lines.add(utf8, *this);
    return lines.count();
}

void Lines::addBox(std::int32_t width, std::int32_t height) {
    // A box joins the word being read with no space before it, and it moves to a new line only
    // when the line already holds a word.
    if (!empty_ && line_ + spaces_ + word_ + width > room_) next(lineTall_);
    word_ += width;
    wordTall_ = std::max(wordTall_, height);
}

void Lines::add(std::string_view utf8, const Measure& font) {
    const std::int32_t tall = font.lineHeight();
    lastTall_ = tall;
    const auto place = [&] {
        if (word_ == 0) return;
        line_ += spaces_ + word_;
        lineTall_ = std::max(lineTall_, wordTall_);
        spaces_ = 0, word_ = 0, wordTall_ = 0, empty_ = false;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = detail::decodeUtf8(utf8, at);
        // carriageReturn_ outlives the call, so a "\r" ending one run and a "\n" opening the next
        // still make one break.
        const bool pair = carriageReturn_ && c == U'\n';
        carriageReturn_ = c == U'\r';
        if (pair) continue;  // "\r\n" is one break
        if (lineBreak(c)) {
            place();
            next(std::max(lineTall_, tall));
            continue;
        }
        const double w = font.advanceTwips(c);
        if (c == U' ' || c == U'\t') {
            place();
            // A line's first spaces take room; those after a word only when a word follows.
            if (empty_) {
                line_ += w;
                lineTall_ = std::max(lineTall_, tall);
            } else {
                spaces_ += w;
            }
            continue;
        }
        // A word that no longer fits after the line's words goes to the next
        // line; one wider than a line on its own goes on at its characters.
        if (!empty_ && line_ + spaces_ + word_ + w > room_) next(lineTall_);
        // With room 1000, a 900-twip word alone on a line followed by a 200-twip character breaks
        // here: the 900 stay and the character starts the next line. The test line_ + word_ > 0
        // keeps a lone first character wider than the room on its line instead of leaving an empty
        // one.
        if (empty_ && line_ + word_ + w > room_ && line_ + word_ > 0) {
            next(std::max(lineTall_, wordTall_));
            word_ = 0, wordTall_ = 0;
        }
        word_ += w;
        wordTall_ = std::max(wordTall_, tall);
    }
    // The last word stays on the line being filled, which count() includes.
    place();
}

}  // namespace velloran::rtf

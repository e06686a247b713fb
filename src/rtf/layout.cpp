#include "rtf/layout.hpp"

#include <algorithm>
#include <cmath>

#include "common/refs.hpp"
#include "common/utf8.hpp"

namespace velloran::rtf {

Measure FontTable::measure(const RunFont& font) const {
    std::string_view name = defaultName;
    if (font.index > 0 && names && static_cast<std::size_t>(font.index) < names->size())
        name = (*names)[static_cast<std::size_t>(font.index)];
    return {name, (font.style & 1) != 0, (font.style & 2) != 0,
            font.halfPoints > 0 ? font.halfPoints : defaultHalfPoints};
}

namespace {

bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

// What ends a stretch of plain text.
constexpr bool special(char c) {
    return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == detail::RefStart;
}

// Reads escaped text into what a reader shows of it.
class PlainText {
public:
    PlainText(std::string& out, std::string_view rtf) : out_(out), rtf_(rtf) {}

    void read() {
        while (at_ < rtf_.size()) {
            // Most of a value is text: a stretch of it is copied whole.
            if (skip_ == 0) {
                std::size_t end = at_;
                while (end < rtf_.size() && !special(rtf_[end])) ++end;
                out_.append(rtf_.data() + at_, end - at_);
                at_ = end;
                if (at_ == rtf_.size()) break;
            }
            const char c = rtf_[at_++];
            if (c == '{' || c == '}' || c == '\r' || c == '\n') continue;
            if (c == detail::RefStart) reference();
            else if (c == '\\') escape();
            else put(static_cast<unsigned char>(c));
        }
    }

private:
    void put(char32_t c) {
        if (skip_ > 0) --skip_;
        else detail::encodeUtf8(out_, c);
    }

    // A reference's kind and index, which end the word before it, and the
    // space that may end them.
    void reference() {
        ++at_;
        while (at_ < rtf_.size() && (digit(rtf_[at_]) || rtf_[at_] == '-')) ++at_;
        if (at_ < rtf_.size() && rtf_[at_] == ' ') ++at_;
    }

    void escape() {
        if (at_ == rtf_.size()) return;
        const char next = rtf_[at_];
        if (next == '\\' || next == '{' || next == '}') {
            put(static_cast<unsigned char>(next));
            ++at_;
        } else if (next == '\'') {
            // The fallback after \\uN; other bytes are control characters.
            at_ = std::min(at_ + 3, rtf_.size());
            if (skip_ > 0) --skip_;
        } else if (!letter(next)) {
            ++at_;
            if (next == '~') put(U'\u00a0');
            else if (next == '_') put(U'-');
        } else {
            word();
        }
    }

    void word() {
        const std::size_t from = at_;
        while (at_ < rtf_.size() && letter(rtf_[at_])) ++at_;
        const std::string_view name = rtf_.substr(from, at_ - from);
        long long number = 0;
        const bool negative = at_ < rtf_.size() && rtf_[at_] == '-';
        if (negative) ++at_;
        const bool numbered = at_ < rtf_.size() && digit(rtf_[at_]);
        while (at_ < rtf_.size() && digit(rtf_[at_])) number = std::min(number * 10 + (rtf_[at_++] - '0'), 1LL << 40);
        if (negative) number = -number;
        if (at_ < rtf_.size() && rtf_[at_] == ' ') ++at_;
        skip_ = 0;
        if (name == "tab") out_ += '\t';
        else if (name == "line" || name == "par") out_ += '\n';
        else if (name == "bullet") detail::encodeUtf8(out_, U'\u2022');
        else if (name == "u" && numbered) unicode(static_cast<char32_t>(static_cast<std::uint16_t>(number)));
    }

    // A UTF-16 unit of \\uN, and the character after it that stands for it.
    void unicode(char32_t unit) {
        if (unit >= 0xD800 && unit < 0xDC00) {
            high_ = unit;
        } else if (unit >= 0xDC00 && unit < 0xE000 && high_) {
            detail::encodeUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
            high_ = 0;
        } else {
            detail::encodeUtf8(out_, unit);
        }
        skip_ = 1;
    }

    std::string& out_;
    std::string_view rtf_;
    std::size_t at_ = 0;
    int skip_ = 0;       // characters a \\uN stands for, still to pass over
    char32_t high_ = 0;  // the first of a pair of \\u escapes
};

}  // namespace

void appendPlainText(std::string& out, std::string_view rtf) { PlainText(out, rtf).read(); }

const Measure& Layout::measure(const RunFont& font) {
    if (!cached_ || font.index != lastFont_.index || font.halfPoints != lastFont_.halfPoints ||
        font.style != lastFont_.style) {
        last_ = fonts_.measure(font);
        lastFont_ = font;
        cached_ = true;
    }
    return *last_;
}

void Layout::setFrame(std::int32_t width, std::int64_t height) noexcept {
    width_ = std::max(width, 1);
    // A page's lines may come out taller in readers than the fonts' tables
    // say, a twip a line at the most: LibreOffice lays Times New Roman at
    // 10 points out 231 twips a line, where its table gives 230. A page of
    // 40 lines keeps 45 twips for it.
    height_ = height >= Endless ? height : std::max<std::int64_t>(height - height / 200, 1);
}

void Layout::newPage() noexcept {
    if (started_) {
        ++page_;
        used_ = 0;
    }
    started_ = true;
}

void Layout::placeWhole(std::int64_t height) noexcept {
    started_ = true;
    if (used_ > 0 && used_ + height > height_) {
        ++page_;
        used_ = 0;
    }
    used_ += height;
    while (used_ > height_) {
        ++page_;
        used_ -= height_;
    }
}

void Layout::placeParagraph(std::int64_t height, std::int64_t lastLine, bool breakBefore) noexcept {
    started_ = true;
    if (breakBefore && used_ > 0) {
        ++page_;
        used_ = 0;
    }
    used_ += height;
    // The lines past the page's end go on the next, one more with them: a
    // line is not cut.
    while (used_ > height_) {
        ++page_;
        used_ = lastLine >= height_ ? lastLine : used_ - height_ + lastLine;
        if (lastLine >= height_) break;
    }
}

void Layout::beginParagraph(std::int32_t width) {
    paragraphWidth_ = width;
    spacing_ = {};
    spaced_ = false;
    text_.clear();
    pieces_.clear();
}

void Layout::spacing(const Spacing& spacing) noexcept {
    if (spaced_) return;
    spacing_ = spacing;
    spaced_ = true;
}

void Layout::text(std::string_view escaped, const RunFont& font) {
    text_.append(escaped);
    pieces_.push_back({text_.size(), font});
}

void Layout::object(std::int32_t width, std::int32_t height) {
    // A picture stands on the line's baseline: the font's descent comes
    // under it, taken as three tenths of the line (Arial's is 0.18 of it,
    // Courier New's 0.26).
    const std::int64_t tall = std::int64_t{std::max(height, 0)} + (measure({}).lineHeight() * 3 + 9) / 10;
    pieces_.push_back(
        {text_.size(), {}, std::max(width, 0), static_cast<std::int32_t>(std::min<std::int64_t>(tall, INT32_MAX))});
}

Layout::Measured Layout::endParagraph() {
    const Spacing& s = spacing_;
    const std::int64_t room =
        std::int64_t{paragraphWidth_} - std::max(s.left, 0) - std::max(s.right, 0) - std::max(s.first, 0);
    Lines lines(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(room, 1, paragraphWidth_ > 0 ? paragraphWidth_ : 1)));
    if (pieces_.empty()) lines.add({}, measure({}));
    std::size_t from = 0;
    for (const Piece& piece : pieces_) {
        if (piece.width >= 0) {
            lines.addBox(piece.width, piece.height);
            continue;
        }
        plain_.clear();
        appendPlainText(plain_, std::string_view(text_).substr(from, piece.end - from));
        lines.add(plain_, measure(piece.font));
        from = piece.end;
    }
    const std::int64_t count = lines.count();
    std::int64_t body = lines.height();
    if (s.multiple && s.line > 0) body = (body * s.line + 120) / 240;
    else if (s.line > 0) body = std::max(body, count * s.line);
    else if (s.line < 0) body = count * -static_cast<std::int64_t>(s.line);
    const std::int64_t before = std::max(s.before, 0), after = std::max(s.after, 0);
    return {before + body + after, body / count + after, s.breakBefore};
}

std::int64_t Layout::cellText(std::string_view escaped, const RunFont& font, std::int32_t width) {
    // Most values are short: what cannot fill the width, even as its words
    // and escapes, is one line.
    const Measure& m = measure(font);
    if (static_cast<std::int64_t>(escaped.size()) * m.widest() <= width) {
        // A line break (\\line, \\par) makes more.
        bool breaks = false;
        for (std::size_t k = 0; k + 1 < escaped.size() && !breaks; ++k)
            breaks = escaped[k] == '\\' && (escaped[k + 1] == 'l' || escaped[k + 1] == 'p');
        if (!breaks) return m.lineHeight();
    }
    plain_.clear();
    appendPlainText(plain_, escaped);
    Lines lines(std::max(width, 1));
    lines.add(plain_, measure(font));
    return lines.height();
}

}  // namespace velloran::rtf

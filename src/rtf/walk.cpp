#include "rtf/walk.hpp"

#include <algorithm>
#include <stdexcept>

#include "common/numtext.hpp"
#include "rtf/header.hpp"
#include "rtf/table.hpp"

namespace velloran::rtf {

using detail::Cursor;
using detail::Tag;

namespace {

// Readers that follow a paragraph's reset (pandoc, unrtf) take a cell's
// paragraph out of the table unless "\intbl" stands right after it: they
// end the table at every cell, and pandoc nests the table so far in each.
constexpr std::string_view CellReset = "\\pard\\intbl";
constexpr std::string_view CellStart = "\\pard\\plain\\intbl";
constexpr std::string_view OpenedInTable = "{\\pard\\plain\\intbl";
constexpr std::string_view CellStartOpened = "\\pard\\plain\\intbl{\\pard\\plain\\intbl";

// The most a rule under a table's page's last row takes from the page.
constexpr std::int64_t RuleUnder = 10;

[[noreturn]] void outOfOrder() { throw std::logic_error("records out of order"); }

inline void expect(Cursor& in, Tag tag) {
    if (in.tag() != tag) [[unlikely]]
        outOfOrder();
}

bool endsHere(Cursor& in) {
    if (in.done()) return true;
    const Tag next = in.peek();
    return next == Tag::End || next == Tag::ParagraphEnd;
}

void appendBookmarkWord(std::string& out, const char* word, const std::string& name) {
    out += word;
    out += name;
    out += '}';
}

}  // namespace

void Gathered::nameBookmarks() {
    std::int32_t levels = 0;
    for (const Contents& c : contents) levels = std::max(levels, c.levels);
    std::int32_t written = 0;
    for (Heading& h : headings) {
        if (h.level > levels || !h.bookmark.empty()) continue;
        h.bookmark = "_Toc";
        detail::appendNum(h.bookmark, ++written);
        h.written = true;
    }
}

std::int32_t Walker::headingLevel(std::int32_t outline, std::int32_t style) const {
    if (outline) return outline;
    if (style <= 0 || !styles_ || static_cast<std::size_t>(style) > styles_->size()) return 0;
    return rtf::headingLevel((*styles_)[static_cast<std::size_t>(style) - 1]);
}

void Walker::items(Cursor& in) {
    while (!endsHere(in)) item(in);
}

// Tested in turn, the most common first: a table of jumps costs a guess
// the processor often gets wrong.
void Walker::item(Cursor& in) {
    const Tag tag = in.tag();
    if (tag == Tag::Run) run(in, false);
    else if (tag == Tag::Paragraph) ownParagraph(in);
    else if (tag == Tag::Leaf) text(in, in.length());
    else if (tag == Tag::Mark) word(Mark);
    else if (tag == Tag::BookmarkedRun) run(in, true);
    else if (tag == Tag::Contents) contents(in);
    else if (tag == Tag::Footnote) footnote(in);
    else if (tag == Tag::Picture) picture(in);
    else throw std::logic_error("a record out of place in a paragraph");
}

// A run is written as it is; a heading's runs give it their text and the
// first of their bookmarks.
void Walker::run(Cursor& in, bool bookmarked) {
    std::size_t mark = 0, name = 0;
    if (bookmarked) {
        mark = in.length();
        name = in.length();
    }
    const std::size_t before = in.length(), length = in.length(), after = in.length();
    RunFont font;
    font.index = in.int32();
    font.halfPoints = in.int32();
    font.style = in.int32();
    if (!gathering_ || heading_ == None) {
        if (!measuring_ || footnotes_ > 0) {
            text(in, before + length + after);
            return;
        }
        text(in, before);
        measured(in, length, font);
        text(in, after);
        return;
    }
    Heading& heading = gathering_->headings[heading_];
    auto keep = [](std::string& to) { return [&to](std::string_view piece) { to.append(piece); }; };
    if (bookmarked && heading.bookmark.empty()) {
        in.skip(mark);
        in.bytes(name, keep(heading.bookmark));
        in.skip(before - mark - name);
    } else {
        in.skip(before);
    }
    in.bytes(length, keep(heading.text));
    in.skip(after);
}

void Walker::picture(Cursor& in) {
    const std::int32_t width = in.int32(), height = in.int32();
    text(in, in.length());
    if (measuring_ && footnotes_ == 0) layout_->object(width, height);
}

void Walker::measured(Cursor& in, std::size_t n, const RunFont& font) {
    in.bytes(n, [&](std::string_view piece) {
        if (out_) out_->append(piece);
        layout_->text(piece, font);
    });
}

// A table of contents of the body lists the body's headings of the levels
// it asks for, in its result; the host's text stays where there are none.
void Walker::contents(Cursor& in) {
    const auto levels = in.int32();
    const std::size_t before = in.length(), format = in.length(), length = in.length(), rest = in.length(),
                      after = in.length();
    if (!body_) {
        text(in, before + format + length + rest + after);
        return;
    }
    if (gathering_) {
        gathering_->contents.push_back({levels, {}, false});
        text(in, before + format + length + rest + after);
        ++contents_;
        return;
    }
    const Contents& c = g_.contents[contents_++];
    bool any = false;
    for (const Heading& h : g_.headings) any = any || h.level <= levels;
    text(in, before);
    if (!any) {
        text(in, format + length + rest);
    } else {
        std::string words;
        in.bytes(format, [&](std::string_view piece) { words.append(piece); });
        in.skip(length + rest);
        entries(c, words);
    }
    text(in, after);
}

// Each entry a paragraph of the contents' paragraph's words, indented by its
// level, holding a link to its heading in the run's format; the last ends
// with the contents' paragraph. The words come before the text: LibreOffice
// and AbiWord take a paragraph's words inside a field's result only there.
void Walker::entries(const Contents& c, std::string_view format) {
    bool first = true;
    for (const Heading& h : g_.headings) {
        if (h.level > c.levels) continue;
        std::string entry(first ? "\\pard" : "\\par \\pard");
        first = false;
        entry += c.words;
        detail::appendWord(entry, "\\li", std::int64_t{240} * (h.level - 1));
        entry += " {\\field{\\*\\fldinst {HYPERLINK \\\\l \"";
        entry += h.bookmark;
        entry += "\"}}{\\fldrslt ";
        entry += format;
        entry += h.text;
        entry += "}}}";
        word(entry);
    }
}

// A paragraph of its own: its start words, the paragraph it was (opening
// and mark) and its end words. A heading of the body is gathered with its
// text, and written with the bookmark the contents link to when it has none.
void Walker::ownParagraph(Cursor& in) {
    const auto list = in.int32();
    const auto outline = in.int32();
    const auto style = in.int32();
    const bool opened = in.flag(), marked = in.flag();
    Spacing spacing;
    spacing.first = in.signedInt32();
    spacing.left = in.signedInt32();
    spacing.right = in.signedInt32();
    spacing.before = in.signedInt32();
    spacing.after = in.signedInt32();
    spacing.line = in.signedInt32();
    spacing.multiple = in.flag();
    spacing.breakBefore = in.flag();
    if (measuring_) layout_->spacing(spacing);
    const std::size_t start = in.length();
    if (gathering_ && list > 0) gathering_->lists.add(list);
    ++depth_;
    const std::size_t contentsFrom = g_.contents.size();
    bool heads = false;
    if (body_ && footnotes_ == 0 && heading_ == None) {
        if (std::int32_t level = headingLevel(outline, style)) {
            heads = true;
            heading_ = headings_++;
            headingDepth_ = depth_;
            if (gathering_) gathering_->headings.push_back({level, {}, {}, false});
        }
    }
    const Heading* written = heads && out_ && g_.headings[heading_].written ? &g_.headings[heading_] : nullptr;
    text(in, start);
    if (opened) word(Opening);
    std::string bookmark;
    if (written) {
        appendBookmarkWord(bookmark, "{\\*\\bkmkstart ", written->bookmark);
        word(bookmark);
    }
    items(in);
    expect(in, Tag::ParagraphEnd);
    const std::size_t end = in.length();
    if (written) {
        bookmark.clear();
        appendBookmarkWord(bookmark, "{\\*\\bkmkend ", written->bookmark);
        word(bookmark);
    }
    if (marked) word(Mark);
    if (gathering_ && body_ && g_.contents.size() > contentsFrom) {
        // The words of the contents' paragraph, without the brace that ends
        // its group, for each entry.
        std::string words;
        in.bytes(end, [&](std::string_view piece) { words.append(piece); });
        for (std::size_t k = contentsFrom; k < g_.contents.size(); ++k) {
            Contents& c = gathering_->contents[k];
            if (c.ended) continue;
            c.words = words.substr(1);
            c.ended = true;
        }
    } else {
        text(in, end);
    }
    if (heads) heading_ = None;
    --depth_;
}

void Walker::footnote(Cursor& in) {
    const bool opened = in.flag(), endnote = in.flag();
    word(endnote ? "{\\super\\chftn}{\\footnote\\ftnalt\\pard\\plain{\\super\\chftn} "
                 : "{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} ");
    if (opened) word(Opening);
    ++footnotes_;
    items(in);
    --footnotes_;
    expect(in, Tag::End);
    word("}");
}

void Walker::blocks(Cursor& in) {
    while (!in.done() && in.peek() != Tag::End) {
        switch (in.tag()) {
        case Tag::Placed: placed(in); break;
        case Tag::Table: table(in); break;
        default: throw std::logic_error("a record out of place on a page");
        }
    }
}

// A paragraph on a page, and the reset after it that keeps its indents,
// spacing and alignment (written after its group) from reaching the next.
void Walker::placed(Cursor& in) {
    const bool opened = in.flag(), marked = in.flag();
    beginParagraph();
    if (opened) word(Opening);
    items(in);
    expect(in, Tag::End);
    word(marked ? "\\par \\pard" : "\\pard");
    endParagraph();
}

void Walker::beginParagraph() {
    if (!layout_ || quiet_) return;
    layout_->beginParagraph(cellWidth_ > 0 ? cellWidth_ : layout_->width());
    measuring_ = true;
}

void Walker::endParagraph() {
    if (!measuring_) return;
    measuring_ = false;
    const Layout::Measured m = layout_->endParagraph();
    if (cellWidth_ > 0) cellHeight_ += m.height;
    else layout_->placeParagraph(m.height, m.lastLine, m.breakBefore);
}

// A paragraph in a cell is opened inside the table, without its mark: the
// mark and the reset come once another paragraph follows, and "\cell" ends
// the last one instead (a mark there would end one more, empty paragraph).
void Walker::cellParagraphs(Cursor& in, bool ended, bool inRow) {
    bool first = true, marked = false;
    while (!in.done() && in.peek() != Tag::End) {
        expect(in, Tag::Placed);
        const bool opened = in.flag();
        if (!first) {
            if (marked) word(Mark);
            word(CellReset);
        }
        marked = in.flag();
        // The cell's own start and its first paragraph's opening are one
        // piece: most cells hold one paragraph.
        if (first && inRow && breakBefore_) {
            word(CellStart);
            pageBreak();
            if (opened) word(OpenedInTable);
        } else if (first && inRow) {
            word(opened ? CellStartOpened : CellStart);
        } else if (opened) {
            word(OpenedInTable);
        }
        first = false;
        beginParagraph();
        items(in);
        expect(in, Tag::End);
        endParagraph();
    }
    if (first && inRow) {
        word(CellStart);
        pageBreak();
    }
    if (ended && !first) {
        if (marked) word(Mark);
        word(CellReset);
    }
}

// A table's rows, each line ended by CR LF: the row's words and its cells'
// definitions, then each cell's paragraphs; a merge's lower rows are empty,
// its text stands in its first. A table that paginates itself ends after
// its page's last row (that row's words with the rule under it, where it
// has them) and goes on after a page break: its texts, and its header rows
// again, their first paragraph breaking the page where no text above them does.
void Walker::table(Cursor& in) {
    TablePages pages;
    pages.mode = in.number();
    pages.rowHeight = in.signedInt32();
    pages.font.index = in.int32();
    pages.font.halfPoints = in.int32();
    if (pages.mode != Pagination::Whole) {
        pages.perPage = in.number();
        pages.rows = in.number();
        pages.headers = std::min(in.number(), pages.rows);
        const std::size_t foot = in.length(), head = in.length();
        in.bytes(foot, [&](std::string_view piece) { pages.foot += piece; });
        in.bytes(head, [&](std::string_view piece) { pages.head += piece; });
    }
    if (gathering_ && body_ && pages.mode == Pagination::Measured) gathering_->laysOut = true;
    // Only the writing pass lays out pages: the gathering one meets each
    // heading once. A table measured outside the body is written whole.
    const bool measures = pages.mode == Pagination::Measured && layout_ && cellWidth_ == 0 && body_;
    if (gathering_ || pages.mode == Pagination::Whole || (pages.mode == Pagination::Measured && !measures)) {
        while (in.peek() != Tag::End) {
            const std::int64_t height = row(in, false, pages);
            if (layout_ && cellWidth_ == 0) layout_->placeWhole(height);
        }
    } else if (pages.mode == Pagination::Counted) {
        paginated(in, pages);
    } else {
        measuredPages(in, pages);
    }
    expect(in, Tag::End);
    word("\\pard\r\n");
}

void Walker::turnPage(const TablePages& pages, const Cursor& start) {
    word("\\pard\r\n");
    word(pages.foot);
    word(pages.head);
    breakBefore_ = pages.head.empty();
    std::int64_t height = 0;
    if (layout_) {
        layout_->newPage();
        if (!pages.head.empty()) height += layout_->lineHeight(pages.font);
    }
    Cursor again = start;
    for (std::uint64_t h = 0; h < pages.headers; ++h) height += row(again, false, pages);
    // Rows written quietly were measured before.
    if (layout_ && !quiet_) layout_->take(height);
}

void Walker::paginated(Cursor& in, const TablePages& pages) {
    const Cursor start = in;
    std::int64_t height = 0;
    for (std::uint64_t r = 0; r < pages.headers; ++r) height += row(in, false, pages);
    if (layout_) layout_->placeWhole(height);
    const std::uint64_t body = pages.perPage - pages.headers;  // more than 0, as the insert checked
    for (std::uint64_t r = pages.headers, onPage = 0; r < pages.rows; ++r, ++onPage) {
        if (onPage == body) {
            turnPage(pages, start);
            onPage = 0;
        }
        height = row(in, onPage + 1 == body && r + 1 < pages.rows, pages);
        if (layout_) layout_->take(height);
    }
}

// Each row goes on the page while it fits above the foot's text, which the
// last row needs none of; the header rows start the table on a new page
// when they and the first row do not fit under what the page holds. A row
// taller than a page is written whole at a page's top.
void Walker::measuredPages(Cursor& in, const TablePages& pages) {
    Layout& layout = *layout_;
    const std::int64_t foot = pages.foot.empty() ? 0 : layout.lineHeight(pages.font);
    const Cursor start = in;
    Cursor ahead = in;
    std::int64_t headers = 0;
    for (std::uint64_t r = 0; r < pages.headers; ++r) headers += rowHeight(ahead, pages);
    std::uint64_t r = pages.headers;
    std::int64_t height = r < pages.rows ? rowHeight(ahead, pages) : 0;
    // Under a page's last row: the rule that row then has, and the foot's
    // text. Under the table's last (when `ahead` has passed it), the
    // paragraph that readers end a page with when nothing follows the table.
    const auto footBelow = [&](std::uint64_t row) -> std::int64_t {
        if (row + 1 < pages.rows) return foot + (ruled_ ? RuleUnder : under_);
        Cursor after = ahead;
        expect(after, Tag::End);
        return after.done() || after.peek() == Tag::End ? layout.lineHeight({}) : 0;
    };
    if (layout.used() > 0 && layout.used() + headers + height + footBelow(r) > layout.height()) {
        breakBefore_ = true;
        layout.newPage();
    }
    // Each row is measured once, ahead of its writing.
    quiet_ = true;
    for (std::uint64_t h = 0; h < pages.headers; ++h) row(in, false, pages);
    layout.take(headers);
    const std::int64_t head = pages.head.empty() ? 0 : layout.lineHeight(pages.font);
    for (; r < pages.rows; ++r) {
        const std::int64_t next = r + 1 < pages.rows ? rowHeight(ahead, pages) : 0;
        layout.take(height);
        const bool ends = r + 1 < pages.rows && layout.used() + next + footBelow(r + 1) > layout.height();
        row(in, ends, pages);
        if (ends) {
            turnPage(pages, start);
            layout.take(head + headers);
        }
        height = next;
    }
    quiet_ = false;
}

std::int64_t Walker::rowHeight(Cursor& in, const TablePages& pages) {
    Output* const out = out_;
    const bool breakBefore = breakBefore_, quiet = quiet_;
    out_ = nullptr;
    quiet_ = false;
    const std::int64_t height = row(in, false, pages);
    out_ = out;
    breakBefore_ = breakBefore;
    quiet_ = quiet;
    return height;
}

std::int64_t Walker::row(Cursor& in, bool endsPage, const TablePages& pages) {
    expect(in, Tag::Row);
    in.flag();  // a header row: its words say so
    const bool ruled = in.flag();
    ruled_ = ruled;
    under_ = 0;
    const std::size_t n = in.length();
    if (ruled && endsPage) {
        in.skip(n);
        expect(in, Tag::Leaf);
        text(in, in.length());
    } else {
        text(in, n);
        if (ruled) {
            expect(in, Tag::Leaf);
            in.skip(in.length());
        }
    }
    std::int64_t height = 0;
    while (in.peek() != Tag::End) {
        expect(in, Tag::Cell);
        const bool continued = in.flag(), last = in.flag();
        const std::int32_t width = in.int32(), padding = in.int32(), under = in.int32();
        under_ = std::max<std::int64_t>(under_, under);
        std::int64_t cell = 0;
        if (continued) {
            word(CellStart);
            pageBreak();
        } else if (in.peek() == Tag::Leaf) {
            // A value's paragraph, written whole after the writer's reset.
            word(CellReset);
            pageBreak();
            cell = padding + value(in, width, pages);
        } else {
            const std::int32_t outerWidth = cellWidth_;
            const std::int64_t outerHeight = cellHeight_;
            cellWidth_ = width, cellHeight_ = 0;
            cellParagraphs(in, false, true);
            if (layout_) cell = padding + (cellHeight_ > 0 ? cellHeight_ : layout_->lineHeight({}));
            cellWidth_ = outerWidth, cellHeight_ = outerHeight;
        }
        height = std::max(height, cell);
        expect(in, Tag::End);
        word(last ? "\\cell\\row\r\n" : "\\cell\r\n");
    }
    expect(in, Tag::End);
    if (pages.rowHeight > 0) height = std::max<std::int64_t>(height, pages.rowHeight);
    else if (pages.rowHeight < 0) height = -std::int64_t{pages.rowHeight};
    return ruled && endsPage ? height + RuleUnder : height;
}

std::int64_t Walker::value(Cursor& in, std::int32_t width, const TablePages& pages) {
    expect(in, Tag::Leaf);
    const std::size_t n = in.length();
    if (!layout_ || quiet_) {
        text(in, n);
        return 0;
    }
    // Most values lie in one piece, measured where they lie.
    std::string_view only;
    std::size_t pieces = 0;
    in.bytes(n, [&](std::string_view piece) {
        if (out_) out_->append(piece);
        if (pieces++ == 0) {
            only = piece;
            return;
        }
        if (pieces == 2) scratch_.assign(only);
        scratch_.append(piece);
    });
    return layout_->cellText(pieces <= 1 ? only : std::string_view(scratch_), pages.font, width);
}

void Walker::pages(Cursor& in) {
    bool first = true;
    while (!in.done()) {
        expect(in, Tag::Page);
        if (!first) word("\\page ");
        first = false;
        if (layout_) layout_->newPage();
        word("{");
        blocks(in);
        expect(in, Tag::End);
        word("}");
    }
}

void Walker::pageBreak() {
    if (!breakBefore_) return;
    word("\\pagebb");
    breakBefore_ = false;
}

void Walker::paragraph(const ParagraphText& text) {
    beginParagraph();
    if (text.opened) word(Opening);
    Cursor in(text.content);
    items(in);
    if (text.marked) word(Mark);
    endParagraph();
}

namespace {

// A walk of records outside the body into a string, with their references
// as they are.
template <class Walk>
void walkInto(std::string& out, Walk&& walk) {
    Output to(out, false);
    const Gathered none;
    Walker walker(none, to);
    walk(walker);
}

}  // namespace

namespace {

template <class Walk>
std::int64_t measuredHeight(std::int32_t width, const FontTable& fonts, Walk&& walk) {
    std::string sink;
    Output to(sink, false);
    const Gathered none;
    Walker walker(none, to);
    Layout layout;
    layout.setFonts(fonts);
    layout.setFrame(width, Layout::Endless);
    walker.setLayout(&layout);
    walk(walker);
    return layout.used();
}

}  // namespace

std::int64_t contentHeight(const detail::Chunks& records, std::int32_t width, const FontTable& fonts) {
    return measuredHeight(width, fonts, [&](Walker& w) {
        Cursor in(records);
        w.blocks(in);
    });
}

std::int64_t contentHeight(const ParagraphText& text, std::int32_t width, const FontTable& fonts) {
    return measuredHeight(width, fonts, [&](Walker& w) { w.paragraph(text); });
}

void appendContent(std::string& out, const ParagraphText& text) {
    walkInto(out, [&](Walker& w) { w.paragraph(text); });
}

void appendCellContent(std::string& out, const detail::Chunks& records, bool ended) {
    walkInto(out, [&](Walker& w) {
        Cursor in(records);
        w.cellParagraphs(in, ended);
    });
}

void appendPageContent(std::string& out, const detail::Chunks& records) {
    Output to(out, false);
    writePageContent(to, records);
}

void writePageContent(Output& out, const detail::Chunks& records) {
    const Gathered none;
    Walker w(none, out);
    Cursor in(records);
    w.word("{");
    w.blocks(in);
    w.word("}");
}

}  // namespace velloran::rtf

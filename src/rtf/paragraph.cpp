/*
 * Writes the RTF control words around a paragraph's content. After the opening come the list
 * words; after the content come a closing brace, the style, indents, spacing, tab stops, flags,
 * list, border and alignment, then the mark. appendWrapped joins these pieces in that order for a
 * whole paragraph.
 */
#include "rtf/paragraph.hpp"

#include <algorithm>

#include "common/access.hpp"
#include "rtf/border.hpp"
#include "common/checked.hpp"
#include "common/numtext.hpp"
#include "common/refs.hpp"
#include "rtf/walk.hpp"

namespace velloran::rtf {

const char* alignmentWord(vlRTFAlignment align) noexcept {
    switch (align) {
    case aLeft: return "\\ql";
    case aRight: return "\\qr";
    case aCenter: return "\\qc";
    case aJustified: return "\\qj";
    // A null result tells callers that the paragraph is not aligned and gets no wrapping.
    default: return nullptr;
    }
}

namespace {

void appendListItem(std::string& out, std::int32_t list, std::int32_t level) {
    detail::appendRef(out, "\\ls", detail::Ref::List, list);
    // Levels are clamped to 0 through 8, so a level of 12 writes \ilvl8.
    detail::appendWord(out, "\\ilvl", std::clamp(level, 0, 8));
}

// Each stop's kind and leader come before its position, which ends it; a
// left stop and no leader are the words left out.
void appendTabStops(std::string& out, const cParagraph& p) {
    for (const auto& stop : Access::tabStops(p)) {
        switch (stop.alignment) {
        case tCenter: out += "\\tqc"; break;
        case tRight: out += "\\tqr"; break;
        case tDecimal: out += "\\tqdec"; break;
        default: break;
        }
        switch (stop.leader) {
        case tlDots: out += "\\tldot"; break;
        case tlHyphens: out += "\\tlhyph"; break;
        case tlUnderline: out += "\\tlul"; break;
        default: break;
        }
        detail::appendWord(out, "\\tx", stop.position);
    }
}

}  // namespace

// A list item names its list at its start too: pandoc and AbiWord take a
// paragraph's list from there, Word from its mark.
void appendParagraphStart(std::string& out, const cParagraph& p) {
    if (std::int32_t list = rtf::listNumber(p)) appendListItem(out, list, p.ListLevel);
}

std::pair<std::int32_t, bool> lineSpacing(const cParagraph& p) {
    // The value is in 240ths of a line: a multiple of 1.5 gives 360 with the multiple flag set.
    if (p.LineSpacingMultiple > 0) return {detail::rounded(240.0 * static_cast<double>(p.LineSpacingMultiple)), true};
    return {p.SpaceBetweenLines, false};
}

void appendParagraphEnd(std::string& out, const cParagraph& p) {
    const std::int32_t list = rtf::listNumber(p);
    out += '}';
    auto length = [&](const char* word, std::int32_t value) {
        // Words whose value is 0 are left out.
        if (value != 0) detail::appendWord(out, word, value);
    };
    if (p.StyleIndex > 0) detail::appendRef(out, "\\s", detail::Ref::Style, p.StyleIndex);
    length("\\fi", p.IndentFirstLine);
    length("\\li", p.IndentLeft);
    length("\\ri", p.IndentRight);
    length("\\sb", p.SpaceBefore);
    length("\\sa", p.SpaceAfter);
    const auto [line, multiple] = lineSpacing(p);
    if (multiple) {
        detail::appendWord(out, "\\sl", line);
        out += "\\slmult1";
    } else {
        length("\\sl", line);
    }
    appendTabStops(out, p);
    if (p.KeepWithNext == True) out += "\\keepn";
    if (p.KeepTogether == True) out += "\\keep";
    if (p.PageBreakBefore == True) out += "\\pagebb";
    // Widow control is turned off for any value other than True.
    if (p.WidowControl != True) out += "\\nowidctlpar";
    if (p.RightToLeft == True) out += "\\rtlpar";
    // Outline levels 1 to 9 are written as 0 to 8; any other level writes nothing.
    if (p.OutlineLevel >= 1 && p.OutlineLevel <= 9) detail::appendWord(out, "\\outlinelevel", p.OutlineLevel - 1);
    if (list != 0) appendListItem(out, list, p.ListLevel);
    rtf::appendBorder(out, p.Border.get());
    out += alignmentWord(p.Align);
}

void appendWrapped(std::string& out, const cParagraph& paragraph) {
    // The check comes before anything is appended, so a null Border leaves out unchanged.
    if (!paragraph.Border) throw Error(errors::ObjectNotSet);
    const ParagraphText text = Access::text(paragraph);
    if (!alignmentWord(paragraph.Align)) {
        // An unaligned paragraph's content goes out bare, with no opening, end words or mark.
        appendContent(out, text);
        return;
    }
    out += Opening;
    appendParagraphStart(out, paragraph);
    appendContent(out, text);
    appendParagraphEnd(out, paragraph);
    out += Mark;
}

}  // namespace velloran::rtf

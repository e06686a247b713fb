// A section's words: its defaults, numbering, sheet, and those of a
// document assembled as a section of another.
#include "rtf/section.hpp"

#include <velloran/page.hpp>

#include "common/access.hpp"
#include "common/numtext.hpp"
#include "rtf/border.hpp"
#include "rtf/furniture.hpp"
#include "rtf/walk.hpp"

namespace velloran {

// Appends the page's stored records, then "\page " so that the next page starts on a new sheet.
void rtf::appendRtf(const cPage& page, std::string& out) {
    rtf::appendPageContent(out, Access::records(page));
    out += "\\page ";
}

}  // namespace velloran

namespace velloran::rtf {

using detail::appendWord;

vlRTFOrientation orientationOf(const cPage& page) {
    // Any orientation other than portrait or landscape falls back to oDocument, which tells
    // callers to use the document's own setting.
    return page.Orientation == oPortrait || page.Orientation == oLandscape ? page.Orientation : oDocument;
}

bool ownSheet(const cPage& page) noexcept {
    // The tests match sheetAsked's picks: a size counts from 1 and a margin from 0. For example, a
    // PageWidth of 0 or a PageMarginLeft of -1 asks for nothing of the page's own.
    return page.PageWidth > 0 || page.PageHeight > 0 || page.PageMarginLeft >= 0 || page.PageMarginRight >= 0 ||
           page.PageMarginTop >= 0 || page.PageMarginBottom >= 0;
}

std::string layoutWords(const cPage& page) {
    std::string words;
    // A single column is the default, so the column words are written only for two or more
    // columns.
    if (page.PageColumns > 1) {
        appendWord(words, "\\cols", page.PageColumns);
        appendWord(words, "\\colsx", page.PageColumnSpace);
        if (page.PageColumnLine == True) words += "\\linebetcol";
    }
    if (page.PageLineNumbers > 0) {
        appendWord(words, "\\linemod", page.PageLineNumbers);
        appendWord(words, "\\linex", page.PageLineNumberDistance);
        words += page.PageLineNumbersEachPage == True ? "\\lineppage" : "\\linerestart";
    }
    if (page.PageBorder) appendPageBorder(words, *page.PageBorder);
    return words;
}

void appendSectionSheet(const Sheet& sheet, bool landscape, std::string& out) {
    if (landscape) out += "\\lndscpsxn";
    appendSheet(out, sheet, landscape,
                {"\\pgwsxn", "\\pghsxn", "\\marglsxn", "\\margrsxn", "\\margtsxn", "\\margbsxn"});
    // The trailing space ends the last control word, so the text that follows cannot run into it.
    out += ' ';
}

Sheet sheetAsked(const cDocument& doc, const cPage& page) noexcept {
    auto pick = [](std::int32_t own, std::int32_t least, std::int32_t document) {
        // Example: own = 0 with least = 1 takes the document's value, while own = 0 with least = 0
        // keeps 0.
        return own >= least ? own : document;
    };
    return {pick(page.PageWidth, 1, doc.PageWidth),           pick(page.PageHeight, 1, doc.PageHeight),
            pick(page.PageMarginLeft, 0, doc.PageMarginLeft), pick(page.PageMarginRight, 0, doc.PageMarginRight),
            pick(page.PageMarginTop, 0, doc.PageMarginTop),   pick(page.PageMarginBottom, 0, doc.PageMarginBottom)};
}

bool landscapeAsked(const cDocument& doc, const cPage& page) noexcept {
    const vlRTFOrientation orientation = orientationOf(page);
    // For oDocument the document's PageLandscape flag decides; otherwise only an explicit
    // landscape turns the sheet.
    return orientation == oDocument ? doc.PageLandscape != 0 : orientation == oLandscape;
}

std::string sectionWords(const cDocument& doc, const cPage& page, bool later) {
    std::string words(later ? "\\sectd" : "");
    // A start number restarts the numbering. Without one, a later section continues it, and the
    // first section writes neither word.
    if (page.PageNumberStart > 0) appendWord(words, "\\pgnrestart\\pgnstarts", page.PageNumberStart);
    else if (later) words += "\\pgncont";
    words += layoutWords(page);
    const vlRTFOrientation orientation = orientationOf(page);
    // The sheet is written only when the page asks for an orientation or a size of its own.
    // Otherwise a lone space closes the words before it.
    if (orientation != oDocument || ownSheet(page)) {
        appendSectionSheet(sheetAsked(doc, page), landscapeAsked(doc, page), words);
    } else {
        words += ' ';
    }
    return words;
}

// Not later gives nothing, a turned page gives "\sect" with the section words following straight
// on, and any other page gives "\page ".
std::string pageBreak(bool later, bool turns) { return !later ? "" : turns ? "\\sect" : "\\page "; }

namespace {

// The first section's words of an assembled document, and its page
// number's paragraph, if it shows one.
std::string partWords(const cDocument& part, Boolean restart, std::string& number) {
    std::string words("\\sectd");
    if (restart == True) appendWord(words, "\\pgnrestart\\pgnstarts", part.PageNumberStart);
    else words += "\\pgncont";
    if (part.FirstPageHeader || part.FirstPageFooter) words += "\\titlepg";
    appendSectionSheet(sheetOf(part), part.PageLandscape != 0, words);
    std::string numbering;
    appendNumbering(numbering, part, number);
    // The header distance is written only when appendNumbering filled in a page-number paragraph.
    if (!number.empty()) appendWord(words, "\\headery", part.PageNumberMarginTop);
    return words;
}

}  // namespace

std::string partOpening(const cDocument& part, bool later, Boolean restart, bool facing) {
    std::string number;
    std::string words = (later ? "\\sect" : "") + partWords(part, restart, number);
    // The header and footer groups are appended to the same words through this Output.
    Output to(words, false);
    appendFirstFurniture(to, part, Access::state(part), number, facing, true);
    return words;
}

std::string partFirstSectionWords(const cDocument& part, Boolean restart) {
    std::string number;
    // The number paragraph is discarded here, because these words carry no header or footer
    // groups.
    return partWords(part, restart, number);
}

}  // namespace velloran::rtf

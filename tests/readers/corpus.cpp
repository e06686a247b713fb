// Writes the documents that the reader suite hands to independent RTF
// readers, each beside a JSON file that says what the host put in: the
// information strings, the header and footer, every paragraph with its text
// and formatting, and the tables with the text of their cells.
//
//     reader_corpus FOLDER
//     reader_corpus --large FOLDER    the documents of the opening benchmark
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include <velloran/velloran.hpp>

using namespace velloran;

namespace {

// JSON text of a UTF-8 string.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    // The loop reads unsigned char so that bytes of 0x80 and above compare as large values, not
    // negative ones, and fall through to the copy branch.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// What a run was given, for the expectation.
struct RunGiven {
    // The run's text as UTF-8. It goes into both the cText and the expectation.
    std::string text;
    // Each flag is written into the cText as True or False and always appears in the expectation,
    // even when false.
    bool bold = false, italic = false, underline = false, strike = false;
    // A named font is turned into an index through doc.FontIndex only when the name is not empty.
    std::string font;       // empty: the document's default font
    // Any value other than -1 is turned into a colour index through doc.ColorIndex. The
    // expectation records the number as given, so -1 reaches the JSON as well.
    std::int32_t rgb = -1;  // -1: automatic (black)
    // Passed straight to cText::Height. A run that keeps the default still reports 10 in the
    // expectation.
    std::int32_t points = 10;
    // 1.3's character formats; in the expectation only when set.
    vlRTFVerticalPosition position = vNormal;
    // These flags, highlight and spacing are the ones formats13 checks. A run that leaves all of
    // them at their defaults writes none of these keys.
    bool smallCaps = false, allCaps = false;
    // A value other than -1 becomes a colour-table index, in the same way as rgb.
    std::int32_t highlight = -1;  // an RGB value, or -1 for none
    // Copied to CharacterSpacing even when it is zero. The expectation includes it only as part of
    // the formats13 group.
    std::int32_t spacing = 0;     // twips

    // True as soon as one of the five formats differs from its default. paragraphJson then writes
    // all five, including the ones that stayed at their defaults.
    bool formats13() const { return position != vNormal || smallCaps || allCaps || highlight != -1 || spacing != 0; }
};

// The paragraph's settings as the host gave them. Corpus::paragraph builds the cParagraph from
// this, and paragraphJson builds the expectation from the same values, so the two cannot drift
// apart.
struct ParagraphGiven {
    // The runs in insertion order. Their texts joined together form the paragraph's expected text.
    std::vector<RunGiven> runs;
    // Used as an index into the four alignment names of paragraphJson.
    vlRTFAlignment align = aLeft;
    // Indents and spacing, copied unchanged to the cParagraph and into the expectation. The test
    // pages use twips here.
    std::int32_t left = 0, right = 0, first = 0, before = 0, after = 0;
    // A box turns on all four sides of the paragraph's border. The expectation reports it as a
    // single flag.
    bool boxed = false;
    // Set only for paragraphs built outside Corpus::paragraph, where the object is inserted by
    // hand after the runs.
    std::string object;  // "picture" or "drawing" after the runs, or nothing
    // The text of the run inserted after the object. It is recorded apart from the runs so that
    // the expected text stops before the object.
    std::string tail;    // text after the object
    // Already-joined JSON objects without the enclosing brackets, as DrawingGiven::json builds
    // them. paragraphJson adds the brackets only when the string is not empty.
    std::string shapes;  // a drawing's shapes as JSON, in the order inserted
    // 1.3's pagination, line spacing and outline; in the expectation only when set.
    bool keepNext = false, keepTogether = false, breakBefore = false, widows = true;
    // Zero means no multiple was given. Any other value makes flow13 true.
    float lineMultiple = 0;
    // Zero means no outline level. Every nonzero level is written out.
    std::int32_t outline = 0;

    // When this is true, paragraphJson writes all six pagination and outline keys together.
    bool flow13() const {
        return keepNext || keepTogether || breakBefore || !widows || lineMultiple != 0 || outline != 0;
    }

    // Formatting is dropped here. The header, footer and the "text" key of each paragraph compare
    // only these characters.
    std::string text() const {
        std::string t;
        for (const auto& r : runs) t += r.text;
        return t;
    }
};

// Builds one document and records what went into it.
class Corpus {
public:
    // The name is the base of both output files, name.rtf and name.json, in the folder given to
    // write.
    explicit Corpus(std::string name) : name_(std::move(name)) {}

    // Public so that document builders can set the information strings and page settings directly.
    // write reads them back from here.
    cDocument doc;

    // Builds a cText from a RunGiven. The font and colour entries are added to this document's
    // tables only when they are named. Each flag becomes the library's True or False.
    std::shared_ptr<cText> run(const RunGiven& given) {
        auto t = std::make_shared<cText>();
        t->Text(given.text);
        t->Bold = given.bold ? True : False;
        t->Italic = given.italic ? True : False;
        t->Strike = given.strike ? True : False;
        // Underline is set through a call, unlike the other flags, which are plain members.
        t->Underline(given.underline ? True : False);
        t->Height = given.points;
        // With no font named, FontIndex keeps the value the cText was built with.
        if (!given.font.empty()) t->FontIndex = doc.FontIndex(given.font);
        if (given.rgb != -1) t->ForeColorIndex = doc.ColorIndex(given.rgb);
        t->VerticalPosition = given.position;
        t->SmallCaps = given.smallCaps ? True : False;
        t->AllCaps = given.allCaps ? True : False;
        // The highlight goes into the same colour table as the foreground colours. Equal RGB
        // values therefore get whatever index ColorIndex returns for that value.
        if (given.highlight != -1) t->HighlightColorIndex = doc.ColorIndex(given.highlight);
        t->CharacterSpacing = given.spacing;
        return t;
    }

    // Copies every paragraph setting from the RunGiven's parent record and inserts each run
    // through run(). It inserts no page and records nothing, so callers can add a picture or
    // drawing before the paragraph goes on a page.
    std::shared_ptr<cParagraph> paragraph(const ParagraphGiven& given) {
        auto p = std::make_shared<cParagraph>();
        p->Align = given.align;
        // The comma operator chains the three assignments in one statement. They run left to
        // right.
        p->IndentLeft = given.left, p->IndentRight = given.right, p->IndentFirstLine = given.first;
        p->SpaceBefore = given.before, p->SpaceAfter = given.after;
        if (given.boxed) {
            // Only the visibility of the four sides is set. Style and width stay at whatever
            // cParagraph's Border starts with.
            p->Border->TopVisible = p->Border->BottomVisible = True;
            p->Border->LeftVisible = p->Border->RightVisible = True;
        }
        p->KeepWithNext = given.keepNext ? True : False;
        p->KeepTogether = given.keepTogether ? True : False;
        p->PageBreakBefore = given.breakBefore ? True : False;
        // widows defaults to true, so WidowControl is True unless a paragraph turns it off.
        p->WidowControl = given.widows ? True : False;
        p->LineSpacingMultiple = given.lineMultiple;
        p->OutlineLevel = given.outline;
        for (const auto& r : given.runs) p->InsertText(run(r));
        return p;
    }

    // A paragraph on the page, recorded in the body.
    void add(cPage& page, const ParagraphGiven& given) { addBuilt(page, paragraph(given), given); }
    // For paragraphs built or extended by hand. The caller passes the record that describes the
    // finished paragraph, and that record, not the built object, is what goes into the expectation
    // body.
    void addBuilt(cPage& page, const std::shared_ptr<cParagraph>& p, const ParagraphGiven& given) {
        page.InsertParagraph(p);
        body_.push_back(paragraphJson(given));
    }

    // A table of cells, each holding the paragraphs given: inserted whole,
    // or a row at a time as a host writing a large table does.
    void table(cPage& page, const std::vector<std::vector<std::vector<ParagraphGiven>>>& rows, std::int32_t shade,
               bool byRows = false) {
        // rows must not be empty. The column count comes from the first row only.
        std::int32_t columns = static_cast<std::int32_t>(rows.front().size());
        // In row mode the CellArray is one row high and is reused for every row. Otherwise it
        // holds the whole table at once.
        std::int32_t height = byRows ? 1 : static_cast<std::int32_t>(rows.size());
        // Bounds are one-based: the first pair spans the columns and the second the rows, matching
        // at({column, row}).
        CellArray cells({{1, columns}, {1, height}});
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                auto cell = std::make_shared<cCell>();
                // Every cell is 2400 wide, whatever it holds.
                cell->Width = 2400;
                // Only the first row is shaded, which is why the expectation's "shaded_rows" is
                // always [1]. In row mode this is still only the first of the rows.
                if (r == 0) cell->BackColorIndex = shade;
                for (const auto& given : rows[r][c]) cell->InsertParagraph(paragraph(given));
                // In row mode every row writes row 1 of the same array, replacing the cells of the
                // row before it.
                cells.at({static_cast<std::int32_t>(c + 1), byRows ? 1 : static_cast<std::int32_t>(r + 1)}) = cell;
            }
            // In row mode each row is inserted as soon as it is filled, so InsertTable is called
            // once per row.
            if (byRows) page.InsertTable(cells);
        }
        if (!byRows) page.InsertTable(cells);
        // The expectation nests three levels of arrays: rows, then cells, then the paragraph
        // objects of each cell.
        std::string json = "{\"table\": [";
        for (std::size_t r = 0; r < rows.size(); ++r) {
            json += r ? ", [" : "[";
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                json += c ? ", [" : "[";
                for (std::size_t p = 0; p < rows[r][c].size(); ++p)
                    json += (p ? ", " : "") + paragraphJson(rows[r][c][p]);
                json += "]";
            }
            json += "]";
        }
        // The row lists are closed before "shaded_rows" is added to the same object.
        body_.push_back(json + "], \"shaded_rows\": [1]}");
    }

    // The header's expectation is only the joined run text. The paragraph's other settings are not
    // recorded.
    void header(const ParagraphGiven& given) {
        doc.Header = paragraph(given);
        // header_ keeps the text for write, which puts it into the JSON even when it is empty.
        header_ = given.text();
    }
    void footer(const ParagraphGiven& given) {
        doc.Footer = paragraph(given);
        footer_ = given.text();
    }
    // Adds a key whose value is a string to the top level of the expectation. Keys are written in
    // the order noted, after the page settings.
    void note(const std::string& key, const std::string& value) { extra_.push_back({key, value}); }

    // Saves name.rtf first and stops with an exception if Save does not report True. Only then
    // does it write name.json, which holds the top-level keys followed by "body".
    void write(const std::string& folder) {
        std::string rtf = folder + "/" + name_ + ".rtf";
        if (doc.Save(rtf) != True) throw std::runtime_error("not saved: " + rtf);
        // Binary mode keeps the "\n" that the writer puts between body entries from being
        // translated on platforms that rewrite line ends.
        std::ofstream json(folder + "/" + name_ + ".json", std::ios::binary);
        json << "{\"document\": " << quoted(name_ + ".rtf");
        json << ", \"title\": " << quoted(doc.Title) << ", \"author\": " << quoted(doc.Author);
        json << ", \"subject\": " << quoted(doc.Subject) << ", \"operator\": " << quoted(doc.Operator);
        json << ", \"header\": " << quoted(header_) << ", \"footer\": " << quoted(footer_);
        json << ", \"landscape\": " << (doc.PageLandscape ? "true" : "false");
        // Written as true only when PageNumbersOn is exactly True.
        json << ", \"page_numbers\": " << (doc.PageNumbersOn == True ? "true" : "false");
        json << ", \"page_number_start\": " << doc.PageNumberStart;
        json << ", \"page_number_right\": " << doc.PageNumberMarginRight;
        json << ", \"page_number_top\": " << doc.PageNumberMarginTop;
        json << ", \"page_width\": " << doc.PageWidth << ", \"page_height\": " << doc.PageHeight;
        // Noted values are always quoted, so a number given through note arrives as a JSON string.
        for (const auto& [key, value] : extra_) json << ", " << quoted(key) << ": " << quoted(value);
        json << ",\n \"body\": [";
        // Each body entry goes on its own line, indented by two spaces. The first entry is
        // preceded by a line break instead of a comma.
        for (std::size_t i = 0; i < body_.size(); ++i) json << (i ? ",\n  " : "\n  ") << body_[i];
        json << "]}\n";
    }

private:
    // Builds one paragraph object of the body. The base keys come first. The pagination group and
    // "shapes" are added only when they are set. The runs close the object.
    static std::string paragraphJson(const ParagraphGiven& p) {
        // p.align is used directly as an index, so these names follow the alignment enum's values
        // from 0 upward.
        static const char* aligns[] = {"left", "right", "center", "justify"};
        std::string out = "{\"text\": " + quoted(p.text()) + ", \"object\": " + quoted(p.object);
        out += ", \"tail\": " + quoted(p.tail);
        out += ", \"align\": \"" + std::string(aligns[p.align]) + "\"";
        out += ", \"left\": " + std::to_string(p.left) + ", \"right\": " + std::to_string(p.right);
        out += ", \"first\": " + std::to_string(p.first) + ", \"before\": " + std::to_string(p.before);
        out += ", \"after\": " + std::to_string(p.after);
        out += std::string(", \"boxed\": ") + (p.boxed ? "true" : "false");
        if (p.flow13()) {
            auto flag = [&](const char* key, bool value) {
                out += std::string(", \"") + key + "\": " + (value ? "true" : "false");
            };
            flag("keep_next", p.keepNext);
            flag("keep_together", p.keepTogether);
            flag("break_before", p.breakBefore);
            flag("widows", p.widows);
            // std::to_string formats a float with six decimals, so 1.5 is written as 1.500000 and
            // 2 as 2.000000.
            out += ", \"line_multiple\": " + std::to_string(p.lineMultiple) +
                   ", \"outline\": " + std::to_string(p.outline);
        }
        // DrawingGiven builds the shape list without brackets, so the brackets are added here.
        if (!p.shapes.empty()) out += ", \"shapes\": [" + p.shapes + "]";
        out += ", \"runs\": [";
        for (std::size_t i = 0; i < p.runs.size(); ++i) {
            const RunGiven& r = p.runs[i];
            // A separator goes before every run except the first.
            out += i ? ", " : "";
            out += "{\"text\": " + quoted(r.text);
            out += std::string(", \"bold\": ") + (r.bold ? "true" : "false");
            out += std::string(", \"italic\": ") + (r.italic ? "true" : "false");
            out += std::string(", \"underline\": ") + (r.underline ? "true" : "false");
            out += std::string(", \"strike\": ") + (r.strike ? "true" : "false");
            out += ", \"font\": " + quoted(r.font) + ", \"rgb\": " + std::to_string(r.rgb);
            out += ", \"points\": " + std::to_string(r.points);
            if (r.formats13()) {
                // Any other position is reported as "normal". The key is written only when
                // formats13 holds for the run.
                const char* position = r.position == vSuperscript ? "super"
                                       : r.position == vSubscript ? "sub"
                                                                  : "normal";
                out += std::string(", \"position\": \"") + position + "\"";
                out += std::string(", \"smallcaps\": ") + (r.smallCaps ? "true" : "false");
                out += std::string(", \"caps\": ") + (r.allCaps ? "true" : "false");
                out +=
                    ", \"highlight\": " + std::to_string(r.highlight) + ", \"spacing\": " + std::to_string(r.spacing);
            }
            out += "}";
        }
        return out + "]}";
    }

    std::string name_;
    std::vector<std::string> body_;  // paragraphs and tables as JSON, in order
    std::string header_, footer_;
    std::vector<std::pair<std::string, std::string>> extra_;
};

// A run with only its text, so every other member keeps the RunGiven default: not bold, the
// default font, automatic colour and 10 points.
RunGiven plain(const std::string& text) {
    RunGiven r;
    r.text = text;
    return r;
}

// The runs are taken by value and moved in. This lets the brace lists at the call sites build them
// in place.
ParagraphGiven para(std::vector<RunGiven> runs, vlRTFAlignment align = aLeft) {
    ParagraphGiven p;
    p.runs = std::move(runs);
    p.align = align;
    return p;
}

// Text beyond ASCII: Latin, Greek, a symbol, a character beyond U+FFFF.
const std::string Mixed = "caf\xc3\xa9x \xce\xb1\xce\xb2 end";
const std::string Astral = "clef \xf0\x9d\x84\x9e and \xf0\x9f\x98\x80 smile";

// Runs with every format, text in every place host text goes, escapes.
void textDocument(const std::string& folder) {
    // Every Corpus document is a single Corpus: its members go into c.doc and c's records, and
    // c.write saves both.
    Corpus c("text");
    c.doc.Title = "Title " + Mixed;
    c.doc.Author = "Author \xc3\x85sa";
    // The braces and the backslash in the subject are literal characters that the RTF writer has
    // to escape.
    c.doc.Subject = "Subject {braces} \\ back";
    c.header(para({plain("Header " + Mixed)}, aCenter));
    c.footer(para({plain("Footer " + Mixed)}, aRight));
    auto page = std::make_shared<cPage>();

    RunGiven bold = plain("bold "), italic = plain("italic "), under = plain("underlined "), strike = plain("struck ");
    bold.bold = true, italic.italic = true, under.underline = true, strike.strike = true;
    RunGiven big = plain("big "), red = plain("red "), serif = plain("serif "), font = plain("named font");
    // Per the expectation of the assembled document, 0x0000FF is read back as #ff0000, so the low
    // byte of these values is the red part.
    big.points = 16, red.rgb = 0x0000C0, serif.font = "Times New Roman";
    // The "Caf" part is followed by a space, so the hex escape ends cleanly here without being
    // split.
    font.font = "Caf\xc3\xa9 Sans";
    // Eight runs, each testing one format, joined into a single paragraph. Its expected text is
    // their texts run together.
    c.add(*page, para({bold, italic, under, strike, big, red, serif, font}));
    c.add(*page, para({plain(Mixed)}));
    c.add(*page, para({plain(Astral)}));
    // The escaped tab, braces and backslash are real characters of the run. quoted writes them
    // back as JSON escapes in the expectation.
    c.add(*page, para({plain("tab\there, braces {x}, backslash \\ and \xe2\x80\xa2 bullet")}));
    // Raised, lowered, small capitals, capitals (given in capitals: pandoc
    // writes a \caps run's letters as capitals), highlighted, spaced.
    RunGiven sub = plain("2"), super = plain("2"), smallCaps = plain("Small Caps"), caps = plain("CAPITALS");
    RunGiven marked = plain("marked"), spaced = plain("spaced");
    sub.position = vSubscript, super.position = vSuperscript, smallCaps.smallCaps = true, caps.allCaps = true;
    marked.highlight = 0x00FFFF, spaced.spacing = 60;
    // Plain runs sit between the formatted ones. The plain runs leave formats13 false and write no
    // format keys, while the formatted runs write all five.
    c.add(*page, para({plain("H"), sub, plain("O and E=mc"), super, plain(" "), smallCaps, plain(" "), caps, plain(" "),
                       marked, plain(" "), spaced}));
    // Four plain runs with nothing between them. The expected text is the four strings joined, so
    // a reader must not add breaks between runs.
    c.add(*page, para({plain("\xc3\xa9"), plain("x"), plain("\xce\xb1\xce\xb2"), plain("y")}));
    // Indents, spacing, alignment and a border, and plain paragraphs after
    // them that must not inherit any of it.
    for (int i = 1; i <= 12; ++i) {
        // Twelve paragraphs. Most change one setting, and the others are left plain to test that
        // formats do not carry over.
        ParagraphGiven p = para({plain("Paragraph " + std::to_string(i))});
        // Paragraphs 5 and 10 get all five measurements. The first-line indent of -360 hangs the
        // first line left of the 720 indent.
        if (i % 5 == 0) p.left = 720, p.right = 360, p.first = -360, p.before = 120, p.after = 240;
        if (i == 3) p.align = aCenter;
        if (i == 6) p.align = aRight;
        if (i == 8) p.align = aJustified;
        if (i == 11) p.boxed = true;
        // Headings kept with what follows, lines kept together, spacing as a
        // multiple, widow control off.
        if (i == 2) p.outline = 1, p.keepNext = true;
        // 1.5f is recorded by paragraphJson as 1.500000.
        if (i == 4) p.keepTogether = true, p.lineMultiple = 1.5f;
        // Turning widows off is enough to make flow13 true even without the multiple. Here the
        // multiple is set as well.
        if (i == 7) p.widows = false, p.lineMultiple = 2;
        if (i == 9) p.outline = 3;
        c.add(*page, p);
    }
    // All twelve paragraphs and the paragraphs before them go onto the first page before it is
    // inserted.
    c.doc.InsertPage(page);
    auto second = std::make_shared<cPage>();
    ParagraphGiven secondFirst = para({plain("Second page " + Mixed)});
    secondFirst.breakBefore = true;  // at a page's top already: no page more
    c.add(*second, secondFirst);
    c.doc.InsertPage(second);
    // The font name goes into the expectation separately, so the suite can check the font table
    // directly as well as through the run.
    c.note("font", "Caf\xc3\xa9 Sans");
    c.write(folder);
}

// A table of three rows, cells with several paragraphs and text beyond
// ASCII, and paragraphs after it that are outside the table.
void tableDocument(const std::string& folder) {
    // The shade's colour index is taken before any cell exists and is passed to both tables of
    // this document.
    Corpus c("table");
    std::int32_t shade = c.doc.ColorIndex(0xE0E0E0);
    auto page = std::make_shared<cPage>();
    c.add(*page, para({plain("Before the table")}));
    RunGiven head = plain("Name");
    head.bold = true;
    ParagraphGiven indented = para({plain("indented " + Mixed)});
    indented.left = 360;
    // Three rows of three cells. The first row's cells each hold one paragraph. The last column's
    // later cells hold two paragraphs, one of them indented.
    c.table(*page,
            {{{para({head})}, {para({plain("Count")}, aRight)}, {para({plain("Note")})}},
             {{para({plain("Apples")})},
              {para({plain("3")}, aRight)},
              {para({plain("first line")}), para({plain("second line")})}},
             {{para({plain("P\xc3\xa9"
                           "ars")})},
              {para({plain("5")}, aRight)},
              {indented, para({plain(Astral)})}}},
            shade);
    c.add(*page, para({plain("After the table")}));
    // Rows of one line each: a cell's last paragraph must not leave an
    // empty one behind it. Written a row at a time, they are one table.
    std::vector<std::vector<std::vector<ParagraphGiven>>> rows;
    // Four rows of two cells with names like "R1C1". They are passed to table in row mode below.
    for (int r = 1; r <= 4; ++r)
        rows.push_back(
            {{para({plain("R" + std::to_string(r) + "C1")})}, {para({plain("R" + std::to_string(r) + "C2")})}});
    c.table(*page, rows, shade, true);
    c.add(*page, para({plain("Last paragraph")}));
    c.doc.InsertPage(page);
    c.write(folder);
}

// A picture and a drawing with a text box inside paragraphs, with text
// around them.
void objectsDocument(const std::string& folder) {
    // The picture is written to a file in the folder first. cPicture refers to it by path.
    Corpus c("objects");
    // A 4 x 2 BMP, 24 bits a pixel, bottom-up.
    std::string bmp = "BM";
    // Appends v as the given number of little-endian bytes. For example, put(54, 4) adds the byte
    // 54 followed by three zero bytes.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // From the comment's 4 by 2 pixels at 24 bits: eight pixels of three bytes make the 24 bytes
    // added to the 54-byte header. A row of four pixels is 12 bytes, already a multiple of four.
    put(54 + 24, 4), put(0, 4), put(54, 4), put(40, 4), put(4, 4), put(2, 4), put(1, 2), put(24, 2);
    put(0, 4), put(24, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    // The eight pixels alternate between two colours, three bytes each, and fill exactly the 24
    // bytes counted above.
    for (int i = 0; i < 8; ++i) put(i % 2 ? 0x0000FF : 0xFF0000, 3);
    std::string file = folder + "/objects-picture.bmp";
    std::ofstream(file, std::ios::binary) << bmp;

    auto page = std::make_shared<cPage>();
    // Built through Corpus::paragraph so that its run is made the same way as the others, but it
    // is not recorded. addBuilt records pictureGiven in its place.
    auto pictured = c.paragraph(para({plain("Picture: ")}));
    auto picture = std::make_shared<cPicture>();
    picture->File = file;
    picture->ScaleFactor = 8;
    // The document is not written when the library refuses the picture. The exception reaches
    // main, which exits with 1.
    if (pictured->InsertPicture(picture) != True) throw std::runtime_error("picture refused");
    pictured->InsertText(c.run(plain(" after " + Mixed)));
    // The record lists only the run before the picture as runs. The text after the picture goes
    // into "tail", so the expected text is "Picture: " alone.
    ParagraphGiven pictureGiven = para({plain("Picture: ")});
    pictureGiven.object = "picture";
    pictureGiven.tail = " after " + Mixed;
    c.addBuilt(*page, pictured, pictureGiven);

    auto drawn = c.paragraph(para({plain("Drawing: ")}));
    auto drawing = std::make_shared<cDrawing>();
    auto rect = std::make_shared<cRect>();
    // A 1440 by 720 box. The text box below starts at x 1800, to the right of its 1440 width.
    rect->Width = 1440, rect->Height = 720;
    drawing->InsertRect(rect);
    auto box = std::make_shared<cDrawingText>();
    box->x = 1800, box->Width = 2880, box->Height = 720;
    // The text box's text is a run built by the same Corpus, so its font and colour indices belong
    // to c.doc.
    box->Text(c.run(plain("Box " + Mixed)));
    drawing->InsertText(box);
    drawn->InsertDrawing(drawing);
    drawn->InsertText(c.run(plain(" after the drawing")));
    ParagraphGiven drawnGiven = para({plain("Drawing: ")});
    drawnGiven.object = "drawing";
    drawnGiven.tail = " after the drawing";
    c.addBuilt(*page, drawn, drawnGiven);
    c.add(*page, para({plain("Last paragraph")}));
    c.doc.InsertPage(page);
    // The text box's content is recorded as a note, not as a run, because it lives inside the
    // drawing and not in the paragraph.
    c.note("text_box", "Box " + Mixed);
    c.write(folder);
}

// A drawing and what it holds, recorded shape by shape: each shape's box in
// twips from the column and the paragraph, a line by its end points.
class DrawingGiven {
public:
    // Shapes are inserted into this drawing as they are recorded. The caller puts it into a
    // paragraph after all the shapes are added.
    std::shared_ptr<cDrawing> drawing = std::make_shared<cDrawing>();
    // Comma-separated shape objects without enclosing brackets, in the order the shapes were
    // added.
    std::string json;

    // A line is recorded by its two end points rather than a box. Every line is drawn with the
    // same pen colour.
    void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        auto l = std::make_shared<cLine>();
        l->x1 = x1, l->y1 = y1, l->x2 = x2, l->y2 = y2, l->PenRGBColor = 0x0000FF;
        drawing->InsertLine(l);
        record("line", "\"x1\": " + n(x1) + ", \"y1\": " + n(y1) + ", \"x2\": " + n(x2) + ", \"y2\": " + n(y2));
    }
    // Creates a shape of any type that has x, y, Width, Height and the fill members. It gives the
    // shape one fill and records its box. The caller inserts the shape, so each public method can
    // pick the right Insert call.
    template <class Shape>
    std::shared_ptr<Shape> box(const char* kind, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        auto shape = std::make_shared<Shape>();
        shape->x = x, shape->y = y, shape->Width = w, shape->Height = h;
        shape->FillForeRGBColor = 0x99CCFF, shape->FillPattern = 1;
        record(kind, boxJson(x, y, w, h));
        return shape;
    }
    void rect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        drawing->InsertRect(box<cRect>("rect", x, y, w, h));
    }
    void ellipse(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        drawing->InsertEllipse(box<cEllipse>("ellipse", x, y, w, h));
    }
    void textBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, const std::shared_ptr<cText>& run,
                 const std::string& text) {
        // box has just recorded this shape, so the last character of json is its closing brace.
        auto b = box<cDrawingText>("text box", x, y, w, h);
        // Removes that brace so the text field joins the same object. The brace is then put back
        // after it.
        json.pop_back();
        json += ", \"text\": " + quoted(text) + "}";
        // Replaces the fill pattern 1 that box gave every shape. Text boxes are therefore the only
        // boxed shapes without a fill.
        b->FillPattern = 0;
        b->Text(run);
        drawing->InsertText(b);
    }
    template <class Shape>
    void points(const char* kind, std::vector<std::pair<std::int32_t, std::int32_t>> at) {
        auto shape = std::make_shared<Shape>();
        // The points list must not be empty, because the bounds start from its first point.
        std::int32_t minX = at[0].first, minY = at[0].second, maxX = minX, maxY = minY;
        // Each point is inserted in the order given and widens the bounds. For example, the
        // polyline (6200,1000) (6600,300) (7000,1000) (7400,300) is recorded at x 6200, y 300,
        // width 1200, height 700.
        for (auto [x, y] : at) {
            auto p = std::make_shared<cPoint>();
            p->x = x, p->y = y;
            shape->InsertPoint(p);
            minX = std::min(minX, x), minY = std::min(minY, y), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
        }
        record(kind, boxJson(minX, minY, maxX - minX, maxY - minY));
        // Overload resolution picks the insert for cPolyline or cPolygon, so points works only
        // with those two shape types.
        insert(shape);
    }

private:
    void insert(const std::shared_ptr<cPolyline>& p) { drawing->InsertPolyline(p); }
    void insert(const std::shared_ptr<cPolygon>& p) {
        // Polygons are filled, and with a colour different from the boxed shapes. Polylines keep
        // their defaults.
        p->FillForeRGBColor = 0x3399FF, p->FillPattern = 1;
        drawing->InsertPolygon(p);
    }
    static std::string n(std::int32_t v) { return std::to_string(v); }
    // The four keys every boxed shape and every polyline or polygon share.
    static std::string boxJson(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        return "\"x\": " + n(x) + ", \"y\": " + n(y) + ", \"width\": " + n(w) + ", \"height\": " + n(h);
    }
    void record(const char* kind, const std::string& fields) {
        // A comma goes before every shape except the first.
        json += (json.empty() ? "" : ", ") + std::string("{\"kind\": \"") + kind + "\", " + fields + "}";
    }
};

// Drawings in paragraphs of their own: every kind of shape with the text
// box in the middle, and text boxes followed by other shapes.
void drawingsDocument(const std::string& folder) {
    Corpus c("drawings");
    auto page = std::make_shared<cPage>();
    // Puts one drawing in a paragraph of its own after its label. The 1000 of space after keeps
    // the drawings apart. The shapes recorded so far are copied into the paragraph's record.
    auto add = [&](const std::string& label, DrawingGiven& d) {
        ParagraphGiven given = para({plain(label)});
        given.object = "drawing";
        // Set before the paragraph is built, so the cParagraph and the expectation both carry it.
        given.after = 1000;
        given.shapes = d.json;
        auto p = c.paragraph(given);
        p->InsertDrawing(d.drawing);
        c.addBuilt(*page, p, given);
    };
    // One drawing with each kind of shape once, with the text box in the middle of the sequence.
    DrawingGiven every;
    every.line(0, 300, 1440, 1000);
    every.rect(1700, 300, 1200, 600);
    every.ellipse(3100, 300, 720, 720);
    every.textBox(4000, 300, 2000, 700, c.run(plain("Middle box")), "Middle box");
    every.points<cPolyline>("polyline", {{6200, 1000}, {6600, 300}, {7000, 1000}, {7400, 300}});
    every.points<cPolygon>("polygon", {{7800, 1000}, {8200, 300}, {8600, 1000}});
    add("Every shape:", every);
    // A text box as the first shape, followed by another shape.
    DrawingGiven boxFirst;
    boxFirst.textBox(0, 300, 2000, 600, c.run(plain("First box")), "First box");
    boxFirst.rect(2400, 300, 1000, 600);
    add("Box, rectangle:", boxFirst);
    // A mix of shapes ending in a line that rises from (5200, 900) to (6200, 300).
    DrawingGiven mixed;
    mixed.ellipse(0, 300, 1000, 600);
    mixed.textBox(1400, 300, 2000, 600, c.run(plain("Second box")), "Second box");
    mixed.points<cPolygon>("polygon", {{3800, 900}, {4300, 300}, {4800, 900}});
    mixed.line(5200, 900, 6200, 300);
    add("Ellipse, box, polygon, rising line:", mixed);
    c.add(*page, para({plain("After the drawings")}));
    c.doc.InsertPage(page);
    c.write(folder);
}

// Text with its NUL and other control characters, as the host gave it.
template <std::size_t N>
std::string bytes(const char (&text)[N]) {
    // N counts the literal's own terminating NUL, so N - 1 keeps every character written. The
    // length-taking constructor keeps NULs inside the text instead of stopping at them.
    return std::string(text, N - 1);
}

// Text that readers must not take raw: control characters in a run and in
// the information strings.
void hostileDocument(const std::string& folder) {
    Corpus c("hostile");
    // Each literal is split where the next character is a hex digit. Without the split, 'c' would
    // become part of the "\x01" escape.
    c.doc.Title = bytes(
        "Title\twith\x01"
        "controls");
    // A carriage return and line feed in the author string. quoted writes them to the expectation
    // as "\r\n".
    c.doc.Author = "Author\r\nbroken";
    c.doc.Subject = "Subject";
    auto page = std::make_shared<cPage>();
    c.add(*page, para({plain("Before")}));
    // Every control byte is followed by a new literal, because the letters after them, b to g, are
    // all hex digits and would otherwise extend the escape.
    c.add(*page, para({plain(bytes("ctl a\x01"
                                   "b\x0b"
                                   "c\x0c"
                                   "d\x1f"
                                   "e\x7f"
                                   "f\x00"
                                   "g end"))}));
    c.add(*page, para({plain("After")}));
    c.doc.InsertPage(page);
    c.write(folder);
}

// A ";" in a font name, which would end the font's entry.
void fontNameDocument(const std::string& folder) {
    Corpus c("fontname");
    auto page = std::make_shared<cPage>();
    c.add(*page, para({plain("Before")}));
    RunGiven semi = plain("semicolon font");
    // The expectation records the font name with its semicolon, as given.
    semi.font = "Semi;colon Font";
    c.add(*page, para({semi}));
    c.add(*page, para({plain("After")}));
    c.doc.InsertPage(page);
    c.write(folder);
}

// Landscape A4 with page numbering from 5.
void layoutDocument(const std::string& folder) {
    Corpus c("layout");
    // Only the document-wide settings are changed. write reports them under "landscape",
    // "page_numbers" and "page_number_start".
    c.doc.PageLandscape = True;
    c.doc.PageNumbersOn = True;
    c.doc.PageNumberStart = 5;
    // Two pages, each with a single recorded paragraph.
    for (int i = 1; i <= 2; ++i) {
        auto page = std::make_shared<cPage>();
        c.add(*page, para({plain("Landscape page " + std::to_string(i))}));
        c.doc.InsertPage(page);
    }
    c.write(folder);
}

// Page numbers beside a header of the host's, from 3, on three pages.
void numberedDocument(const std::string& folder) {
    Corpus c("numbered");
    c.doc.PageNumbersOn = True;
    c.doc.PageNumberStart = 3;
    // The header comes from the host, and the page numbers are turned on by the document's flag.
    c.header(para({plain("Letterhead of the host")}));
    for (int i = 1; i <= 3; ++i) {
        auto page = std::make_shared<cPage>();
        c.add(*page, para({plain("Numbered page " + std::to_string(i))}));
        c.doc.InsertPage(page);
    }
    c.write(folder);
}

// A page of 10,000 paragraphs of two runs, and a table of 2,000 rows, for
// timing how long a reader takes to open them.
void largeDocuments(const std::string& folder) {
    // No expectation is written for these two documents, so they go through neither Corpus nor a
    // JSON file.
    cDocument paragraphs;
    auto page = std::make_shared<cPage>();
    for (int i = 0; i < 10000; ++i) {
        auto p = std::make_shared<cParagraph>();
        // Every fifth paragraph, 2000 in all, gets a left indent.
        if (i % 5 == 0) p->IndentLeft = 720;
        auto a = std::make_shared<cText>(), b = std::make_shared<cText>();
        a->Bold = True;
        a->Text("Paragraph " + std::to_string(i) + ": ");
        b->Text("some text to read.");
        p->InsertText(a);
        p->InsertText(b);
        page->InsertParagraph(p);
    }
    paragraphs.InsertPage(page);
    paragraphs.Save(folder + "/paragraphs-10000.rtf");

    cDocument table;
    auto tablePage = std::make_shared<cPage>();
    // Three columns by 2000 rows, filled as at({column, row}). The table goes in with a single
    // InsertTable call.
    CellArray cells({{1, 3}, {1, 2000}});
    for (int r = 1; r <= 2000; ++r) {
        for (int c = 1; c <= 3; ++c) {
            auto t = std::make_shared<cText>();
            t->Text("r" + std::to_string(r) + "c" + std::to_string(c));
            auto p = std::make_shared<cParagraph>();
            p->InsertText(t);
            auto cell = std::make_shared<cCell>();
            cell->Width = 2000;
            cell->InsertParagraph(p);
            cells.at({c, r}) = cell;
        }
    }
    tablePage->InsertTable(cells);
    table.InsertPage(tablePage);
    table.Save(folder + "/table-2000.rtf");
}

// A tiny PNG (8 x 6) and JPEG (10 x 5) to keep as they are.
const unsigned char TinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x00, 0x00, 0xc4, 0xcb, 0x4d, 0xb8, 0x00,
    0x00, 0x00, 0x03, 0x50, 0x4c, 0x54, 0x45, 0x20, 0x60, 0xc0, 0x61, 0xae, 0xd2, 0x2d, 0x00, 0x00, 0x00,
    0x0b, 0x49, 0x44, 0x41, 0x54, 0x08, 0x99, 0x63, 0x60, 0x40, 0x00, 0x00, 0x00, 0x0c, 0x00, 0x01, 0x64,
    0x47, 0xdd, 0x75, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};
const unsigned char TinyJpeg[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
    0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x08, 0x06, 0x06, 0x07, 0x06, 0x05, 0x08, 0x07, 0x07, 0x07, 0x09, 0x09, 0x08,
    0x0a, 0x0c, 0x14, 0x0d, 0x0c, 0x0b, 0x0b, 0x0c, 0x19, 0x12, 0x13, 0x0f, 0x14, 0x1d, 0x1a, 0x1f, 0x1e, 0x1d, 0x1a,
    0x1c, 0x1c, 0x20, 0x24, 0x2e, 0x27, 0x20, 0x22, 0x2c, 0x23, 0x1c, 0x1c, 0x28, 0x37, 0x29, 0x2c, 0x30, 0x31, 0x34,
    0x34, 0x34, 0x1f, 0x27, 0x39, 0x3d, 0x38, 0x32, 0x3c, 0x2e, 0x33, 0x34, 0x32, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x09,
    0x09, 0x09, 0x0c, 0x0b, 0x0c, 0x18, 0x0d, 0x0d, 0x18, 0x32, 0x21, 0x1c, 0x21, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32,
    0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32,
    0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0x32,
    0x32, 0x32, 0x32, 0x32, 0x32, 0x32, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x05, 0x00, 0x0a, 0x03, 0x01, 0x22, 0x00,
    0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00, 0x1f, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a,
    0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x10, 0x00, 0x02, 0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05, 0x05, 0x04, 0x04, 0x00,
    0x00, 0x01, 0x7d, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07,
    0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62,
    0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a,
    0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85,
    0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6,
    0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7,
    0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7,
    0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xc4, 0x00, 0x1f, 0x01, 0x00,
    0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03,
    0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x11, 0x00, 0x02, 0x01, 0x02, 0x04, 0x04,
    0x03, 0x04, 0x07, 0x05, 0x04, 0x04, 0x00, 0x01, 0x02, 0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31,
    0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09,
    0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a,
    0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a,
    0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75,
    0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96,
    0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7,
    0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8,
    0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9,
    0xfa, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0xc2, 0xa2, 0x8a, 0x2b,
    0xe7, 0x4f, 0xbc, 0x3f, 0xff, 0xd9,
};

// What 1.2 adds, in one document of three pages, the second turned: fields
// in the footer and the body, a link, a footnote, lists, a table with a
// header row and merged cells, two pictures kept as their files. Its
// expectation is of its own kind, read by the suite's feature checks.
void featuresDocument(const std::string& folder) {
    cDocument doc;
    // A run optionally bound to a field. The text passed in is what the run holds, for example "1"
    // for the page number.
    auto run = [](const std::string& text, vlRTFField field = fNone) {
        auto t = std::make_shared<cText>();
        t->Text(text);
        t->Field = field;
        return t;
    };
    auto paragraph = [&](const std::string& text) {
        auto p = std::make_shared<cParagraph>();
        p->InsertText(run(text));
        return p;
    };
    auto footer = std::make_shared<cParagraph>();
    // The page count run is empty. The expectation below wants "Page 1 of 3" on the first page, so
    // a reader has to show the fields' values.
    for (auto t : {run("Page "), run("1", fPageNumber), run(" of "), run("", fPageCount)}) footer->InsertText(t);
    doc.Footer = footer;

    auto first = std::make_shared<cPage>();
    // The target holds '&' and double quotes. The expectation wants it back with each quote as %22
    // and the '&' kept.
    const std::string target = "https://example.org/a?b=1&c=\"q\"";
    auto see = paragraph("See ");
    auto link = run("the site");
    link->Link = target;
    see->InsertText(link);
    see->InsertText(run(" now"));
    first->InsertParagraph(see);
    auto noted = paragraph("Noted");
    // The footnote goes between "Noted" and " after". The expectation wants the noted text to read
    // "Noted after".
    noted->InsertFootnote(paragraph("The note text."));
    noted->InsertText(run(" after"));
    first->InsertParagraph(noted);
    auto today = paragraph("Today is ");
    today->InsertText(run("today", fDate));
    first->InsertParagraph(today);
    struct Item {
        const char* text;
        vlRTFList style;
        std::int32_t level, id;
    };
    // Both bullet levels and the numbers use list id 1. Per the expectation, "Between", which has
    // no list, does not restart the count, so "Third" is 3. "Again", under id 2, starts at 1.
    for (const Item& i : {Item{"Fruit", lBullet, 0, 1}, Item{"Apples", lBullet, 1, 1}, Item{"First", lNumber, 0, 1},
                          Item{"Second", lNumber, 0, 1}, Item{"Between", lNone, 0, 1}, Item{"Third", lNumber, 0, 1},
                          Item{"Again", lNumber, 0, 2}}) {
        auto p = paragraph(i.text);
        p->ListStyle = i.style, p->ListLevel = i.level, p->ListId = i.id;
        first->InsertParagraph(p);
    }
    auto cell = [&](const std::string& text) {
        auto c = std::make_shared<cCell>();
        c->Width = 2000;
        c->InsertParagraph(paragraph(text));
        return c;
    };
    // Three columns by three rows, as at({column, row}). The cells covered by a span are left
    // unset.
    CellArray cells({{1, 3}, {1, 3}});
    cells.at({1, 1}) = cell("Prices");
    // The first row's cell spans all three columns. Its width of 6000 is the three 2000 columns
    // together.
    cells.at({1, 1})->ColumnSpan = 3;
    cells.at({1, 1})->Width = 6000;
    cells.at({1, 2}) = cell("Apples");
    // "Apples" covers two rows, so column 1 of row 3 is not filled.
    cells.at({1, 2})->RowSpan = 2;
    cells.at({2, 2}) = cell("red"), cells.at({3, 2}) = cell("0.40");
    cells.at({2, 3}) = cell("green"), cells.at({3, 3}) = cell("0.35");
    // The page's table settings are assigned before InsertTable, as they are for every table in
    // this file.
    first->TableHeaderRows = 1;
    first->InsertTable(cells);
    std::ofstream(folder + "/features-picture.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(TinyPng), sizeof TinyPng);
    std::ofstream(folder + "/features-picture.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(TinyJpeg), sizeof TinyJpeg);
    auto pictures = std::make_shared<cParagraph>();
    for (const char* file : {"/features-picture.png", "/features-picture.jpg"}) {
        auto picture = std::make_shared<cPicture>();
        picture->File = folder + file;
        // Both pictures are kept as their original files. The expectation checks each by name and
        // by its pixel size.
        picture->Embedding = eOriginal;
        pictures->InsertPicture(picture);
    }
    first->InsertParagraph(pictures);
    doc.InsertPage(first);
    auto wide = std::make_shared<cPage>();
    // Only the second page is landscape. The expectation wants the pages portrait, landscape,
    // portrait.
    wide->Orientation = oLandscape;
    wide->InsertParagraph(paragraph("Wide page"));
    doc.InsertPage(wide);
    auto upright = std::make_shared<cPage>();
    upright->InsertParagraph(paragraph("Upright again"));
    doc.InsertPage(upright);
    doc.Save(folder + "/features.rtf");

    std::ofstream json(folder + "/features.json", std::ios::binary);
    json << "{\"document\": \"features.rtf\", \"kind\": \"features\",\n"
         << " \"link\": {\"text\": \"the site\", \"target\": " << quoted("https://example.org/a?b=1&c=%22q%22")
         << "},\n \"note\": \"The note text.\", \"noted\": \"Noted after\", \"date_shown\": \"today\",\n"
         << " \"lists\": [[\"\u2022\", \"Fruit\"], [\"\u25e6\", \"Apples\"], [\"1.\", \"First\"], [\"2.\", \"Second\"],"
         << " [\"\", \"Between\"], [\"3.\", \"Third\"], [\"1.\", \"Again\"]],\n"
         << " \"spans\": [[\"Prices\", 3, 1], [\"Apples\", 1, 2]],\n"
         << " \"pictures\": [[\"features-picture.png\", 8, 6], [\"features-picture.jpg\", 10, 5]],\n"
         << " \"pages\": [[\"portrait\", \"Page 1 of 3\"], [\"landscape\", \"Page 2 of 3\"], [\"portrait\", \"Page 3 "
            "of 3\"]]}\n";
}
// An enhanced metafile of 2 x 1 inches holding one rectangle.
std::string emfFigure() {
    // Every value becomes four little-endian bytes, added in order to the returned string.
    std::string f;
    auto p32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) f += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    for (std::uint32_t v :
         {1u, 88u,    0u,    0u,   1016u, 508u, 0u,  0u,   5080u, 2540u, 0x464D4520u, 0x10000u, 132u, 3u, 0u,  0u, 0u,
          0u, 10160u, 5080u, 508u, 254u,  43u,  24u, 254u, 127u,  762u,  381u,        14u,      20u,  0u, 16u, 20u})
        p32(v);
    return f;
}

// The report's members of 1.3 where readers show them: tab stops with their
// leaders, headings by style and outline, a table of contents of them, a
// bookmark and the link to it, and raw RTF.
void reportDocument(const std::string& folder) {
    cDocument doc;
    auto run = [](const std::string& text) {
        auto t = std::make_shared<cText>();
        t->Text(text);
        return t;
    };
    auto header = std::make_shared<cParagraph>();
    // The header's tab stop at 9026, right-aligned, is expected back as [9026, "right", ""].
    header->AddTabStop(9026, tRight);
    header->InsertText(run("Left\tRight"));
    doc.Header = header;
    // The first page without a header; the even pages with a table of their own.
    doc.FirstPageHeader = std::make_shared<cPage>();
    auto even = std::make_shared<cPage>();
    // The even pages' header is a one-cell table rather than a paragraph.
    CellArray evenCells({{1, 1}, {1, 1}});
    evenCells.at({1, 1}) = std::make_shared<cCell>();
    evenCells.at({1, 1})->Width = 3000;
    auto evenText = std::make_shared<cParagraph>();
    evenText->InsertText(run("Even header"));
    evenCells.at({1, 1})->InsertParagraph(evenText);
    even->InsertTable(evenCells);
    doc.EvenPageHeader = even;
    auto page = std::make_shared<cPage>();
    auto contents = run("Contents to come");
    // Contents of two levels. The expectation lists Alpha and Beta, with Gamma at level 3 left
    // out.
    contents->ContentsLevels = 2;
    auto holder = std::make_shared<cParagraph>();
    holder->InsertText(contents);
    page->InsertParagraph(holder);
    struct Heading {
        const char* text;
        std::int32_t level;
        bool newPage;
    };
    for (const Heading& h : {Heading{"Alpha", 1, true}, Heading{"Beta", 2, false}, Heading{"Gamma", 3, false}}) {
        auto t = run(h.text);
        // Only the first-level heading carries a bookmark from the host. Beta's contents entry is
        // expected to point at the writer's own "_Toc1".
        if (h.level == 1) t->Bookmark = "alpha";
        auto p = std::make_shared<cParagraph>();
        // The headings take their level from the named style, not from OutlineLevel.
        p->StyleIndex = doc.StyleIndex("heading " + std::to_string(h.level));
        // Only "Alpha" starts a new page. Per the expectation, both entries in the contents show
        // page "2".
        p->PageBreakBefore = h.newPage ? True : False;
        p->InsertText(t);
        page->InsertParagraph(p);
    }
    struct Stop {
        std::int32_t position;
        vlRTFTabAlignment alignment;
        vlRTFTabLeader leader;
    };
    auto stops = std::make_shared<cParagraph>();
    for (const Stop& stop :
         {Stop{1440, tCenter, tlHyphens}, Stop{4320, tDecimal, tlDots}, Stop{7200, tLeft, tlUnderline}})
        stops->AddTabStop(stop.position, stop.alignment, stop.leader);
    stops->InsertText(run("a\tb\t1.5\tc"));
    page->InsertParagraph(stops);
    auto linked = std::make_shared<cParagraph>();
    auto back = run("back");
    back->LinkToBookmark = "alpha";
    linked->InsertText(back);
    auto dash = run("");
    // The space ends the control word. The expectation wants the line to read "back", a dash and
    // "end" with nothing in between.
    dash->RawRtf("\\emdash ");
    linked->InsertText(dash);
    linked->InsertText(run("end"));
    page->InsertParagraph(linked);
    // A table laid out cell by cell: centred, rows of an exact height kept whole,
    // the cells' text at the bottom and in the middle, with padding.
    CellArray cells({{1, 2}, {1, 1}});
    for (std::int32_t c = 1; c <= 2; ++c) {
        auto cell = std::make_shared<cCell>();
        cell->Width = 2000;
        auto p = std::make_shared<cParagraph>();
        p->InsertText(run(c == 1 ? "Low" : "Middle"));
        cell->InsertParagraph(p);
        cells.at({c, 1}) = cell;
    }
    cells.at({1, 1})->VerticalAlignment = vaBottom;
    // Padding of 144 on the left and 72 on the top is expected back in the cell's entry. The
    // second cell is expected to have null padding.
    cells.at({1, 1})->PaddingLeft = 144, cells.at({1, 1})->PaddingTop = 72;
    cells.at({2, 1})->VerticalAlignment = vaCenter;
    cells.at({2, 1})->WidthPercent = 37.5f;  // of 8000 twips: 3000
    page->TableWidth = 8000;
    // An exact row height of 720, expected as "row_height" 720.
    page->TableAlign = aCenter, page->TableRowHeight = 720, page->TableRowHeightExact = True;
    page->TableKeepRowsTogether = True;
    page->InsertTable(cells);
    // A vector figure kept as its EMF.
    std::ofstream(folder + "/report-figure.emf", std::ios::binary) << emfFigure();
    auto figure = std::make_shared<cPicture>();
    figure->File = folder + "/report-figure.emf";
    auto figureParagraph = std::make_shared<cParagraph>();
    figureParagraph->InsertPicture(figure);
    page->InsertParagraph(figureParagraph);
    doc.InsertPage(page);
    doc.Save(folder + "/report.rtf");
    std::ofstream(folder + "/report.json", std::ios::binary)
        << "{\"document\": \"report.rtf\", \"kind\": \"report\",\n"
        << " \"header_stop\": [9026, \"right\", \"\"],\n"
        << " \"stops\": [[1440, \"center\", \"-\"], [4320, \"char\", \".\"], [7200, \"\", \"_\"]],\n"
        << " \"headings\": [[\"Alpha\", 1], [\"Beta\", 2], [\"Gamma\", 3]], \"contents_levels\": 2,\n"
        << " \"contents\": [[\"Alpha\", \"2\"], [\"Beta\", \"2\"]], \"bookmark\": \"alpha\", \"link\": [\"#alpha\", "
           "\"back\"],\n"
        // The contents as written: an entry a heading, linked to its bookmark
        // (the host's, or the writer's own for a heading that has none).
        << " \"entries\": [[\"#alpha\", \"Alpha\"], [\"#_Toc1\", \"Beta\"]], \"bookmarks\": [\"alpha\", \"_Toc1\"],\n"
        << " \"last_line\": \"back\u2014end\", \"figure\": \"report-figure.emf\",\n"
        << " \"headers\": [[false, false], [false, true]],\n"
        << " \"table\": {\"align\": \"center\", \"row_height\": 720, \"columns\": [2000, 3000], \"keep_together\": "
           "\"always\",\n"
        << "  \"cells\": [[\"Low\", \"bottom\", 144, 72], [\"Middle\", \"middle\", null, null]]}}\n";
}
}  // namespace

// Sections and parts: a section with its own header, paper and numbers, a
// second document assembled with its own sheet, header, font and colour,
// then the document's own again. Each page says what it expects to stand on.
void assembledDocument(const std::string& folder) {
    // Builds a one-paragraph page whose run takes its font and colour indices from the document
    // passed in. A part therefore builds its own font and colour tables.
    auto page = [](cDocument& d, const std::string& text, const std::string& font, std::int32_t rgb) {
        auto t = std::make_shared<cText>();
        t->Text(text);
        t->FontIndex = d.FontIndex(font);
        t->ForeColorIndex = d.ColorIndex(rgb);
        auto p = std::make_shared<cParagraph>();
        p->InsertText(t);
        auto pg = std::make_shared<cPage>();
        pg->InsertParagraph(p);
        return pg;
    };
    auto headerOf = [&](cDocument& d, const std::string& text) {
        // The header is a page with an empty font name and colour 0, not the font of the page it
        // heads.
        auto h = page(d, text, "", 0);
        return h;
    };
    cDocument doc;
    auto whole = std::make_shared<cParagraph>();
    auto wt = std::make_shared<cText>();
    wt->Text("Whole header");
    whole->InsertText(wt);
    doc.Header = whole;
    // The expectation wants 0x0000FF as "#ff0000", so the low byte is red.
    doc.InsertPage(page(doc, "First of the whole", "Courier New", 0x0000FF));
    auto own = page(doc, "Section of its own", "Courier New", 0x0000FF);
    own->PageHeader = headerOf(doc, "Section header");
    // 12240 by 15840 twips is 612 by 792 points at twenty twips to the point, which is the size
    // the expectation gives this page.
    own->PageWidth = 12240, own->PageHeight = 15840;
    doc.InsertPage(own);
    auto part = std::make_shared<cDocument>();
    // The part's two pages are expected at 842 by 595 under "Part header". The page after the part
    // goes back to 595 by 842 and the whole's header.
    part->PageLandscape = True;
    part->PageHeader = headerOf(*part, "Part header");
    part->InsertPage(page(*part, "First of the part", "Times New Roman", 0x008000));
    part->InsertPage(page(*part, "Second of the part", "Times New Roman", 0x008000));
    doc.InsertDocument(part, True);
    doc.InsertPage(page(doc, "Back in the whole", "Courier New", 0x0000FF));
    doc.Save(folder + "/assembled.rtf");
    std::ofstream json(folder + "/assembled.json", std::ios::binary);
    // Each page: its size in points, its header's line, its text, the text's font and colour.
    json << "{\"document\": \"assembled.rtf\", \"kind\": \"assembled\", \"pages\": ["
         << "[[595, 842], \"Whole header\", \"First of the whole\", \"Courier New\", \"#ff0000\"], "
         << "[[612, 792], \"Section header\", \"Section of its own\", \"Courier New\", \"#ff0000\"], "
         << "[[842, 595], \"Part header\", \"First of the part\", \"Times New Roman\", \"#008000\"], "
         << "[[842, 595], \"Part header\", \"Second of the part\", \"Times New Roman\", \"#008000\"], "
         << "[[595, 842], \"Whole header\", \"Back in the whole\", \"Courier New\", \"#ff0000\"]]}\n";
}

// Raw RTF that the run accepts, each probe followed by a run of its own:
// whatever a probe holds, the text after it stays in every reader.
void rawRtfDocument(const std::string& folder) {
    cDocument doc;
    // Each probe is one raw RTF fragment. One of them is a control word of 32 letters.
    const char* probes[] = {"\\emdash ",
                            "{\\b bold}",
                            "\\line ",
                            "{\\*\\unknowndestination hidden}",
                            "{\\field{\\*\\fldinst PAGE }{\\fldrslt 1}}",
                            "\\u8212?\\'41",
                            "\\abcdefghijklmnopqrstuvwxyzabcdef ",
                            "{\\*\\bkmkstart raw}{\\*\\bkmkend raw}",
                            "\\par "};
    auto page = std::make_shared<cPage>();
    std::string after = "[";
    int n = 0;
    // Every probe gets a paragraph of its own: the raw run first, then the run "after probe N",
    // with N counted from 1.
    for (const char* probe : probes) {
        auto p = std::make_shared<cParagraph>();
        auto raw = std::make_shared<cText>();
        raw->RawRtf(probe);
        p->InsertText(raw);
        auto t = std::make_shared<cText>();
        const std::string text = "after probe " + std::to_string(++n);
        t->Text(text);
        p->InsertText(t);
        page->InsertParagraph(p);
        // Builds the JSON array of those texts. The first entry has no comma, and the closing
        // bracket is added when the file is written.
        after += (n > 1 ? ", \"" : "\"") + text + "\"";
    }
    doc.InsertPage(page);
    doc.Save(folder + "/rawrtf.rtf");
    std::ofstream(folder + "/rawrtf.json", std::ios::binary)
        << "{\"document\": \"rawrtf.rtf\", \"kind\": \"rawrtf\", \"after\": " << after << "]}\n";
}

// A paragraph of one run of plain text.
std::shared_ptr<cParagraph> textParagraph(const std::string& text) {
    auto t = std::make_shared<cText>();
    t->Text(text);
    auto p = std::make_shared<cParagraph>();
    p->InsertText(t);
    return p;
}

// A first page with a header of its own, in a document with a header and
// page numbers; and a document whose first pages are an assembled one's with
// its own header. Each page's header is what it says.
void firstSectionDocuments(const std::string& folder) {
    // A copy of the function pointer, so the code below can call it by the shorter name.
    const auto paragraph = textParagraph;
    auto pageOf = [&](const std::string& text) {
        auto page = std::make_shared<cPage>();
        page->InsertParagraph(paragraph(text));
        return page;
    };
    cDocument doc;
    doc.Header = paragraph("Document header");
    doc.PageNumbersOn = True;
    auto first = pageOf("Page with the section header");
    // Per the expectation, only the first page shows the section header. Every other page shows
    // "Document header".
    first->PageHeader = pageOf("Section header");
    doc.InsertPage(first);
    doc.InsertPage(pageOf("Page with the document header"));
    doc.Save(folder + "/firstsection.rtf");
    cDocument whole;
    whole.Header = paragraph("Whole header");
    auto part = std::make_shared<cDocument>();
    part->Header = paragraph("Part header");
    part->InsertPage(pageOf("Page with the part header"));
    // InsertDocument is called here with the part alone. The part's page is expected under "Part
    // header" and the page after it under "Whole header".
    whole.InsertDocument(part);
    whole.InsertPage(pageOf("Page with the whole header"));
    whole.Save(folder + "/firstpart.rtf");
    // "headers" gives each page's expected header, and "others" gives the header that must not
    // appear there, page by page.
    std::ofstream(folder + "/firstsection.json", std::ios::binary)
        << "{\"document\": \"firstsection.rtf\", \"kind\": \"headers\", \"headers\": [\"Section header\", "
           "\"Document header\"], \"others\": [\"Document header\", \"Section header\"]}\n";
    std::ofstream(folder + "/firstpart.json", std::ios::binary)
        << "{\"document\": \"firstpart.rtf\", \"kind\": \"headers\", \"headers\": [\"Part header\", \"Whole header\"], "
           "\"others\": [\"Whole header\", \"Part header\"]}\n";
}

// Three parts, each of two pages with a footer of its page's number, each
// numbered from 1 again; the whole has a page of its own before them.
void bundleDocument(const std::string& folder) {
    auto paragraph = [](const std::string& text, vlRTFField field = fNone) {
        auto t = std::make_shared<cText>();
        t->Text(text);
        t->Field = field;
        auto p = std::make_shared<cParagraph>();
        p->InsertText(t);
        return p;
    };
    // A cover page comes first, so a part's numbering cannot follow on from the whole's page
    // count.
    cDocument whole;
    auto cover = std::make_shared<cPage>();
    cover->InsertParagraph(paragraph("Cover"));
    whole.InsertPage(cover);
    std::string expected = "[";
    for (int n = 1; n <= 3; ++n) {
        auto part = std::make_shared<cDocument>();
        auto footer = std::make_shared<cParagraph>();
        auto text = std::make_shared<cText>();
        // The footer text is followed by a page-number field whose own text is "1".
        text->Text("Part " + std::to_string(n) + " page ");
        footer->InsertText(text);
        auto number = std::make_shared<cText>();
        number->Text("1");
        number->Field = fPageNumber;
        footer->InsertText(number);
        part->Footer = footer;
        for (int page = 1; page <= 2; ++page) {
            auto p = std::make_shared<cPage>();
            p->InsertParagraph(paragraph("Part " + std::to_string(n) + ", page " + std::to_string(page)));
            part->InsertPage(p);
        }
        whole.InsertDocument(part, True);
        // For each part, the suite expects its first page's footer to read "Part N page 1".
        expected += std::string(n > 1 ? ", " : "") + "\"Part " + std::to_string(n) + " page 1\"";
    }
    whole.Save(folder + "/bundle.rtf");
    std::ofstream(folder + "/bundle.json", std::ios::binary)
        << "{\"document\": \"bundle.rtf\", \"kind\": \"bundle\", \"starts\": " << expected << "]}\n";
}

// A table from rows of values: a decimal column of one digit after the
// point, two spanning headers side by side over report rules, and
// paragraphs bordered in each style LibreOffice draws.
void valuesDocument(const std::string& folder) {
    cDocument doc;
    auto page = std::make_shared<cPage>();
    // Two header rows, then the rules. The header rows are the spanners and the row of names.
    page->TableHeaderRows = 2, page->TableRules = True;
    page->AddTableColumn(2000);
    // A width of 0 with decimal alignment at one digit. The expectation lists the column's values
    // as 12.5, 1,234.5 and 98.5.
    page->AddTableColumn(0, tDecimal, 1);
    for (int c = 0; c < 3; ++c) page->AddTableColumn(0);
    // Numbers and text are mixed in one column. The text "1,234.5" is passed as it stands, and the
    // empty {} entries follow each spanner heading.
    page->InsertRows({{"", "Spanner one", {}, "Spanner two", {}},
                      {"Name", "Value", "Left", "Right", "More"},
                      {"a", 12.5, "x", "y", "z"},
                      {"b", "1,234.5", "x", "y", "z"},
                      {"c", 98.5, "x", "y", "z"}});
    std::string styles = "[";
    // The first pair spells out std::pair so the rest of the braced list can deduce the same type.
    for (const auto& [style, name] : {std::pair{bsDouble, "double"}, {bsDot, "dotted"}, {bsDash, "dashed"}}) {
        auto p = std::make_shared<cParagraph>();
        p->Border->BottomVisible = True, p->Border->BottomStyle = style;
        auto t = std::make_shared<cText>();
        t->Text(std::string("border ") + name);
        p->InsertText(t);
        page->InsertParagraph(p);
        // styles starts as "[", so a size above 1 means an entry is already there and needs a
        // comma.
        styles += std::string(styles.size() > 1 ? ", " : "") + "[\"border " + name + "\", \"" + name + "\"]";
    }
    doc.InsertPage(page);
    doc.Save(folder + "/values.rtf");
    std::ofstream(folder + "/values.json", std::ios::binary)
        << "{\"document\": \"values.rtf\", \"kind\": \"values\", \"decimal\": [\"12.5\", \"1,234.5\", \"98.5\"], "
        << "\"spanners\": [\"Spanner one\", \"Spanner two\"], \"borders\": " << styles << "]}\n";
}

// A listing that paginates itself: its header rows on every page, "(continued)"
// at the foot of each page but the last, a fixed number of rows a page.
void paginatedDocument(const std::string& folder) {
    cDocument doc;
    auto page = std::make_shared<cPage>();
    // Pagination is turned on with a fixed ten rows to a page, under the two header rows.
    page->TableHeaderRows = 2, page->TableRules = True, page->TablePaginate = True, page->TableRowsPerPage = 10;
    page->TableContinuedText = "(continued)";
    page->TableFontIndex = doc.FontIndex("Courier New"), page->TableFontHeight = 9;
    page->AddTableColumn(2000);
    page->AddTableColumn(2000, tDecimal, 1);
    page->AddTableColumn(2000, tDecimal, 1);
    // The first header row holds "Treatment" and an empty {} cell. The second holds the three
    // column names.
    TableRows rows = {{"", "Treatment", {}}, {"Subject", "Placebo", "Active"}};
    std::string pages = "[";
    for (int r = 1; r <= 26; ++r) {
        // "S%02d" gives three characters, S01 to S26, plus the NUL.
        char id[8];
        std::snprintf(id, sizeof id, "S%02d", r);
        rows.push_back({std::string(id), r * 1.5, r * 2.25});
        // The expectation groups the ids by eight, each group as its first and last id: [S01,
        // S08], [S09, S16], [S17, S24], [S25, S26]. A group opens on rows 1, 9, 17 and 25.
        if (r % 8 == 1) pages += std::string(r > 1 ? "], [" : "[") + "\"" + id + "\"";
        // A group closes on every eighth row and on row 26, the last. The two closing brackets are
        // added when the file is written.
        if (r % 8 == 0 || r == 26) pages += std::string(", \"") + id + "\"";
    }
    page->InsertRows(rows);
    doc.InsertPage(page);
    doc.Save(folder + "/paginated.rtf");
    std::ofstream(folder + "/paginated.json", std::ios::binary)
        << "{\"document\": \"paginated.rtf\", \"kind\": \"paginated\", \"header\": [\"Treatment\", "
        << "\"Subject Placebo Active\"], \"continued\": \"(continued)\", \"pages\": " << pages << "]]}\n";
}

// Listings whose pages the writer ends where they are full: in Courier New
// and in Arial at 8, 9 and 10 points, landscape and portrait, every seventh
// row's term wrapping to two or three lines, under a title and a page
// number in the header.
void measuredDocuments(const std::string& folder) {
    // Two fonts times three sizes times two orientations times two wrap depths give 24 documents,
    // each with its own pair of files.
    for (const char* font : {"Courier New", "Arial"})
        for (int points : {8, 9, 10})
            for (bool landscape : {true, false})
                for (int wraps : {2, 3}) {
                    cDocument doc;
                    doc.PageLandscape = landscape ? True : False;
                    doc.PageNumbersOn = True;
                    const std::int32_t f = doc.FontIndex(font);
                    auto page = std::make_shared<cPage>();
                    auto title = std::make_shared<cParagraph>();
                    auto text = std::make_shared<cText>();
                    text->Text("Listing 16.2.1: adverse events"), text->FontIndex = f, text->Height = 12;
                    text->Bold = True;
                    title->SpaceAfter = 120;
                    title->InsertText(text);
                    page->InsertParagraph(title);
                    page->TableHeaderRows = 1, page->TableRules = True, page->TablePaginate = True;
                    page->TableContinuedText = "(continued)";
                    page->TableFontIndex = f, page->TableFontHeight = points;
                    // In landscape the width across the sheet is taken from PageHeight. Either way
                    // the table is 2880 twips narrower than that width.
                    page->TableWidth = (landscape ? doc.PageHeight : doc.PageWidth) - 2880;
                    TableRows rows = {{"Subject", "Arm", "Preferred term", "Day"}};
                    std::string words;
                    // The phrase " and more" repeated 5 * wraps times: ten times when wraps is 2,
                    // fifteen times when it is 3.
                    for (int w = 0; w < 5 * wraps; ++w) words += " and more";
                    for (int r = 0; r < 150; ++r) {
                        char id[8];
                        // "S%04d" gives S0000 to S0149, five characters plus the NUL, within id's
                        // eight.
                        std::snprintf(id, sizeof id, "S%04d", r);
                        rows.push_back({std::string(id), r % 2 ? "Placebo" : "Active",
                                        r % 7 == 3 ? "Headache" + words : std::string("Nausea"), double(r)});
                    }
                    page->InsertRows(rows);
                    doc.InsertPage(page);
                    char name[64];
                    // For example, "measured-courier-8-landscape-2". The first letter of the font
                    // is enough to tell the two fonts apart.
                    std::snprintf(name, sizeof name, "measured-%s-%d-%s-%d", font[0] == 'C' ? "courier" : "arial",
                                  points, landscape ? "landscape" : "portrait", wraps);
                    doc.Save(folder + "/" + name + ".rtf");
                    std::ofstream(folder + "/" + name + ".json", std::ios::binary)
                        << "{\"document\": \"" << name << ".rtf\", \"kind\": \"measured\", "
                        << "\"header\": \"Subject\", \"continued\": \"(continued)\", \"bottom\": 72}\n";
                }
}

// A listing of cells (padded, bordered, a third of its rows of two
// paragraphs) under a page header with a picture beside two lines, whose
// pages the writer ends.
void measuredCellsDocument(const std::string& folder) {
    cDocument doc;
    doc.PageNumbersOn = True;
    auto text = [](const std::string& t, bool bold) {
        auto paragraph = std::make_shared<cParagraph>();
        auto run = std::make_shared<cText>();
        run->Text(t), run->Bold = bold ? True : False;
        paragraph->InsertText(run);
        return paragraph;
    };
    // Each of the four cells takes a quarter of the width, with padding on every side. With second
    // set, a cell gets a second plain paragraph.
    auto cell = [&](const std::string& t, bool bold, bool second) {
        auto c = std::make_shared<cCell>();
        c->WidthPercent = 25;
        c->PaddingLeft = c->PaddingRight = 60, c->PaddingTop = c->PaddingBottom = 20;
        c->InsertParagraph(text(t, bold));
        if (second) c->InsertParagraph(text("(second line)", false));
        return c;
    };
    auto logo = std::make_shared<cPicture>();
    // The same PNG bytes as the features document, written under a name of their own.
    std::ofstream(folder + "/measured-logo.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(TinyPng), sizeof TinyPng);
    logo->File = folder + "/measured-logo.png", logo->Width = 1200, logo->Height = 900;
    auto header = std::make_shared<cPage>();
    auto picture = std::make_shared<cParagraph>();
    picture->InsertPicture(logo);
    header->InsertParagraph(picture);
    header->InsertParagraph(text("Study VLR-301", true));
    doc.PageHeader = header;
    // One header row over 120 listing rows.
    const std::int32_t rows = 1 + 120;
    CellArray cells({{1, 4}, {1, rows}});
    const char* names[] = {"Subject", "Arm", "Term", "Day"};
    for (std::int32_t c = 1; c <= 4; ++c) cells.at({c, 1}) = cell(names[c - 1], true, false);
    for (std::int32_t r = 2; r <= rows; ++r) {
        char id[8];
        // The ids count from S0000 on the first listing row, which is row 2 of the array.
        std::snprintf(id, sizeof id, "S%04d", r - 2);
        const std::string values[] = {id, r % 2 ? "Placebo" : "Active", "Nausea", std::to_string(r)};
        // Only the term column of every third row (3, 6 and so on up to 120) gets the second
        // paragraph, 40 rows in all.
        for (std::int32_t c = 1; c <= 4; ++c) cells.at({c, r}) = cell(values[c - 1], false, c == 3 && r % 3 == 0);
    }
    auto page = std::make_shared<cPage>();
    // Paginated by the writer with one header row. No rows-per-page value is given, so the writer
    // decides where each page ends.
    page->TableHeaderRows = 1, page->TablePaginate = True, page->TableContinuedText = "(continued)";
    page->InsertTable(cells);
    doc.InsertPage(page);
    doc.Save(folder + "/measured-cells.rtf");
    std::ofstream(folder + "/measured-cells.json", std::ios::binary)
        << "{\"document\": \"measured-cells.rtf\", \"kind\": \"measured\", \"header\": \"Subject\", "
        << "\"continued\": \"(continued)\", \"bottom\": 72}\n";
}

// A section in two columns with its lines numbered and a border round its
// pages, then a page that asks for none of it.
void sectionLayoutDocument(const std::string& folder) {
    cDocument doc;
    auto laid = std::make_shared<cPage>();
    // Two columns and line numbers at 5. The expectation wants the increment back as "5".
    laid->PageColumns = 2, laid->PageLineNumbers = 5;
    laid->PageBorder = std::make_shared<cBorder>();
    auto& border = *laid->PageBorder;
    border.TopVisible = border.BottomVisible = border.LeftVisible = border.RightVisible = True;
    // Only the top side changes its style. The expectation wants "double" on top and "solid" on
    // the other three sides.
    border.TopStyle = bsDouble;
    laid->InsertParagraph(textParagraph("In two columns."));
    doc.InsertPage(laid);
    // The second page sets none of these, and the expectation requires one column there.
    auto plain = std::make_shared<cPage>();
    plain->InsertParagraph(textParagraph("In one column."));
    doc.InsertPage(plain);
    doc.Save(folder + "/sectionlayout.rtf");
    std::ofstream(folder + "/sectionlayout.json", std::ios::binary)
        << "{\"document\": \"sectionlayout.rtf\", \"kind\": \"sectionlayout\", \"columns\": [\"In two columns.\", "
        << "2], \"increment\": \"5\", \"border\": [\"double\", \"solid\", \"solid\", \"solid\"]}\n";
}

// A Chinese run in its own font, an Arabic paragraph and a table right to left.
void scriptsDocument(const std::string& folder) {
    cDocument doc;
    auto page = std::make_shared<cPage>();
    const std::int32_t simsun = doc.FontIndex("SimSun", 134);
    auto chinese = std::make_shared<cText>();
    // The Chinese text uses the East Asian font index, so the expectation pairs it with "SimSun".
    chinese->Text("Chinese \u4e2d\u6587"), chinese->EastAsianFontIndex = simsun;
    auto p = std::make_shared<cParagraph>();
    p->InsertText(chinese);
    page->InsertParagraph(p);
    auto arabic = std::make_shared<cText>();
    arabic->Text("\u0627\u0644\u0639\u0631\u0628\u064a\u0629"), arabic->RightToLeft = True;
    auto q = std::make_shared<cParagraph>();
    // The paragraph and its run are both marked right to left.
    q->RightToLeft = True;
    q->InsertText(arabic);
    page->InsertParagraph(q);
    page->TableRightToLeft = True;
    // One row, "first" then "second". The expectation reads it back as "second first".
    page->InsertRows({{"first", "second"}});
    doc.InsertPage(page);
    doc.Save(folder + "/scripts.rtf");
    std::ofstream(folder + "/scripts.json", std::ios::binary)
        << "{\"document\": \"scripts.rtf\", \"kind\": \"scripts\", \"asian\": [\"Chinese \u4e2d\u6587\", \"SimSun\"], "
        << "\"rtl\": \"\u0627\u0644\u0639\u0631\u0628\u064a\u0629\", \"row\": \"second first\"}\n";
}

// A paragraph with a footnote and an endnote.
void notesDocument(const std::string& folder) {
    cDocument doc;
    auto page = std::make_shared<cPage>();
    auto p = textParagraph("Noted twice.");
    // Both notes hang off the same paragraph, footnote first. The expectation lists them in that
    // order.
    p->InsertFootnote(textParagraph("A footnote."));
    p->InsertEndnote(textParagraph("An endnote."));
    page->InsertParagraph(p);
    doc.InsertPage(page);
    doc.Save(folder + "/notes.rtf");
    std::ofstream(folder + "/notes.json", std::ios::binary)
        << "{\"document\": \"notes.rtf\", \"kind\": \"notes\", \"notes\": [[\"footnote\", \"A footnote.\"], "
        << "[\"endnote\", \"An endnote.\"]]}\n";
}

int main(int argc, char** argv) {
    // "--large" is recognised only as the first of exactly two arguments. It writes the two timing
    // documents and nothing else.
    if (argc == 3 && std::string(argv[1]) == "--large") {
        largeDocuments(argv[2]);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: reader_corpus [--large] FOLDER\n");
        // Exit code 2 marks wrong usage, apart from the 1 given for a failure while writing.
        return 2;
    }
    try {
        // Every writer puts its own files into the same folder. An exception from any of them,
        // such as Corpus::write when Save fails, skips the writers after it.
        textDocument(argv[1]);
        tableDocument(argv[1]);
        objectsDocument(argv[1]);
        layoutDocument(argv[1]);
        drawingsDocument(argv[1]);
        hostileDocument(argv[1]);
        fontNameDocument(argv[1]);
        numberedDocument(argv[1]);
        featuresDocument(argv[1]);
        reportDocument(argv[1]);
        assembledDocument(argv[1]);
        rawRtfDocument(argv[1]);
        firstSectionDocuments(argv[1]);
        bundleDocument(argv[1]);
        valuesDocument(argv[1]);
        paginatedDocument(argv[1]);
        measuredDocuments(argv[1]);
        measuredCellsDocument(argv[1]);
        sectionLayoutDocument(argv[1]);
        scriptsDocument(argv[1]);
        notesDocument(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "reader_corpus: %s\n", e.what());
        return 1;
    }
    return 0;
}

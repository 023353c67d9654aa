/*
 * Turns the text of an atlas description into plain data without touching its image. parse first
 * measures the nesting with elementDepth, then lets RapidXML build its tree, checks the root and
 * reads the page place and each SubTexture through an EntryReader. Problems come in two grades: a
 * text that is no usable atlas makes parse return none with a reason, while a bad entry or page
 * place is noted in skipped and the rest is kept.
 */
#include "engine/assets/AtlasDescription.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <rapidxml/rapidxml.hpp>
#include <vector>

#include "engine/platform/ShortText.h"

namespace engine {
namespace {

using Node = rapidxml::xml_node<char>;

// No texture is larger than this many pixels on a side, so no region or frame lies beyond it.
constexpr double kMaxPixels = 65536;

// A whole attribute value as a finite number; none for text such as "12px" or "".
std::optional<double> toNumber(const char* text) {
    // strtod sets errno on a range error but does not clear it on success, so an older ERANGE
    // would otherwise reject a good number.
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    // end == text means no digits were found. strtod also accepts words such as "inf" and "nan",
    // which isfinite turns away.
    if (end == text || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Trailing blanks were passed over above, so "12 " is 12, but "12px" stops at 'p' and is
    // refused.
    if (*end != '\0') return std::nullopt;
    return v;
}

// The deepest element nesting of a text, read without parsing: the XML parser descends
// recursively, and an atlas is two levels deep.
int elementDepth(const std::string& xml) {
    int depth = 0, deepest = 0;
    std::size_t i = 0;
    // Moves i behind the next end marker, or to the end of the text if there is none, so an
    // unclosed comment or tag finishes the scan.
    auto skipPast = [&](const char* end) {
        const auto at = xml.find(end, i);
        i = at == std::string::npos ? xml.size() : at + std::strlen(end);
    };
    while (i < xml.size()) {
        if (xml[i] != '<') {
            ++i;
        } else if (xml.compare(i, 4, "<!--") == 0) {
            skipPast("-->");
        } else if (xml.compare(i, 9, "<![CDATA[") == 0) {
            skipPast("]]>");
        } else if (xml.compare(i, 2, "<?") == 0) {
            skipPast("?>");
        } else if (xml.compare(i, 2, "<!") == 0) {
            skipPast(">");
        } else if (xml.compare(i, 2, "</") == 0) {
            --depth;
            skipPast(">");
        } else {
            // An element's tag, with attribute values that may hold '>' in quotes.
            char quote = 0;
            // A '>' within quotes does not end the tag, and the quote closes with the same
            // character that opened it, so name="it's" is read as one value.
            for (++i; i < xml.size(); ++i) {
                const char c = xml[i];
                if (quote != 0) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            // At the closing '>' the character before it tells <a/> from <a>. A self-closing
            // element is not counted: <a><b/><c></c></a> gives 2, from a and c.
            const bool selfClosing = i < xml.size() && xml[i - 1] == '/';
            if (!selfClosing) deepest = std::max(deepest, ++depth);
            ++i;
        }
    }
    return deepest;
}

// The limit itself passes: 16 open levels are parsed, 17 are refused.
constexpr int kMaxDepth = 16;

// Reads the numeric attributes of one SubTexture; the first problem found ends it.
class EntryReader {
  public:
    explicit EntryReader(const Node& node) : node_(node) {}

    // Returns a value only if it passed every check. A missing optional attribute gives none
    // without a problem, but one that is present and malformed is a problem even when optional. A
    // missing required one records a problem, so after such reads ok() means their results hold
    // values.
    std::optional<float> number(const char* attr, bool required, bool nonNegative) {
        const auto* a = node_.first_attribute(attr);
        if (a == nullptr) {
            if (required) problem_ = std::string("missing attribute '") + attr + "'";
            return std::nullopt;
        }
        auto v = toNumber(a->value());
        const std::string shown = shortText(a->value());
        if (!v) {
            problem_ = std::string(attr) + " '" + shown + "' is not a number";
        } else if (nonNegative && *v < 0) {
            problem_ = std::string(attr) + " " + shown + " is negative";
            // Range is checked on the double, before it is narrowed to float. The limit is
            // inclusive, and the sign is ignored: 65536 and -65536 pass where negatives are
            // allowed, 65537 does not.
            v.reset();
        } else if (std::fabs(*v) > kMaxPixels) {
            problem_ = std::string(attr) + " " + shown + " is beyond " +
                       std::to_string(static_cast<int>(kMaxPixels)) + " pixels";
            v.reset();
        }
        if (!v) return std::nullopt;
        return static_cast<float>(*v);
    }
    bool has(const char* attr) const { return node_.first_attribute(attr) != nullptr; }
    const std::string& problem() const { return problem_; }
    bool ok() const { return problem_.empty(); }
    void setProblem(std::string p) {
        if (problem_.empty()) problem_ = std::move(p);
    }

  private:
    // A reference, so the node must outlive the reader.
    const Node& node_;
    std::string problem_;
};

// Each block runs only while no problem is recorded, so a nameless entry is given up before its
// numbers are read. On failure nothing of the partly filled entry is returned, only the message.
std::optional<AtlasDescription::Entry> readEntry(const Node& node, std::string* problem) {
    AtlasDescription::Entry e;
    EntryReader r(node);
    if (const auto* a = node.first_attribute("name"); a != nullptr && a->value_size() > 0) {
        e.name = a->value();
    } else {
        r.setProblem("no name");
    }
    if (r.ok()) {
        auto x = r.number("x", true, true), y = r.number("y", true, true);
        auto w = r.number("width", true, true), h = r.number("height", true, true);
        // ok() has to come first: it guarantees that w and h hold values, and dereferencing an
        // empty optional is undefined.
        if (r.ok() && (*w <= 0 || *h <= 0)) r.setProblem("empty size");
        if (r.ok()) e.region = {*x, *y, *w, *h};
    }
    // Either size attribute makes this a framed entry, and then both are required. frameX and
    // frameY may be negative and default to 0; without a frame size they are ignored.
    if (r.ok() && (r.has("frameWidth") || r.has("frameHeight"))) {
        auto fx = r.number("frameX", false, false), fy = r.number("frameY", false, false);
        auto fw = r.number("frameWidth", true, true), fh = r.number("frameHeight", true, true);
        if (r.ok() && (*fw <= 0 || *fh <= 0)) r.setProblem("empty frame size");
        if (r.ok()) e.frame = Rectangle{fx.value_or(0), fy.value_or(0), *fw, *fh};
    }
    if (const auto* a = node.first_attribute("rotated"); r.ok() && a != nullptr) {
        const std::string v = a->value();
        if (v == "true" || v == "1") {
            // Absent, "false" and "0" leave the default of false. The comparison is
            // case-sensitive, so "True" is a problem.
            e.rotated = true;
        } else if (v != "false" && v != "0") {
            r.setProblem("rotated '" + shortText(v) + "' is not true or false");
        }
    }
    if (!r.ok()) {
        *problem = "SubTexture" +
                   (e.name.empty() ? std::string() : " '" + shortText(e.name) + "'") + ": " +
                   r.problem();
        return std::nullopt;
    }
    return e;
}

int lineOf(const std::vector<char>& buffer, const char* where) {
    if (where < buffer.data() || where > buffer.data() + buffer.size()) return 0;
    return 1 + static_cast<int>(std::count(buffer.data(), where, '\n'));
}

}  // namespace

std::optional<AtlasDescription> AtlasDescription::parse(const std::string& xml,
                                                        std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error != nullptr) *error = reason;
        return std::nullopt;
    };
    // Has to run before doc.parse, whose recursion could exhaust the stack on deeply nested text.
    if (elementDepth(xml) > kMaxDepth) {
        return fail("elements nest deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    // RapidXML parses in place and needs the text zero-terminated.
    std::vector<char> buffer(xml.begin(), xml.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> doc;
    try {
        // Without this flag RapidXML does not compare closing names, and <a></b> would be
        // accepted.
        doc.parse<rapidxml::parse_validate_closing_tags>(buffer.data());
    } catch (const rapidxml::parse_error& e) {
        return fail("malformed XML at line " + std::to_string(lineOf(buffer, e.where<char>())) +
                    ": " + e.what());
    }
    const Node* root = doc.first_node();
    if (root == nullptr) return fail("no root element");
    if (std::strcmp(root->name(), "TextureAtlas") != 0) {
        return fail("root element is <" + shortText(root->name()) + ">, expected <TextureAtlas>");
    }

    AtlasDescription d;
    if (const auto* a = root->first_attribute("imagePath")) d.imagePath = a->value();
    if (const auto* a = root->first_attribute("page"); a != nullptr && a->value_size() > 0) {
        EntryReader r(*root);
        PagePlace place;
        place.page = a->value();
        // Drops the fraction, so "12.7" becomes 12. A missing or bad value gives 0, which is not
        // used because the problem then keeps the whole place out of d.page.
        const auto whole = [&](const char* attr, bool required) {
            const auto v = r.number(attr, required, true);
            return v ? static_cast<int>(*v) : 0;
        };
        place.x = whole("pageX", true);
        place.y = whole("pageY", true);
        place.size = whole("pageSize", true);
        // glyphSize decides whether the page has a glyph area; once it is there, glyphX and glyphY
        // are required too.
        if (r.has("glyphSize")) {
            place.glyphX = whole("glyphX", true);
            place.glyphY = whole("glyphY", true);
            place.glyphSize = whole("glyphSize", true);
        }
        if (r.ok())
            d.page = place;
        else
            d.skipped.push_back("the page place: " + r.problem());
    }
    for (const Node* n = root->first_node(); n != nullptr; n = n->next_sibling()) {
        // Text between the elements also appears as nodes and is passed over without a note.
        if (n->type() != rapidxml::node_element) continue;
        if (std::strcmp(n->name(), "SubTexture") != 0) {
            d.skipped.push_back("unexpected element <" + shortText(n->name()) + ">");
            continue;
        }
        std::string problem;
        if (auto e = readEntry(*n, &problem)) {
            d.entries.push_back(std::move(*e));
        } else {
            d.skipped.push_back(std::move(problem));
        }
    }
    return d;
}

}  // namespace engine

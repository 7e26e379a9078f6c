/*
 * Parses interface markup in one pass from left to right and produces runs of equally styled
 * characters. Parser::Run offers each '<' to ApplyTag and each '&' to Entity; whatever they refuse
 * falls through and is kept as literal text. Tags change the current style, and Append attaches
 * that style to the decoded characters. ParseRichText builds a new Parser for each call, so open
 * tags and link ids do not carry over between texts. EscapeRichText is the counterpart that keeps
 * plain data from being read as markup.
 */
#include "engine/ui/text/rich_text.h"

#include <array>
#include <charconv>
#include <optional>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// Values are packed as 0xRRGGBBAA, and names must match exactly, including case.
constexpr std::array kNamedColors{
    NamedColor{"white", 0xFFFFFFFF},  NamedColor{"black", 0x000000FF},  NamedColor{"red", 0xFF3B30FF},
    NamedColor{"green", 0x34C759FF},  NamedColor{"blue", 0x3A8DFFFF},   NamedColor{"yellow", 0xFFD60AFF},
    NamedColor{"orange", 0xFF9500FF}, NamedColor{"purple", 0xAF52DEFF}, NamedColor{"gold", 0xFFC233FF},
    NamedColor{"grey", 0x8E8E93FF},   NamedColor{"gray", 0x8E8E93FF},   NamedColor{"cyan", 0x32D2F5FF},
};

std::optional<uint32_t> ParseHex(std::string_view digits) {
    uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // Parsing stops at the first character that is not a hex digit, so the end is checked as well:
    // "12G" would otherwise pass as 0x12.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<Color> ParseColor(std::string_view value) {
    if (value.size() == 7 && value[0] == '#') {
        // Six digits carry no alpha, so they are shifted up and made opaque: #3A8DFF becomes
        // 0x3A8DFFFF.
        if (auto rgb = ParseHex(value.substr(1)))
            return Color::FromHex((*rgb << 8) | 0xFF);
    } else if (value.size() == 9 && value[0] == '#') {
        if (auto rgba = ParseHex(value.substr(1)))
            return Color::FromHex(*rgba);
    }
    for (const NamedColor& named : kNamedColors) {
        if (named.name == value)
            return Color::FromHex(named.rgba);
    }
    return std::nullopt;
}

// A percentage is relative to the size in force where the tag stands, so nesting multiplies: from
// 48, <size=50%> gives 24 and a second one inside it gives 12.
std::optional<float> ParseSize(std::string_view value, float current) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent)
        value.remove_suffix(1);
    float number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || number <= 0)
        return std::nullopt;
    return percent ? current * number / 100.0f : number;
}

std::string_view Unquote(std::string_view value) {
    // Both ends must carry the same quote mark. The length check keeps a lone quote from counting
    // as its own partner.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Applies markup to a style with one stack of earlier styles per tag, so that tags of different kinds may overlap.
class Parser {
public:
    explicit Parser(const RichStyle& base) : _style(base) {}

    RichText Run(std::string_view text, bool parseTags) {
        size_t i = 0;
        while (i < text.size()) {
            if (parseTags && text[i] == '<') {
                const size_t close = text.find('>', i + 1);
                if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            if (parseTags && text[i] == '&') {
                if (const size_t length = Entity(text.substr(i))) {
                    i += length;
                    continue;
                }
            }
            // The search starts one past `i`, so a refused '<' or '&' is consumed as text and the
            // loop moves on. Cutting at these ASCII characters cannot split a valid multi-byte
            // sequence.
            const size_t next = NextSpecial(text, i + 1, parseTags);
            Append(DecodeUtf8(text.substr(i, next - i)));
            i = next;
        }
        // The result is moved out, so a Parser is good for one Run.
        return std::move(_result);
    }

private:
    // The values index both `_stacks` and the names in Close, so the two orders must agree.
    enum Kind { kSize, kColor, kBold, kStrike, kLink, kKindCount };

    static size_t NextSpecial(std::string_view text, size_t from, bool parseTags) {
        if (!parseTags)
            return text.size();
        const size_t next = text.find_first_of("<&", from);
        return next == std::string_view::npos ? text.size() : next;
    }

    // Returns the number of bytes consumed, or 0 when no entity starts here. The character goes
    // straight to the output and is not scanned again, so "&lt;b>" shows as "<b>" and opens no
    // tag.
    size_t Entity(std::string_view text) {
        static constexpr std::array<std::pair<std::string_view, char32_t>, 3> kEntities{
            {{"&lt;", U'<'}, {"&gt;", U'>'}, {"&amp;", U'&'}}};
        for (const auto& [name, character] : kEntities) {
            if (text.starts_with(name)) {
                Append(std::u32string(1, character));
                return name.size();
            }
        }
        return 0;
    }

    // Every refusal returns before the style, the stacks or the link ids are touched, so a tag
    // left in the text has no side effects.
    bool ApplyTag(std::string_view tag) {
        if (tag.starts_with('/'))
            return Close(tag.substr(1));
        const size_t equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : tag.substr(equals + 1);
        RichStyle next = _style;
        Kind kind;
        if (name == "b" && equals == std::string_view::npos) {
            kind = kBold;
            next.bold = true;
        } else if (name == "s" && equals == std::string_view::npos) {
            kind = kStrike;
            next.strike = true;
        } else if (name == "size") {
            kind = kSize;
            const std::optional<float> size = ParseSize(value, _style.size);
            if (!size)
                return false;
            next.size = *size;
        } else if (name == "color") {
            kind = kColor;
            const std::optional<Color> color = ParseColor(Unquote(value));
            if (!color)
                return false;
            next.color = *color;
        } else if (name == "link") {
            kind = kLink;
            const std::string_view id = Unquote(value);
            if (id.empty())
                return false;
            // Each link tag takes a new index even if its id was used before, so two neighbouring
            // links with equal ids remain separate.
            next.link = int(_result.linkIds.size());
            _result.linkIds.emplace_back(id);
        } else {
            return false;
        }
        _stacks[kind].push_back(_style);
        _style = next;
        return true;
    }

    // In "<b><size=20>x</b>y</size>", closing the bold tag restores the weight while "y" keeps
    // size 20.
    bool Close(std::string_view name) {
        static constexpr std::array<std::string_view, kKindCount> kNames{"size", "color", "b", "s", "link"};
        for (int kind = 0; kind < kKindCount; ++kind) {
            if (kNames[kind] != name || _stacks[kind].empty())
                continue;
            const RichStyle previous = _stacks[kind].back();
            _stacks[kind].pop_back();
            // Only this tag's attribute returns to what it was; attributes of other open tags stay.
            switch (kind) {
                case kSize:
                    _style.size = previous.size;
                    break;
                case kColor:
                    _style.color = previous.color;
                    break;
                case kBold:
                    _style.bold = previous.bold;
                    break;
                case kStrike:
                    _style.strike = previous.strike;
                    break;
                default:
                    _style.link = previous.link;
                    break;
            }
            return true;
        }
        return false;
    }

    void Append(std::u32string text) {
        if (text.empty())
            return;
        // Text cut at an entity or a refused tag is joined again here, so "a&amp;b" ends up as one
        // span.
        if (!_result.spans.empty() && _result.spans.back().style == _style) {
            _result.spans.back().text += text;
        } else {
            _result.spans.push_back({std::move(text), _style});
        }
    }

    RichStyle _style;
    RichText _result;
    std::array<std::vector<RichStyle>, kKindCount> _stacks;
};

}  // namespace

RichText ParseRichText(std::string_view utf8, const RichStyle& base, bool parseTags) {
    return Parser(base).Run(utf8, parseTags);
}

std::string EscapeRichText(std::string_view plain) {
    std::string escaped;
    escaped.reserve(plain.size());
    // A '>' can stay as it is, since it only matters after an unescaped '<'. The '&' must be
    // replaced, or data containing "&lt;" would show as "<".
    for (const char c : plain) {
        if (c == '<') {
            escaped += "&lt;";
        } else if (c == '&') {
            escaped += "&amp;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = uint8_t(utf8[i]);
        // The top bits of the lead byte give the sequence length; 0 marks a byte that cannot start
        // a character.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + length > utf8.size()) {
            out += kReplacement;
            // Only one byte is skipped after an error, so a valid character right behind a broken
            // sequence survives.
            ++i;
            continue;
        }
        // The mask drops the length bits, leaving 0x1F, 0x0F or 0x07 for two, three or four bytes.
        // For C3 A9 this gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = uint8_t(utf8[i + k]);
            valid = valid && (next >> 6) == 0x2;
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. It refuses overlong forms
        // such as C0 80, which would decode to 0.
        static constexpr std::array<char32_t, 5> kShortest{0, 0, 0x80, 0x800, 0x10000};
        if (!valid || code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += kReplacement;
            ++i;
            continue;
        }
        out += code;
        i += length;
    }
    return out;
}

}  // namespace engine

// Markup for interface text: sizes, colours, bold, strike-through and clickable links, with an escape for data.
#pragma once

#include "engine/core/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a stretch of text looks. `size` is the em size in canvas units; `link` indexes RichText::linkIds, or -1.
struct RichStyle {
    float size = 48;
    Color color = Color::White();
    bool bold = false;
    bool strike = false;
    int link = -1;
    bool operator==(const RichStyle&) const = default;
};

/// A run of characters that share one style.
struct RichSpan {
    std::u32string text;
    RichStyle style;
};

/// Text split into styled runs, with the ids of its links.
struct RichText {
    std::vector<RichSpan> spans;
    std::vector<std::string> linkIds;
};

/// Splits UTF-8 markup into styled runs. Tags: <size=N> (canvas units) or <size=N%> (of the enclosing size),
/// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=NAME>, <b>, <s> (strike-through), <link="id"> (also unquoted), each
/// closed by its </tag>; tags nest. A tag that is not understood, or a closing tag with nothing open, stays in the
/// text as written. &lt; &gt; and &amp; stand for < > and &. With `parseTags` false the text is taken literally.
RichText ParseRichText(std::string_view utf8, const RichStyle& base, bool parseTags = true);

/// Makes plain text (a player's name, a value from data) safe to place inside markup: it shows as written.
std::string EscapeRichText(std::string_view plain);

/// Decodes UTF-8; bytes that do not form a character become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace engine

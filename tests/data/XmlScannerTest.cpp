// The XML of table files split into tags and attributes: what each tag reads as, and the
// messages for text that is no XML the scanner reads.
#include "data/XmlScanner.h"

#include "support/MessageOf.h"

#include <gtest/gtest.h>
#include <string>

namespace quillby {
namespace {

// The tags of `text` as "name a=value/", values decoded, separated by " | "; or the message.
std::string tagsOf(std::string_view text) {
    std::string tags;
    const std::string message = test::messageOf([&] {
        // The file name given here, quotes included, is what every message begins with, as in
        // "'x.xml' is damaged: ".
        XmlScanner scanner(text, "'x.xml'");
        // next() yields one tag at a time and an empty result at the end of the text, so the loop
        // reads every tag. Comments, declarations and text between tags are never returned.
        while (const auto tag = scanner.next()) {
            tags += tags.empty() ? "" : " | ";
            // A closing tag gets a leading "/", so "</A >" reads as "/A".
            tags += (tag->closing ? "/" : "") + std::string(tag->name);
            for (const XmlAttribute& a : tag->attributes) {
                tags += " " + std::string(a.name) + "=" + scanner.value(a.rawValue, tag->position);
            }
            // A self-closing tag gets a trailing "/", so "<A/>" reads as "A/" and "<A></A>" reads
            // as "A | /A".
            tags += tag->selfClosing ? "/" : "";
        }
    });
    // The tags read before a failure are dropped, so a case expects either the tags or the whole
    // message, never a mix of the two.
    return message == test::kNoError ? tags : message;
}

// Without an encoding declaration, valid UTF-8 is turned into Windows-1252 and other bytes are
// kept as they are. A declared windows-1252 keeps the bytes, so "\xC3\xBC" stays two bytes. A
// character the code page lacks becomes "?".
TEST(XmlScanner, ReadsTagsAttributesAndEntities) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"<?xml version=\"1.0\"?><A b=\"1\" c='2'/>", "A b=1 c=2/"},
        {"<A\n b = \"x\"\t>text</A >", "A b=x | /A"},
        {"<A v=\"it's\" w='say \"hi\"'/>", "A v=it's w=say \"hi\"/"},
        {"<!-- <B/> --><!DOCTYPE A><A><![CDATA[x]]></A>", "A | /A"},
        {"\xEF\xBB\xBF<A/>", "A/"},
        {"<A v=\"&lt;&gt;&amp;&quot;&apos;\"/>", "A v=<>&\"'/"},
        {"<A v=\"&#65;&#x42;&#X43;&#233;&#x20AC;\"/>", "A v=ABC\xE9\x80/"},
        {"<A v=\"&#x4E2D;\"/>", "A v=?/"}, // no letter of the code page
        {"<A v=\"M\xC3\xBCnchen\"/>", "A v=M\xFCnchen/"},
        {"<A v=\"M\xFCnchen\"/>", "A v=M\xFCnchen/"}, // not UTF-8: Windows-1252
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><A v=\"\xC3\xBC\"/>", "A v=\xC3\xBC/"},
        {"<?xml version=\"1.0\" encoding='utf-8'?><A v=\"\xC3\xBC\"/>", "A v=\xFC/"},
    };
    for (const auto& [text, tags] : cases) {
        EXPECT_EQ(tagsOf(text), tags) << text;
    }
}

// Each message names the first damage met and the line it lies on, counted from 1 by the line
// breaks before it.
TEST(XmlScanner, NamesTheDamageAndItsLine) {
    const std::string damaged = "'x.xml' is damaged: ";
    const std::pair<std::string, std::string> cases[] = {
        {"<A", "it ends inside the tag <A> (line 1)"},
        {"< A/>", "a tag has no name (line 1)"},
        {"<A>\n<B c=\"1\" d/>", "the tag <B> has a broken attribute (line 2)"},
        {"<A =\"1\"/>", "the tag <A> has a broken attribute (line 1)"},
        {"<A b=1/>", "the attribute 'b' has no quoted value (line 1)"},
        {"<A b=\"1/>\n", "it ends inside the value of 'b' (line 1)"},
        {"<A/>\n<!-- x", "it ends inside a markup declaration (line 2)"},
        {"<?xml", "it ends inside a markup declaration (line 1)"},
        {"\n\n<A v=\"&bad;\"/>", "an attribute value holds the unknown entity '&bad;' (line 3)"},
        {"<A v=\"a & b\"/>", "an attribute value holds a '&' that starts no entity (line 1)"},
        {"<A v=\"&#;\"/>", "an attribute value holds the unknown entity '&#;' (line 1)"},
        {"<A v=\"&#x;\"/>", "an attribute value holds the unknown character '&#x;' (line 1)"},
        {"<A v=\"&#xZZ;\"/>", "an attribute value holds the unknown character '&#xZZ;' (line 1)"},
        {"<A v=\"&#12a;\"/>", "an attribute value holds the unknown character '&#12a;' (line 1)"},
        {"<A v=\"&#x110000;\"/>",
         "an attribute value holds the unknown character '&#x110000;' (line 1)"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(tagsOf(text), damaged + message) << text;
    }
}

} // namespace
} // namespace quillby

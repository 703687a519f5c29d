// Reading and writing plain-record XML documents: the layout other installations write, what the
// reader tolerates, and what it refuses from untrusted files.
#include <gtest/gtest.h>

#include <string>

#include "platform/serialization/XmlDocumentReader.h"
#include "platform/serialization/XmlDocumentWriter.h"

namespace {

using Engine::Xml::ReadXmlDocument;
using Engine::Xml::WriteXmlDocument;
using Engine::Xml::XmlElement;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kHead = kBom + "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
const std::string kRootOpen =
    "<R xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";

TEST(XmlDocumentWriterTest, WritesTheLayoutOfTheSharedFiles) {
    XmlElement root("R");
    XmlElement& list = root.Add("list");
    list.Add("string", "l'été & <co> \"x\"");
    list.AddNil("string");
    list.Add("string", "");
    root.Add("empty");
    root.Add("text", "a\r\nb\rc\td");
    const std::string expected = kHead + kRootOpen +
                                 "\n  <list>\n"
                                 "    <string>l'été &amp; &lt;co&gt; \"x\"</string>\n"
                                 "    <string xsi:nil=\"true\" />\n"
                                 "    <string />\n"
                                 "  </list>\n"
                                 "  <empty />\n"
                                 "  <text>a\nb\nc\td</text>\n"
                                 "</R>";
    EXPECT_EQ(WriteXmlDocument(root), expected);
}

TEST(XmlDocumentReaderTest, ReadsNamesTextsAndNilMarks) {
    const std::string text = kHead + kRootOpen +
                             "\r\n  <a> espace </a>\r\n  <b>x &amp;amp; &#233;<![CDATA[<y>]]><!-- note --></b>\r\n"
                             "  <c>   </c>\r\n  <d>ligne 1&#13;\nligne 2</d>\r\n"
                             "  <e q:nil=\"true\" xmlns:q=\"http://www.w3.org/2001/XMLSchema-instance\" />\r\n"
                             "  <f other:nil=\"true\" xmlns:other=\"urn:other\" />\r\n</R>";
    const auto read = ReadXmlDocument(text);
    ASSERT_TRUE(read.root) << read.error;
    const XmlElement& root = *read.root;
    EXPECT_EQ(root.name, "R");
    ASSERT_EQ(root.children.size(), 6u);
    EXPECT_EQ(root.First("a")->text, " espace ");
    EXPECT_EQ(root.First("b")->text, "x &amp; \xC3\xA9<y>");
    EXPECT_EQ(root.First("c")->text, "");
    EXPECT_EQ(root.First("d")->text, "ligne 1\nligne 2");
    EXPECT_TRUE(root.First("e")->nil);
    EXPECT_FALSE(root.First("f")->nil);
}

TEST(XmlDocumentReaderTest, ElementsInANamespaceMatchNoField) {
    const auto read = ReadXmlDocument(
        "<R xmlns:p=\"urn:p\"><p:a>1</p:a><a>2</a><b xmlns=\"urn:d\"><c>3</c></b><a>4</a></R>");
    ASSERT_TRUE(read.root) << read.error;
    EXPECT_EQ(read.root->First("a")->text, "2");
    EXPECT_EQ(read.root->Last("a")->text, "4");
    EXPECT_EQ(read.root->First("b"), nullptr);
    EXPECT_TRUE(ReadXmlDocument("<R xmlns=\"urn:d\" />").root->foreign);
    EXPECT_FALSE(ReadXmlDocument("<R xmlns=\"\" />").root->foreign);
}

TEST(XmlDocumentReaderTest, RefusesWhatAnUntrustedFileMustNotDo) {
    const std::string deep = [] {
        std::string open, close;
        for (int i = 0; i < 65; ++i) open += "<a>", close += "</a>";
        return open + close;
    }();
    Engine::Xml::XmlReadLimits small;
    small.maxBytes = 64;
    small.maxElements = 3;
    const struct {
        std::string text;
        Engine::Xml::XmlReadLimits limits;
        const char* why;
    } cases[] = {
        {"<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><R>&e;</R>", {}, "document type"},
        {"<!DOCTYPE R [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]><R>&b;</R>", {}, "document type"},
        {deep, {}, "deeper than 64"},
        {"<R>" + std::string(100, ' ') + "</R>", small, "larger than the limit"},
        {"<R><a/><a/><a/></R>", small, "more than 3 elements"},
        {"<R><a></R>", {}, "well-formed"},
        {"", {}, "well-formed"},
        {"just text", {}, "well-formed"},
        {"<?xml version=\"1.0\"?><!-- only a comment -->", {}, "well-formed"},
    };
    for (const auto& c : cases) {
        const auto read = ReadXmlDocument(c.text, c.limits);
        EXPECT_FALSE(read.root) << c.why;
        EXPECT_NE(read.error.find(c.why), std::string::npos) << read.error;
    }
    // Exactly at the depth limit still reads.
    std::string open, close;
    for (int i = 0; i < 64; ++i) open += "<a>", close += "</a>";
    EXPECT_TRUE(ReadXmlDocument(open + close).root);
}

TEST(XmlDocumentReaderTest, ReadsBackWhatTheWriterWrites) {
    XmlElement root("R");
    root.Add("a", " ÀÉÈ œ « » & < > ' \" ");
    root.AddNil("n");
    XmlElement& nested = root.Add("list");
    nested.Add("string", "");
    nested.Add("string", "x\ny");
    const auto read = ReadXmlDocument(WriteXmlDocument(root));
    ASSERT_TRUE(read.root) << read.error;
    EXPECT_EQ(read.root->First("a")->text, root.children[0].text);
    EXPECT_TRUE(read.root->First("n")->nil);
    ASSERT_EQ(read.root->First("list")->children.size(), 2u);
    EXPECT_EQ(read.root->First("list")->children[1].text, "x\ny");
}

}  // namespace

// Product description files: the shared files read to their dumps (defaults filled in as the
// records are made), our writing reads back to the same dump, and bad values are refused.
#include <gtest/gtest.h>

#include <string>

#include "project/XProductFile.h"
#include "support/TestSupport.h"

namespace {

using Configuration::XProduct;

std::string Fixture(const std::string& name, const char* extension) {
    return TestSupport::ReadTextFile(TestSupport::SharedTestData("xml/" + name + extension));
}

// Reports a failed read and carries on with a default product, so the loop still reaches the
// remaining files.
XProduct ReadOrFail(const std::string& text) {
    auto read = XProduct::LoadFromText(text);
    EXPECT_TRUE(read.product) << read.error;
    return read.product ? *read.product : XProduct{};
}

// The dump is compared for all three files, but the bytes for only two. With
// product_dynamic_nullbags, content must survive our writing while the text is not held to be
// identical.
TEST(XProductFileTest, SharedFilesReadToTheirDumpsAndOurWritingReadsBackTheSame) {
    for (const char* name : {"product_static_nested", "product_dynamic", "product_dynamic_nullbags"}) {
        SCOPED_TRACE(name);
        const std::string file = Fixture(name, ".xml");
        const std::string dump = Fixture(name, ".dump.txt");
        const XProduct product = ReadOrFail(file);
        EXPECT_EQ(product.Dump(), dump);
        const std::string written = product.ToText();
        EXPECT_EQ(ReadOrFail(written).Dump(), dump);
        // The files written by the other implementation with every value present are ours too.
        if (std::string(name) != "product_dynamic_nullbags") {
            EXPECT_EQ(written, file);
        }
    }
}

// An element that is present makes its record, and the record brings its own defaults: an empty
// <ZoneOffsetData /> gets zoneID -1, and an orientation with just w=1 dumps 0 0 0 1.
TEST(XProductFileTest, ReadingFillsTheDefaultsOfTheRecordsItMakes) {
    const XProduct product = ReadOrFail(
        "<XProduct><type>Dynamic</type><staticDescription><components><StaticProductComponent>"
        "<orientation><w>1</w></orientation><zonePositions><ZoneOffsetData /></zonePositions>"
        "</StaticProductComponent></components></staticDescription><dynamicDescription><floats>"
        "<valuesList><float>0.1</float><float>INF</float></valuesList></floats></dynamicDescription></XProduct>");
    EXPECT_EQ(product.type, Configuration::DescriptionType::Dynamic);
    const std::string dump = product.Dump();
    // The lines end in \n so that a longer value can't match by its beginning. Compare the two
    // bags: the absent <ints> has an empty idList, but <floats>, which is present without one, has
    // a null idList. INF in the file is dumped as Infinity.
    for (const char* line : {"staticDescription.components[0].scale=0 0 0\n",
                             "staticDescription.components[0].orientation=0 0 0 1\n",
                             "staticDescription.components[0].zonePositions[0].zoneID=-1\n",
                             "staticDescription.components[0].childComponents.count=0\n",
                             "dynamicDescription.ints.idList.count=0\n",
                             "dynamicDescription.floats.idList=null\n",
                             "dynamicDescription.floats.valuesList[1]=Infinity\n",
                             "dynamicDescription.editorTools=null\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line << dump;
}

// As with projects, no product and an empty error means another record; an error text means a
// product file with a bad value.
TEST(XProductFileTest, RefusesBadValuesAndGivesNoneForAnotherRecord) {
    // The spelling of special values is strict: "inf" is refused here, while the test above reads
    // "INF". Fractions are not rounded either: 1.5 in an int list is an error.
    const struct {
        const char* xml;
        const char* error;
    } cases[] = {
        {"<XProduct><type>Statique</type></XProduct>", "neither Static nor Dynamic"},
        {"<XProduct><dynamicDescription><ints><valuesList><int>1.5</int></valuesList></ints></dynamicDescription></XProduct>",
         "does not read"},
        {"<XProduct><staticDescription><components><StaticProductComponent><zonePositions><ZoneOffsetData>"
         "<zoneID>x</zoneID></ZoneOffsetData></zonePositions></StaticProductComponent></components></staticDescription></XProduct>",
         "not an integer"},
        {"<XProduct><staticDescription><components><StaticProductComponent><position><x>inf</x></position>"
         "</StaticProductComponent></components></staticDescription></XProduct>",
         "not a number"},
        {"<SerializableXProject />", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto read = XProduct::LoadFromText(c.xml);
        EXPECT_FALSE(read.product);
        // An empty expected text asks for no message at all; otherwise the message must contain
        // the given part.
        if (*c.error == '\0') EXPECT_EQ(read.error, "");
        else EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

}  // namespace

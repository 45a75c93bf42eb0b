/*
 * Parses small documents held in strings and checks which child elements and attributes come back,
 * then that mismatched tags and empty input yield no element.
 */
#include "kit/Xml.h"

#include <gtest/gtest.h>

TEST(Xml, FirstElementChildrenByNameAndAttributes) {
    auto root = kit::Xml::parseFirstElement(
        "<?xml version='1.0'?><!-- volumes --><sounds><volume name='click' value='50'/>"
        "<other name='x' value='1'/><volume name='hit'/><group><volume name='deep' value='1'/></group>"
        "</sounds>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "sounds");
    auto v = root->children("volume");
    ASSERT_EQ(v.size(), 2u);  // direct children only
    EXPECT_EQ(v[0].attribute("name"), "click");
    EXPECT_EQ(v[0].attribute("value"), "50");
    EXPECT_EQ(v[1].attribute("value"), std::nullopt);
    // Four direct children whatever their name: click, other, hit and group; the volume inside
    // group is not counted.
    EXPECT_EQ(root->elements().size(), 4u);
    EXPECT_FALSE(kit::Xml::parseFirstElement("<a><b></a>"));
    EXPECT_FALSE(kit::Xml::parseFirstElement(""));
}

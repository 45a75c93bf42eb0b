/*
 * Parses text with pugixml and hands out elements as small handles: a bare node pointer plus a
 * shared reference to the document it points into.
 */
#include "kit/Xml.h"

#include <pugixml.hpp>

namespace kit {

std::optional<Xml> Xml::parseFirstElement(std::string_view text) {
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_buffer(text.data(), text.size())) return std::nullopt;
    pugi::xml_node first = doc->document_element();
    if (!first) return std::nullopt;
    // The copied handle stays usable after doc leaves scope, because it holds a share of the tree.
    return Xml(doc, first.internal_object());
}

std::string Xml::name() const { return pugi::xml_node(node_).name(); }

std::vector<Xml> Xml::children(std::string_view name) const {
    std::vector<Xml> out;
    // Text and comment nodes are children too in pugixml, so the type is checked.
    for (pugi::xml_node c : pugi::xml_node(node_).children())
        if (c.type() == pugi::node_element && name == c.name()) out.push_back(Xml(doc_, c.internal_object()));
    return out;
}

std::vector<Xml> Xml::elements() const {
    std::vector<Xml> out;
    for (pugi::xml_node c : pugi::xml_node(node_).children())
        if (c.type() == pugi::node_element) out.push_back(Xml(doc_, c.internal_object()));
    return out;
}

// An attribute that is present but empty gives an empty string; nullopt means absent.
std::optional<std::string> Xml::attribute(std::string_view name) const {
    for (pugi::xml_attribute a : pugi::xml_node(node_).attributes())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

} // namespace kit

#pragma once
// A read-only view of an XML document: elements by name and their attributes. Enough
// for the game's small tables ("data/volume.xml").
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}

namespace kit {

class Xml {
public:
    // The document's first element, whatever its name; nullopt when the text is not
    // well-formed XML or holds no element.
    static std::optional<Xml> parseFirstElement(std::string_view text);

    std::string name() const;
    // The direct child elements with that name, in document order.
    std::vector<Xml> children(std::string_view name) const;
    // All direct child elements.
    std::vector<Xml> elements() const;
    std::optional<std::string> attribute(std::string_view name) const;

private:
    Xml(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node_struct* node)
        : doc_(std::move(doc)), node_(node) {}
    std::shared_ptr<pugi::xml_document> doc_;  // keeps the tree alive
    pugi::xml_node_struct* node_;
};

} // namespace kit

/// \file Property-list reading on libplist.
#include "PropertyList.h"

#include "Text.h"

#include <plist/plist.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

namespace foundation {

namespace {

// Where a node stands in its document, as a chain up to the root; its text is made only for a message.
struct Location {
    const Location* parent = nullptr;
    const std::string* key = nullptr; // the node's key in the dictionary that holds it, or
    size_t index = 0;                 // its index in the array that holds it
    int nesting = 0;                  // arrays and dictionaries around the node

    std::string text() const
    {
        std::vector<const Location*> chain;
        for (const Location* at = this; at->parent; at = at->parent)
            chain.push_back(at);
        if (chain.empty())
            return "the root";
        std::string text = "entry ";
        for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
            if ((*at)->key)
                text += (at == chain.rbegin() ? "" : ".") + *(*at)->key;
            else
                text += "[" + std::to_string((*at)->index) + "]";
        }
        return text;
    }
};

// A document the conversion refuses, with the message that says where and why.
struct Refusal {
    std::string message;
};

[[noreturn]] void refuse(const Location& where, const std::string& problem) { throw Refusal{where.text() + ": " + problem}; }

// libplist 2.2 aborts when asked for a key that holds U+0000, and has no getter of a key with its
// length; its XML writer writes a key whole, though: the key is read once its XML shows no NUL.
std::optional<std::string> keyText(plist_t key)
{
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(key, &xml, &length);
    bool holdsNul = xml && std::memchr(xml, 0, length);
    plist_to_xml_free(xml);
    if (holdsNul)
        return std::nullopt;
    char* text = nullptr;
    plist_get_key_val(key, &text);
    std::string result = text ? text : "";
    free(text);
    return result;
}

PropertyList convert(plist_t node, const Location& where)
{
    PropertyList value;
    plist_type type = plist_get_node_type(node);
    if ((type == PLIST_ARRAY || type == PLIST_DICT) && where.nesting == maxPropertyListNesting)
        refuse(where, foundation::format("arrays and dictionaries nest deeper than %d levels", maxPropertyListNesting));
    switch (type) {
    case PLIST_STRING: {
        value.type = PropertyList::Type::String;
        uint64_t length = 0;
        if (const char* text = plist_get_string_ptr(node, &length))
            value.string.assign(text, length);
        if (value.string.find('\0') != std::string::npos)
            refuse(where, "a string holds the character U+0000");
        break;
    }
    case PLIST_UINT: {
        value.type = PropertyList::Type::Integer;
        uint64_t number = 0;
        plist_get_uint_val(node, &number);
        // libplist keeps negative integers as their two's complement.
        value.integer = static_cast<int64_t>(number);
        break;
    }
    case PLIST_REAL:
        value.type = PropertyList::Type::Real;
        plist_get_real_val(node, &value.real);
        break;
    case PLIST_BOOLEAN: {
        value.type = PropertyList::Type::Boolean;
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        value.boolean = flag != 0;
        break;
    }
    case PLIST_ARRAY: {
        value.type = PropertyList::Type::Array;
        uint32_t count = plist_array_get_size(node);
        value.array.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            value.array.push_back(convert(plist_array_get_item(node, i), Location{&where, nullptr, i, where.nesting + 1}));
        break;
    }
    case PLIST_DICT: {
        value.type = PropertyList::Type::Dictionary;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        std::unique_ptr<void, decltype(&free)> iterOwner(iter, &free);
        for (;;) {
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, nullptr, &item);
            if (!item)
                break;
            auto key = keyText(plist_dict_item_get_key(item));
            if (!key)
                refuse(where, "a key holds the character U+0000");
            value.dictionary.emplace(*key, convert(item, Location{&where, &*key, 0, where.nesting + 1}));
        }
        break;
    }
    default:
        value.type = PropertyList::Type::Other;
        break;
    }
    return value;
}

} // namespace

const PropertyList* PropertyList::find(const std::string& key) const
{
    if (type != Type::Dictionary)
        return nullptr;
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : &it->second;
}

const char* PropertyList::typeName(Type type)
{
    switch (type) {
    case Type::String: return "a string";
    case Type::Integer: return "an integer";
    case Type::Real: return "a real";
    case Type::Boolean: return "a boolean";
    case Type::Array: return "an array";
    case Type::Dictionary: return "a dictionary";
    case Type::Other: break;
    }
    return "another kind of value";
}

PropertyListResult parsePropertyList(const std::string& bytes)
{
    if (bytes.empty())
        return {std::nullopt, "the file is empty"};
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return {std::nullopt, "the file is too large"};
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root)
        return {std::nullopt, "not a property list (neither XML nor binary)"};
    std::unique_ptr<void, decltype(&plist_free)> owner(root, &plist_free);
    try {
        return {convert(root, Location{}), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.message};
    }
}

PropertyListResult readPropertyList(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {std::nullopt, "cannot open the file"};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad())
        return {std::nullopt, "cannot read the file"};
    return parsePropertyList(bytes.str());
}

} // namespace foundation

/// \file Property-list reading on libplist.
#include "PropertyList.h"

#include <plist/plist.h>

#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

namespace foundation {

namespace {

PropertyList convert(plist_t node)
{
    PropertyList value;
    switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
        value.type = PropertyList::Type::String;
        char* text = nullptr;
        plist_get_string_val(node, &text);
        if (text)
            value.string = text;
        free(text);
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
            value.array.push_back(convert(plist_array_get_item(node, i)));
        break;
    }
    case PLIST_DICT: {
        value.type = PropertyList::Type::Dictionary;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            if (!item) {
                free(key);
                break;
            }
            value.dictionary.emplace(key ? key : "", convert(item));
            free(key);
        }
        free(iter);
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
    return {convert(root), {}};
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

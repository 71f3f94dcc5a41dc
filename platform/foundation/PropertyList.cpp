/// \file Property-list reading on libplist.
#include "PropertyList.h"

#include "Text.h"

#include <plist/plist.h>

#include <cstring>
#include <fstream>
#include <algorithm>
#include <string_view>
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

// libplist 2.2 reads a binary file's shared object again at every reference to it, so a few
// hundred bytes can stand for 2^40 values. Counts the values it would make, each reference
// apart, by the object table alone; nothing when the file is not laid out as the format says
// (libplist refuses it then) or refers round in a circle (libplist refuses that too).
std::optional<uint64_t> binaryValueCount(std::string_view bytes)
{
    auto bigEndian = [&](uint64_t at, uint64_t size) -> std::optional<uint64_t> {
        if (size == 0 || size > 8 || at > bytes.size() || bytes.size() - at < size)
            return std::nullopt;
        uint64_t value = 0;
        for (uint64_t i = 0; i < size; ++i)
            value = value << 8 | uint8_t(bytes[at + i]);
        return value;
    };
    if (bytes.size() < 8 + 32)
        return std::nullopt;
    const uint64_t trailer = bytes.size() - 32;
    const uint64_t offsetSize = uint8_t(bytes[trailer + 6]), refSize = uint8_t(bytes[trailer + 7]);
    auto objects = bigEndian(trailer + 8, 8), top = bigEndian(trailer + 16, 8), table = bigEndian(trailer + 24, 8);
    if (!objects || !top || !table || *objects > bytes.size() || *top >= *objects || *table > bytes.size())
        return std::nullopt;
    // The objects that object `id` refers to; false when its bytes are not where they should be.
    auto references = [&](uint64_t id, std::vector<uint64_t>& out) {
        auto offset = bigEndian(*table + id * offsetSize, offsetSize);
        if (!offset || *offset >= bytes.size())
            return false;
        const uint8_t marker = uint8_t(bytes[*offset]);
        const int type = marker >> 4; // 0xA array, 0xC set, 0xD dictionary; the rest hold no references
        if (type != 0xa && type != 0xc && type != 0xd)
            return true;
        uint64_t count = marker & 0xf, at = *offset + 1;
        if (count == 0xf) {
            if (at >= bytes.size() || (uint8_t(bytes[at]) >> 4) != 1)
                return false;
            const uint64_t size = uint64_t(1) << (uint8_t(bytes[at]) & 0xf);
            auto stated = bigEndian(at + 1, size);
            if (!stated)
                return false;
            count = *stated;
            at += 1 + size;
        }
        if (count > bytes.size())
            return false;
        for (uint64_t i = 0; i < (type == 0xd ? 2 * count : count); ++i) {
            auto reference = bigEndian(at + i * refSize, refSize);
            if (!reference || *reference >= *objects)
                return false;
            out.push_back(*reference);
        }
        return true;
    };
    // Depth first without recursion; a count stops growing past the limit.
    constexpr uint64_t enough = maxPropertyListValues + 1;
    enum class State : uint8_t { Unseen, Open, Counted };
    std::vector<State> state(*objects, State::Unseen);
    std::vector<uint64_t> count(*objects, 0);
    struct Frame {
        uint64_t id;
        std::vector<uint64_t> references;
        size_t next = 0;
        uint64_t sum = 1;
    };
    std::vector<Frame> stack;
    auto open = [&](uint64_t id) {
        stack.push_back({id, {}});
        state[id] = State::Open;
        return references(id, stack.back().references);
    };
    if (!open(*top))
        return std::nullopt;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.references.size()) {
            count[frame.id] = frame.sum;
            state[frame.id] = State::Counted;
            stack.pop_back();
            if (!stack.empty())
                stack.back().sum = std::min(enough, stack.back().sum + count[frame.id]);
            continue;
        }
        const uint64_t id = frame.references[frame.next++];
        if (state[id] == State::Open)
            return std::nullopt;
        if (state[id] == State::Counted)
            frame.sum = std::min(enough, frame.sum + count[id]);
        else if (!open(id))
            return std::nullopt;
    }
    return count[*top];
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
    // libplist frees its tree recursively: a file past this size could nest deep enough to
    // overflow the stack in there, before the limit on nesting is seen.
    if (bytes.size() > maxPropertyListBytes)
        return {std::nullopt, foundation::format("the file is larger than %zu bytes", maxPropertyListBytes)};
    if (plist_is_binary(bytes.data(), static_cast<uint32_t>(bytes.size()))) {
        if (auto values = binaryValueCount(bytes); values && *values > maxPropertyListValues)
            return {std::nullopt, foundation::format("the file stands for more than %zu values (a shared one counted at "
                                                     "each reference to it)",
                                                     maxPropertyListValues)};
    }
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

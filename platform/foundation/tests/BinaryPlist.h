/// \file Builds binary property lists object by object, for tests of what no XML file can hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The objects of a binary property list; each add returns the object's reference, and bytes()
/// gives the file with object 0 as its root.
class BinaryPlist {
public:
    // The marker counts UTF-16 units, not bytes, and each unit follows high byte first: u"view"
    // becomes 0x64 and eight bytes. A U+0000 in the text is written like any other unit.
    uint32_t string(const std::u16string& text)
    {
        std::string object = marker(0x60, text.size());
        for (char16_t c : text)
            object += {char(c >> 8), char(c & 0xff)};
        return add(object);
    }
    uint32_t array(const std::vector<uint32_t>& items) { return add(marker(0xa0, items.size()) + refs(items)); }
    uint32_t dictionary(const std::vector<uint32_t>& keys, const std::vector<uint32_t>& values)
    {
        // The marker counts pairs, and all key references come before all value references, so
        // both vectors must have the same length.
        return add(marker(0xd0, keys.size()) + refs(keys) + refs(values));
    }

    std::string bytes() const
    {
        std::string file = "bplist00";
        std::vector<uint32_t> offsets;
        for (const auto& object : objects_) {
            offsets.push_back(uint32_t(file.size()));
            file += object;
        }
        uint64_t table = file.size();
        for (uint32_t offset : offsets)
            file += bigEndian(offset, 4);
        // The trailer always takes 32 bytes: six zeros, the size of an offset, the size of a
        // reference, then the object count, the root's index and the table's position in eight
        // bytes each.
        file += std::string(6, '\0') + char(4) + char(refSize);
        return file + bigEndian(objects_.size(), 8) + bigEndian(0, 8) + bigEndian(table, 8);
    }

private:
    static constexpr int refSize = 4;

    static std::string bigEndian(uint64_t value, int size)
    {
        std::string bytes;
        for (int i = size - 1; i >= 0; --i)
            bytes += char((value >> (8 * i)) & 0xff);
        return bytes;
    }
    static std::string marker(int type, size_t count)
    {
        // A count up to 14 fits in the marker's low half. There 15 means that an integer object
        // with the count follows, 0x12 announcing four bytes: 20 array items give af 12 00 00 00
        // 14.
        if (count < 15)
            return std::string(1, char(type | int(count)));
        return std::string(1, char(type | 0xf)) + char(0x12) + bigEndian(count, 4);
    }
    static std::string refs(const std::vector<uint32_t>& items)
    {
        std::string bytes;
        for (uint32_t item : items)
            bytes += bigEndian(item, refSize);
        return bytes;
    }
    uint32_t add(std::string object)
    {
        objects_.push_back(std::move(object));
        // The reference is the position in order of adding, so a container can name objects added
        // after it.
        return uint32_t(objects_.size() - 1);
    }

    std::vector<std::string> objects_;
};

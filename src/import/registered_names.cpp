#include "import/registered_names.hpp"

#include <bit>
#include <cstring>
#include <string>

#include "base/cp932.hpp"
#include "horsedb/encoded_line.hpp"

namespace turvane::import {

namespace {

using base::Text;
using base::TextView;

NameKey key_of_bytes(std::string_view bytes) {
    NameKey key;
    key.size = static_cast<std::uint8_t>(std::min(bytes.size(), NameKey::kCapacity));
    std::memcpy(key.bytes.data(), bytes.data(), key.size);
    return key;
}

// The bytes of the full-width blank, the one two-byte character a name is trimmed of.
const std::string& full_width_blank() {
    static const std::string bytes = base::encode_cp932(U"\u3000");
    return bytes;
}

// The key of `chars` characters from 1-based position `pos` of an encoded line, split into
// characters as the decoder splits them.
NameKey field_key(std::string_view line, std::size_t pos, std::size_t chars,
                  TrailingBlanks blanks) {
    std::size_t at = pos - 1;
    // The characters before a name are nearly always ASCII, one byte each.
    if (at > line.size() || !horsedb::all_ascii(line.substr(0, at))) {
        horsedb::CharCursor cursor(line);
        cursor.move_to(pos);
        if (cursor.position() != pos) {
            return {};
        }
        at = cursor.offset();
    }
    const bool* pairs = horsedb::cp932_pair_table();
    const std::string& wide_blank = full_width_blank();
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t start = at;
    std::size_t end = start;
    for (std::size_t n = 0; n < chars && at < line.size(); ++n) {
        const unsigned b = bytes[at];
        const std::size_t length =
            b >= 0x80 && at + 1 < line.size() && pairs[b << 8 | bytes[at + 1]] ? 2 : 1;
        const bool blank =
            length == 1 ? b == ' ' : line[at] == wide_blank[0] && line[at + 1] == wide_blank[1];
        at += length;
        if (blanks == TrailingBlanks::kept || !blank) {
            end = at;
        }
    }
    return key_of_bytes(line.substr(start, end - start));
}

// The key of a decoded record's field: its text, trimmed as asked, encoded.
std::optional<NameKey> text_field_key(TextView text, std::size_t pos, std::size_t chars,
                                      TrailingBlanks blanks) {
    const Text field = base::mid(text, pos, chars);
    return name_key_of(blanks == TrailingBlanks::trimmed ? base::trim_right(field) : field);
}

}  // namespace

std::optional<NameKey> name_key_of(TextView name) {
    if (name.size() > 12) {
        return std::nullopt;
    }
    const std::string bytes = base::encode_cp932(name);
    if (bytes.size() > NameKey::kCapacity || base::decode_cp932(bytes) != name) {
        return std::nullopt;
    }
    return key_of_bytes(bytes);
}

std::optional<NameKey> horse_name_key(const horsedb::HorseTable& horses, std::size_t i,
                                      TrailingBlanks blanks) {
    using horsedb::header_field::horse_name;
    if (const auto bytes = horses.record_bytes(i)) {
        return field_key(*bytes, horse_name.pos, horse_name.len, blanks);
    }
    return text_field_key(horses.record(i).text, horse_name.pos, horse_name.len, blanks);
}

std::optional<NameKey> id_name_key(const horsedb::IdTable& ids, std::size_t i,
                                   TrailingBlanks blanks) {
    using horsedb::id_field::horse_name;
    if (const auto bytes = ids.id_record_bytes(i)) {
        return field_key(*bytes, horse_name.pos, horse_name.len, blanks);
    }
    return text_field_key(ids.record(i).text, horse_name.pos, horse_name.len, blanks);
}

NameIndex::NameIndex(std::size_t expected_names) {
    entries_.resize(std::bit_ceil(std::max<std::size_t>(16, 2 * expected_names)));
}

std::size_t NameIndex::home(const NameKey& key) const {
    std::uint64_t words[3];
    std::memcpy(words, key.bytes.data(), sizeof words);
    std::uint64_t h = key.size * 0x9E3779B97F4A7C15ull;
    for (const std::uint64_t w : words) {
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return static_cast<std::size_t>(h) & (entries_.size() - 1);
}

void NameIndex::add(const NameKey& key, std::size_t record) {
    if (2 * (used_ + 1) > entries_.size()) {
        grow();
    }
    for (std::size_t at = home(key);; at = (at + 1) & (entries_.size() - 1)) {
        Entry& entry = entries_[at];
        if (entry.record == 0) {
            entry = Entry{key, static_cast<std::uint32_t>(record)};
            ++used_;
            return;
        }
        if (entry.key == key) {
            return;
        }
    }
}

std::size_t NameIndex::find(const NameKey& key) const {
    for (std::size_t at = home(key);; at = (at + 1) & (entries_.size() - 1)) {
        const Entry& entry = entries_[at];
        if (entry.record == 0) {
            return 0;
        }
        if (entry.key == key) {
            return entry.record;
        }
    }
}

void NameIndex::grow() {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(2 * old.size(), Entry{});
    used_ = 0;
    for (const Entry& entry : old) {
        if (entry.record != 0) {
            add(entry.key, entry.record);
        }
    }
}

}  // namespace turvane::import

namespace turvane::import {

std::vector<std::size_t> first_horse_records(const horsedb::HorseTable& horses,
                                             const NameIndex& wanted, TrailingBlanks blanks) {
    std::vector<std::size_t> first(wanted.size() + 1, 0);
    for (std::size_t i = 1; i <= horses.horse_count(); ++i) {
        if (const auto key = horse_name_key(horses, i, blanks)) {
            const std::size_t n = wanted.find(*key);
            if (n != 0 && first[n] == 0) {
                first[n] = i;
            }
        }
    }
    return first;
}

std::vector<std::size_t> first_id_records(const horsedb::IdTable& ids, const NameIndex& wanted,
                                          TrailingBlanks blanks) {
    std::vector<std::size_t> first(wanted.size() + 1, 0);
    for (std::size_t i = 1; i <= ids.id_count(); ++i) {
        if (const auto key = id_name_key(ids, i, blanks)) {
            const std::size_t n = wanted.find(*key);
            if (n != 0 && first[n] == 0) {
                first[n] = i;
            }
        }
    }
    return first;
}

}  // namespace turvane::import

#include "import/registered_names.hpp"

#include <string>

#include "base/cp932.hpp"

namespace turvane::import {

namespace {

// The first `chars` characters of a record need at most two bytes each; two bytes more keep the
// last of them whole whatever follows.
base::Text leading_characters(std::string_view bytes, std::size_t chars) {
    return base::decode_cp932(bytes.substr(0, 2 * chars + 2));
}

}  // namespace

base::Text horse_name_field(const horsedb::HorseTable& horses, std::size_t i) {
    std::string scratch;
    const std::string_view bytes = horses.record_bytes(i, scratch);
    return base::mid(leading_characters(bytes, 20), 9, 12);
}

base::Text id_name_field(const horsedb::IdTable& ids, std::size_t i) {
    std::string scratch;
    const std::string_view bytes = ids.id_record_bytes(i, scratch);
    return base::mid(leading_characters(bytes, 12), 1, 12);
}

}  // namespace turvane::import

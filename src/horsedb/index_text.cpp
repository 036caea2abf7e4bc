#include "horsedb/index_text.hpp"

namespace turvane::horsedb {

using base::Text;
using base::TextView;

namespace {

// The cut of the rule applied to a signed text.
FieldText4 cut_of_signed_text(TextView signed_text) {
    const Text four = base::mid(signed_text, 2, 4);
    if (!four.empty() && four[0] == U'1')
        return field_text4(four);
    return field_text4(U" " + base::left(four, 3));
}

}  // namespace

FieldText4 field_text4(TextView text) {
    FieldText4 out;
    for (std::size_t i = 0; i < out.chars.size() && i < text.size(); ++i)
        out.chars[i] = text[i];
    return out;
}

FieldText4 run_index_text(float x) {
    return run_index(x).text;
}

RunIndexText run_index(float x) {
    const double value = x;
    if (value >= 0.0 && value < 2000.0) {
        // Not negative: the whole part is the value cut towards zero.
        const auto tenth = static_cast<long long>(x / 10.0f);
        RunIndexText out;
        write_last_of_decimal_text(tenth, out.text.chars);
        out.value = static_cast<float>(tenth);
        return out;
    }
    const FieldText4 text = cut_of_signed_text(base::signed_text(x));
    return {text, static_cast<float>(base::numeric_value(text.view()))};
}

}  // namespace turvane::horsedb

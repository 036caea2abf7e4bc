/*
 * Looks up a window's controls by name in a vector kept in the order they were added; with
 * duplicate names the first added wins. find gives null on a miss, at throws, and the const
 * overloads reuse the non-const ones.
 */
#include "app/controls.hpp"

#include <stdexcept>

#include "base/cp932.hpp"

namespace turvane::app {

// The returned reference lasts only until the next add, since push_back may reallocate the vector.
Control& ControlSet::add(Control control) {
    controls_.push_back(std::move(control));
    return controls_.back();
}

Control* ControlSet::find(TextView name) {
    for (Control& c : controls_) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

const Control* ControlSet::find(TextView name) const {
    return const_cast<ControlSet*>(this)->find(name);
}

Control& ControlSet::at(TextView name) {
    if (Control* c = find(name)) {
        return *c;
    }
    throw std::logic_error("no control " + base::to_utf8(name));
}

const Control& ControlSet::at(TextView name) const {
    return const_cast<ControlSet*>(this)->at(name);
}

}  // namespace turvane::app

// The controls of a window as a model: what each shows (caption, text, colour, visibility, check
// state) and which one has the focus. The front ends render these and send events back; nothing
// here decides what an event does.
#pragma once

#include <string_view>
#include <vector>

#include "base/text_number.hpp"
#include "screen/event_log.hpp"

namespace turvane::app {

using base::Text;
using base::TextView;

enum class ControlKind { TextBox, Button, CheckBox, Label, PictureBox };

// Where a control sits: its row of the window and its order from the left.
struct ControlPlace {
    int row = 1;
    int order = 0;
};

struct Control {
    Text name;  // the program's own control name ("Text1", "KEIBAPLAY", "DB管理")
    ControlKind kind = ControlKind::Button;
    Text caption;           // button caption or the label beside a box
    Text text;              // a box's text, a label's text
    int back_colour = -1;   // console palette index, or -1 for the window's default
    unsigned back_rgb = 0;  // used when back_colour is -1 and this is not 0
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    Text picture;            // a picture box's file name in the data folder; empty when none
    int max_length = 0;      // a box's limit on typed characters; 0 for none
    bool multiline = false;  // a box of several lines (the notebook's memo)
    ControlPlace place;
};

class ControlSet {
  public:
    Control& add(Control control);
    Control* find(TextView name);
    const Control* find(TextView name) const;
    // The control of that name; the names used by the program always exist.
    Control& at(TextView name);
    const Control& at(TextView name) const;
    std::vector<Control>& all() { return controls_; }
    const std::vector<Control>& all() const { return controls_; }

  private:
    std::vector<Control> controls_;
};

}  // namespace turvane::app

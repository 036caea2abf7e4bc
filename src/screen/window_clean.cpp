/*
 * Resets a window's text surface by clearing it and then printing empty statements, each of which
 * ends one line, so the print position lands that many lines down. CLEAN and TOPSPACE differ only
 * in their count tables and in CLEAN's colour and size resets for two windows.
 */
#include "screen/window_clean.hpp"

namespace turvane::screen {

namespace {

void clear_with_empty_lines(TextSurface& surface, int count) {
    surface.clear();
    for (int i = 0; i < count; ++i) {
        surface.print({});
    }
}

}  // namespace

int clean_line_count(WindowId window) {
    switch (window) {
        case WindowId::Form1:
            return 16;
        case WindowId::Form2:
            return 20;
        case WindowId::Form3:
            return 15;
        case WindowId::Form4:
            return 18;
        case WindowId::Form5:
        case WindowId::Form7:
            return 0;
    }
    // Reached only by a value outside the listed windows.
    return 0;
}

int topspace_line_count(WindowId window) {
    switch (window) {
        case WindowId::Form1:
            return 12;
        case WindowId::Form2:
            return 10;
        case WindowId::Form3:
            return 4;
        case WindowId::Form4:
            return 6;
        case WindowId::Form5:
        case WindowId::Form7:
            return 0;
    }
    return 0;
}

void CLEAN(TextSurface& surface) {
    if (surface.window() == WindowId::Form1) {
        // clear leaves colour and size alone, so these settings carry into later prints.
        surface.setForeColor(0);
    }
    if (surface.window() == WindowId::Form4) {
        surface.setFontSize(11.0f);
    }
    clear_with_empty_lines(surface, clean_line_count(surface.window()));
}

void TOPSPACE(TextSurface& surface) {
    clear_with_empty_lines(surface, topspace_line_count(surface.window()));
}

}  // namespace turvane::screen

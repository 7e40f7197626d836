#pragma once
// The kinds of control the forms are made of, each with the settings that every form gives it.
// A form states what differs from these through the fields of the result.

#include <optional>

#include "toolkit/form.h"

namespace crumvex {

ControlForm groupBox(ControlId id, Text storedName, ControlId parent, Rect place, Text title = {},
                     std::optional<Colour> titleColour = std::nullopt);
// One line, left-aligned and vertically centred; black on the parent's background.
ControlForm label(ControlId id, Text storedName, ControlId parent, Rect place, Text text,
                  Font font = {});
// Only its text is drawn; the parent shows through everywhere else.
ControlForm transparentLabel(ControlId id, Text storedName, ControlId parent, Rect place, Text text,
                             Font font, Colour colour,
                             TextAlignment alignment = TextAlignment::left);
// A push button and a tab stop.
ControlForm button(ControlId id, Text storedName, ControlId parent, Rect place, Text text,
                   Handler clicked);
// One line with a sunken border; a tab stop.
ControlForm editBox(ControlId id, Text storedName, ControlId parent, Rect place, Text text = {},
                    Font font = {});
ControlForm timer(ControlId id, Text storedName, ControlId parent, Rect place, int period,
                  Handler ticked);

MenuItemForm menuItem(MenuId id, Text caption, Handler selected);
MenuItemForm menuSeparator();

}  // namespace crumvex

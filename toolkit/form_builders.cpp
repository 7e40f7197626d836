/*
 * Builds the form entries that every form shares, with designated initializers. Each builder sets
 * the kind, the parent, the place, the text and a few defaults for that kind, and every other
 * field keeps ControlForm's own default: no tab stop, no back colour, no handlers. The
 * initializers must follow ControlForm's field order, so a field added or moved there changes
 * which lines here compile.
 */
#include "toolkit/form_builders.h"

namespace crumvex {

ControlForm groupBox(ControlId id, Text storedName, ControlId parent, Rect place, Text title,
                     std::optional<Colour> titleColour) {
    // Not a tab stop. With no title colour the platform's default stays.
    return {.id = id,
            .storedName = std::move(storedName),
            .kind = ControlKind::groupBox,
            .parent = parent,
            .place = place,
            .text = std::move(title),
            .textColour = titleColour};
}

ControlForm label(ControlId id, Text storedName, ControlId parent, Rect place, Text text,
                  Font font) {
    // Black is set explicitly here. Other kinds leave textColour empty unless given one.
    return {.id = id,
            .storedName = std::move(storedName),
            .kind = ControlKind::label,
            .parent = parent,
            .place = place,
            .text = std::move(text),
            .font = std::move(font),
            .textColour = black};
}

ControlForm transparentLabel(ControlId id, Text storedName, ControlId parent, Rect place, Text text,
                             Font font, Colour colour, TextAlignment alignment) {
    return {.id = id,
            .storedName = std::move(storedName),
            .kind = ControlKind::transparentLabel,
            .parent = parent,
            .place = place,
            .text = std::move(text),
            .font = std::move(font),
            .textColour = colour,
            .alignment = alignment};
}

ControlForm button(ControlId id, Text storedName, ControlId parent, Rect place, Text text,
                   Handler clicked) {
    // Buttons and edit boxes are the only builders that set tabStop, so only they appear in the
    // default tab order.
    return {.id = id,
            .storedName = std::move(storedName),
            .kind = ControlKind::button,
            .parent = parent,
            .place = place,
            .text = std::move(text),
            .tabStop = true,
            .clicked = std::move(clicked)};
}

ControlForm editBox(ControlId id, Text storedName, ControlId parent, Rect place, Text text,
                    Font font) {
    return {.id = id,
            .storedName = std::move(storedName),
            .kind = ControlKind::editBox,
            .parent = parent,
            .place = place,
            .text = std::move(text),
            .font = std::move(font),
            .tabStop = true,
            .sunkenBorder = true};
}

ControlForm timer(ControlId id, Text storedName, ControlId parent, Rect place, int period,
                  Handler ticked) {
    // The period is passed as it is. Only a value above 0 makes the timer run from creation.
    return {.id = id,
            .storedName = std::move(storedName),
            .kind = ControlKind::timer,
            .parent = parent,
            .place = place,
            .period = period,
            .ticked = std::move(ticked)};
}

MenuItemForm menuItem(MenuId id, Text caption, Handler selected) {
    // Positional order matches MenuItemForm's fields: id, caption, handler.
    return {id, std::move(caption), std::move(selected)};
}

MenuItemForm menuSeparator() {
    // Number 0, which findFormFault lets separators share. The "-" caption makes isSeparator true.
    return {{}, "-", {}};
}

}  // namespace crumvex

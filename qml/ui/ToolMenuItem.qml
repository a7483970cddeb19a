import QtQuick 2.12

// Entry of the tool bar's small menus: icon and white text on the bar's grey.
BasicMenuItem {
    text_color: "white"
    button_color: highlighted ? "#888" : "#535353"
    left_padding: 0
    icon.width: 24
    icon.height: 24
}

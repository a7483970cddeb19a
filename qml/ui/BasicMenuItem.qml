import QtQuick 2.12
import QtQuick.Templates 2.12 as T

// Entry of a BasicMenu: icon and text, check mark, sub-menu arrow.
T.MenuItem {
    id: control

    property color text_color: control.highlighted ? "white" : "black"
    property color button_color: (control.down || control.highlighted) ? "#2B79D7" : "#F2F2F2"
    property color indicator_color: "black"
    property color arrow_color: "black"
    property int left_padding: 20
    property Gradient gradient_color: null

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    leftPadding: left_padding
    rightPadding: 30
    topPadding: 10
    bottomPadding: 10
    font.pointSize: 12
    opacity: enabled ? 1 : 0.3

    contentItem: Item {
        implicitHeight: Math.max(item_icon.height, item_text.implicitHeight)
        opacity: control.highlighted ? 0.3 : 1
        Rectangle {
            anchors.fill: parent
            visible: control.gradient_color !== null
            gradient: control.gradient_color
        }
        Image {
            id: item_icon
            anchors.verticalCenter: parent.verticalCenter
            source: control.icon.source
            // icon.width and icon.height, when set, give the shown size.
            width: source.toString() === "" ? 0 : (control.icon.width > 0 ? control.icon.width : implicitWidth)
            height: control.icon.height > 0 ? control.icon.height : implicitHeight
            fillMode: Image.PreserveAspectFit
        }
        Text {
            id: item_text
            anchors.left: item_icon.right
            anchors.leftMargin: 5
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width * 0.75
            text: control.text
            font: control.font
            color: control.text_color
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            renderType: Text.NativeRendering
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
    }

    indicator: Image {
        x: control.width - width - 10
        y: (control.height - height) / 2
        visible: control.checked
        source: "qrc:/image/menu_checked.png"
    }

    arrow: Image {
        x: control.width - width - 5
        y: (control.height - height) / 2
        visible: control.subMenu !== null
        source: control.highlighted ? "qrc:/image/menu_arrow_right_white.png"
                                    : "qrc:/image/menu_arrow_right_black.png"
    }

    background: Rectangle {
        implicitWidth: 250
        implicitHeight: 30
        color: control.button_color
        gradient: control.gradient_color
    }
}

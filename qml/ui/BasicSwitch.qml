import QtQuick 2.12
import QtQuick.Templates 2.12 as T

// On/off switch: green track when on, knob sliding to the checked side.
T.Switch {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding,
                            implicitIndicatorWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 0
    spacing: 0
    opacity: enabled ? 1 : 0.3

    indicator: Item {
        implicitWidth: 56
        implicitHeight: 28
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 56
            height: 20
            radius: 16
            color: control.checked ? "green" : control.palette.midlight
        }

        Rectangle {
            id: knob
            x: Math.max(0, Math.min(parent.width - width, control.visualPosition * parent.width - (width / 2)))
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28
            radius: 16
            color: control.down ? control.palette.light : control.palette.window
            border.color: control.palette.mid

            Behavior on x {
                enabled: !control.down
                SmoothedAnimation { velocity: 200 }
            }
        }
    }
}

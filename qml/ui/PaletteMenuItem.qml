import QtQuick 2.12
import QtQuick.Templates 2.12 as T

// Entry of the palette menu: the palette strip across the whole entry with
// its translated name centred on it.
T.MenuItem {
    id: control

    property string palette_name: ""
    property string palette_code: ""
    readonly property string image_url: "qrc:/image/palette/" + palette_name + ".png"

    implicitWidth: 180
    implicitHeight: 30
    padding: 0
    opacity: 0.75
    text: qsTranslate("LeftMenu", palette_name)

    contentItem: Text {
        text: control.text
        font.pointSize: 14
        color: "white"
        style: Text.Outline
        styleColor: "#101010"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Image {
        source: control.image_url
        fillMode: Image.Stretch
    }
}

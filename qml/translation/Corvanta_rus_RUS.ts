<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BasicButton</name>
    <message>
        <source>Button</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BasicMenuButton</name>
    <message>
        <source>Button</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BasicPopup</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BasicWindow</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BottomMenu</name>
    <message>
        <source>Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature curve</source>
        <translation>Температурная кривая</translation>
    </message>
    <message>
        <source>Highest temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show menu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CenterModule</name>
    <message>
        <source>Failed to save temperature data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera stopped sending images and was disconnected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temp data saved successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report save success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report save failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application upgrade is not supported here: update with the package manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the codecs with the package manager: gstreamer1.0-plugins-good, gstreamer1.0-libav</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware upgrade in progress, please wait</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectDeviceMenu</name>
    <message>
        <source>wide range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>high quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changing Gain Mode…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceInfoButton</name>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>Zoom ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom reset completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset mirror flip and rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>current zoom:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HotmapPage</name>
    <message>
        <source>3D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rear view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change angle of view: left click and drag/right click and drag    Zoom: scroll wheel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfoPanel</name>
    <message>
        <source>Zoom:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InformationPage</name>
    <message>
        <source>Device info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current firmware version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>???</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to update firmware?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftMenu</name>
    <message>
        <source>WhiteHot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BlackHot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ironbow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RedHot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rainbow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jungle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>City</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Night</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lava</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global temp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Full Area temp. measuring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Full Area temp. measuring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D heat map</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temp bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror,flip and rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temp bar OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isothermal Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stretch Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the items?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OfflineAnalysisMenu</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dual lights image mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusion distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusion strength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIP mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MIX mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO mode</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PainterItems</name>
    <message>
        <source>Number of items exceeds upper limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:  The drawing is not legal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This item is recording, are you sure to delete it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PanelSection</name>
    <message>
        <source>Hide menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show menu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PhotoAlbum</name>
    <message>
        <source>Failed to rename the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to delete the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this image?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New name(no suffix)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PseudoColorBar</name>
    <message>
        <source>Unlock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low temperature</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest Temp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest Temp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Temp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Environment Temp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annotation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportDialog</name>
    <message>
        <source>Generate report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details of Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author of Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location of Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting conditions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambient humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambient temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportShapeGroup</name>
    <message>
        <source>Highest temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RightMenu</name>
    <message>
        <source>Hide menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overtemperature alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature upper limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature lower limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burst shooting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High temp capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low temp capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Burst shooting interval(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum number of burst shots</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RotationDialog</name>
    <message>
        <source>Degree of rotation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharpness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance(m):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Humidity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atmospheric temperature:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reflection temperature:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature unit:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShapeSettingsDialog</name>
    <message>
        <source>Distance(m):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Humidity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atmospheric temperature:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reflection temperature:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Over temperature alarm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not accepted:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TopMenu</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as(Ctrl+Shift+S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Transfer</name>
    <message>
        <source>白热</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色板3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色板4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色板5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色板6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色板7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色板8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色板9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色板10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>黑热</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpgradeAppPage</name>
    <message>
        <source>New version available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are up to date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now upgrading, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpgradeFwPage</name>
    <message>
        <source>Upgrade failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New version available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrading firmware.Don&apos;t exit the app or power off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpgradeProgressPanel</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VideoMediaPlayer</name>
    <message>
        <source>Missing GStreamer packages:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast backward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video open error,try to install codec?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WhatsNewPopup</name>
    <message>
        <source>What&apos;s New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Zentiq View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermal Camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device has been selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device selection failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open the picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshot failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video saved</source>
        <translation>Видео сохранено</translation>
    </message>
    <message>
        <source>Gain setting success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain setting failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermal Camera </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware upgrade finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware upgrade failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFC calibrated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FFC busy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to close this window?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>temperature_namespace::Temperature</name>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowest temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highest temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

/*
 * Holds the wording of the manual as data, apart from any layout. The manual tool passes the list
 * to write_manual, which prints the chapters in the order given here, each title as a heading and
 * each string as a paragraph of its own. Wording can therefore change, and chapters can be added
 * or moved, without touching the writer. The strings are inserted as plain text, so markup in them
 * would be printed literally.
 */
#include "manual_text.h"

// Each call returns the same list, so a caller may keep the reference or ask again without
// building the text twice.
const std::vector<manual_section_t>& manual_sections()
{
    // Adjacent literals are joined with nothing between them, so each piece that continues on the
    // next line ends with a space; a comma starts a new paragraph. The first chapter, for example,
    // is written as five literals but has two paragraphs. A comma left out would silently merge
    // two paragraphs into one.
    static const std::vector<manual_section_t> sections = {
        {"Getting started",
         {"Zentiq shows the live picture of a USB thermal camera with the temperature of every pixel, takes "
          "radiometric pictures and videos, and analyses stored pictures offline.",
          "Plug the camera in, start Zentiq and choose \"Connecting device\" in the top bar. The device list "
          "shows every camera found; click one to open it. The live picture appears in the middle of the "
          "window and the colour bar beside it gives the temperature range."}},
        {"Live view",
         {"The camera bar above the picture takes a picture (Capture), starts and stops a recording "
          "(Record), runs a flat-field correction (FFC) and switches between the wide range and the high "
          "quality gain.",
          "The tool bar on the left places measurements on the picture: points, lines, rectangles, circles "
          "and the whole frame. Each shows its highest, lowest and average temperature. The same bar "
          "chooses the palette, the colour bar mode, mirror, flip and rotation, and opens the settings of "
          "distance, emissivity, humidity, atmospheric and reflection temperature and the temperature unit.",
          "The panel on the right sets the over-temperature alarm and burst shooting: a series of pictures "
          "taken when a measurement passes a high or low limit.",
          "The strip below the picture records the temperature curve of a measurement and saves it as a "
          "workbook in the chosen folder."}},
        {"Pictures and analysis",
         {"\"Secondary analysis\" opens a stored radiometric picture. Measurements can be added, moved and "
          "removed as in the live view, with undo and redo, and the picture is saved again with them.",
          "Pictures taken with a visible-light camera beside the thermal one can be shown fused: infrared "
          "only, visible only, picture in picture, mixed, or outlines. The fusion distance and strength "
          "are set with the sliders.",
          "\"Generate report\" writes a PDF report with the picture, the measurements and the conditions "
          "of the detection into the report folder."}},
        {"Photo album",
         {"\"Photo Album\" lists the pictures and videos in the album folder, grouped by day. Pictures can "
          "be renamed, deleted and opened for analysis; videos play with pause, fast forward and fast "
          "backward."}},
        {"Three-dimensional view",
         {"The 3D heat map shows the live temperatures as a relief. Drag with the left or right mouse "
          "button to change the angle of view, scroll to zoom, or choose one of the fixed views."}},
        {"Languages and updates",
         {"The \"Language\" menu switches between the fourteen languages of the interface; the choice takes "
          "effect at the next start. \"Check Updates\" in the \"Help\" menu looks for new firmware of the "
          "connected camera; \"Device info\" shows its firmware version, serial number and sensor."}},
    };
    // The list has static storage, so the reference outlives the call.
    return sections;
}

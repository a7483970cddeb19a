import QtQuick 2.12
import QtTest 1.12
import "qrc:/ui/painter_items.js" as Shapes

// The overlay's geometry and table library on its own, without a window.
TestCase {
    name: "PainterItemsLibrary"

    function fuzzy(actual, expected, what) {
        compare(actual.length, expected.length, what + ": length")
        for (var i = 0; i < expected.length; ++i)
            fuzzyCompare(actual[i], expected[i], 1e-9, what + ": element " + i)
    }

    function test_check_item_data() {
        return [
            { tag: "point inside", type: "point", c: [10.5, 20.25], n: 0, ok: true, out: [10.5, 20.25] },
            { tag: "point at the right edge", type: "point", c: [256, 50], n: 0, ok: true, out: [255, 50] },
            { tag: "point below the image", type: "point", c: [20, 192.7], n: 0, ok: true, out: [20, 191] },
            { tag: "point left of the image", type: "point", c: [-3, 5], n: 0, ok: true, out: [0, 5] },
            { tag: "tenth point", type: "point", c: [1, 1], n: 9, ok: true, out: [1, 1] },
            { tag: "eleventh point", type: "point", c: [1, 1], n: 10, ok: false, reason: "limit" },
            { tag: "eleventh rectangle", type: "rect", c: [1, 1, 20, 20], n: 10, ok: false, reason: "limit" },
            { tag: "line dragged out of the image", type: "line", c: [10, 10, 300, -5], n: 0, ok: true,
              out: [10, 10, 255, 0] },
            { tag: "rectangle dragged past the corner", type: "rect", c: [250, 180, 400, 400], n: 0, ok: true,
              out: [250, 180, 255, 191] },
            { tag: "rectangle wholly outside", type: "rect", c: [300, 300, 400, 400], n: 0, ok: false,
              reason: "illegal" },
            { tag: "rectangle without width", type: "rect", c: [10, 10, 10.05, 50], n: 0, ok: false,
              reason: "illegal" },
            { tag: "rectangle without height", type: "rect", c: [10, 10, 50, 10.09], n: 0, ok: false,
              reason: "illegal" },
            { tag: "rectangle just over a tenth", type: "rect", c: [10, 10, 10.125, 10.125], n: 0, ok: true,
              out: [10, 10, 10.125, 10.125] },
            { tag: "line shorter than a tenth", type: "line", c: [10, 10, 10.05, 10.05], n: 0, ok: false,
              reason: "illegal" },
            { tag: "vertical line", type: "line", c: [10, 10, 10, 50], n: 0, ok: true, out: [10, 10, 10, 50] },
            { tag: "circle of radius 0.05", type: "arc", c: [50, 50, 0.05], n: 0, ok: false, reason: "illegal" },
            { tag: "circle of radius 0.1", type: "arc", c: [50, 50, 0.1], n: 0, ok: true, out: [50, 50, 0.1] },
            { tag: "circle centre on the edge is kept", type: "arc", c: [256, 192, 30], n: 0, ok: true,
              out: [256, 192, 30] },
            { tag: "numbers as texts", type: "point", c: ["12", "7.5"], n: 0, ok: true, out: [12, 7.5] },
            { tag: "text instead of a number", type: "point", c: ["abc", 5], n: 0, ok: false, reason: "illegal" },
            { tag: "missing coordinate", type: "rect", c: [1, 2, 3], n: 0, ok: false, reason: "illegal" },
            { tag: "not a list", type: "point", c: 5, n: 0, ok: false, reason: "illegal" },
            { tag: "unknown type", type: "star", c: [1, 2], n: 0, ok: false, reason: "illegal" },
            { tag: "whole frame is not drawn", type: "global", c: [1, 2], n: 0, ok: false, reason: "illegal" },
            { tag: "polygon of three points", type: "poly", c: [1, 1, 300, 1, 5, 9], n: 0, ok: true,
              out: [1, 1, 255, 1, 5, 9] },
            { tag: "polygon of two points", type: "poly", c: [1, 1, 5, 9], n: 0, ok: false, reason: "illegal" },
        ]
    }

    function test_check_item(data) {
        var r = Shapes.check_item(data.type, data.c, data.n, 256, 192)
        compare(r.ok, data.ok)
        if (data.ok)
            fuzzy(r.coords, data.out, data.tag)
        else
            compare(r.reason, data.reason)
    }

    function test_drag_shape() {
        compare(Shapes.drag_shape("rect", 30, 60, 90, 150, 3), ["rect", [10, 20, 30, 50]])
        compare(Shapes.drag_shape("line", 30, 60, 90, 150, 3), ["line", [10, 20, 30, 50]])
        var circle = Shapes.drag_shape("arc", 30, 60, 39, 72, 3)
        compare(circle[0], "arc")
        fuzzy(circle[1], [10, 20, 5], "circle")
    }

    function test_line_equation_data() {
        return [
            { tag: "flat", c: [0, 0, 10, 5], eq: [0, 0.5, 0] },
            { tag: "flat with offset", c: [2, 3, 12, 8], eq: [0, 0.5, 2] },
            { tag: "diagonal stays kind 0", c: [0, 10, 10, 0], eq: [0, -1, 10] },
            { tag: "vertical", c: [10, 10, 10, 50], eq: [1, 0, 10] },
            { tag: "steep", c: [0, 0, 2, 10], eq: [1, 0.2, 0] },
            { tag: "steep upwards", c: [4, 20, 6, 0], eq: [1, -0.1, 6] },
            { tag: "short: a point", c: [10, 10, 10.5, 10.5], eq: [2, 100, -990] },
        ]
    }

    function test_line_equation(data) {
        fuzzy(Shapes.line_equation(data.c[0], data.c[1], data.c[2], data.c[3]), data.eq, data.tag)
    }

    function shapes() {
        var items = Shapes.empty_items()
        items.point.push([20, 20])
        items.line.push([30, 30, 70, 50])      // kind 0: y = 0.5 x + 15
        items.line.push([100, 10, 104, 90])    // kind 1: x = 0.05 y + 99.5
        items.line.push([150, 150, 150.5, 150.5])  // kind 2
        items.rect.push([120, 100, 160, 140])
        items.rect.push([18, 18, 40, 40])     // holds the point
        items.arc.push([200, 60, 10])
        var equations = []
        for (var i = 0; i < items.line.length; ++i) {
            var c = items.line[i]
            equations.push(Shapes.line_equation(c[0], c[1], c[2], c[3]))
        }
        return [items, equations]
    }

    function test_hit_test_data() {
        return [
            { tag: "on the point", x: 20, y: 20, hit: [0, 0] },
            { tag: "near the point", x: 23.9, y: 16.1, hit: [0, 0] },
            { tag: "point wins over the rectangle around it", x: 22, y: 22, hit: [0, 0] },
            { tag: "just off the point, inside the rectangle", x: 24, y: 24, hit: [2, 1] },
            { tag: "on the flat line", x: 50, y: 40, hit: [1, 0] },
            { tag: "near the flat line", x: 50, y: 43.9, hit: [1, 0] },
            { tag: "four off the flat line", x: 50, y: 44, hit: null },
            { tag: "flat line past its ends", x: 75, y: 52.5, hit: null },
            { tag: "on the steep line", x: 101.5, y: 40, hit: [1, 1] },
            { tag: "near the steep line", x: 105, y: 40, hit: [1, 1] },
            { tag: "on the short line", x: 150.2, y: 150.3, hit: [1, 2] },
            { tag: "inside the rectangle", x: 140, y: 120, hit: [2, 0] },
            { tag: "on the rectangle's edge", x: 120, y: 120, hit: null },
            { tag: "inside the circle", x: 205, y: 65, hit: [3, 0] },
            { tag: "on the circle", x: 210, y: 60, hit: null },
            { tag: "nothing", x: 240, y: 180, hit: null },
        ]
    }

    function test_hit_test(data) {
        var s = shapes()
        compare(Shapes.hit_test(data.x, data.y, s[0], s[1]), data.hit)
    }

    function test_alarm_colours_data() {
        var off = [false, 30, 20]
        return [
            { tag: "no alarm", min: 10, max: 31, shape: off, global: off, colours: ["white", "white"] },
            { tag: "global alarm, maximum above", min: 25, max: 31, shape: off, global: [true, 30, 20],
              colours: ["red", "white"] },
            { tag: "shape alarm above the global limit", min: 25, max: 31, shape: [true, 40, 20],
              global: [true, 30, 20], colours: ["white", "white"] },
            { tag: "shape alarm without global alarm", min: 25, max: 41, shape: [true, 40, 20], global: off,
              colours: ["red", "white"] },
            { tag: "both below the lower limit", min: 5, max: 15, shape: off, global: [true, 30, 20],
              colours: ["blue", "blue"] },
            { tag: "minimum above the upper limit", min: 35, max: 36, shape: off, global: [true, 30, 20],
              colours: ["red", "red"] },
            { tag: "on the limits", min: 20, max: 30, shape: off, global: [true, 30, 20],
              colours: ["white", "white"] },
            { tag: "negative limits", min: -30, max: -12, shape: [true, -15, -25], global: off,
              colours: ["red", "blue"] },
            { tag: "limits as texts", min: 25, max: 31, shape: off, global: [true, "30.00", "20.00"],
              colours: ["red", "white"] },
        ]
    }

    function test_alarm_colours(data) {
        compare(Shapes.alarm_colours(data.min, data.max, data.shape, data.global, ["red", "blue"], "white"),
                data.colours)
    }

    function test_shape_label_position_data() {
        return [
            { tag: "point", type: "point", c: [100, 100], at: [100, 98] },
            { tag: "point at the right edge", type: "point", c: [252, 100], at: [246, 98] },
            { tag: "point at the top", type: "point", c: [100, 4], at: [100, 10] },
            { tag: "rectangle centre", type: "rect", c: [10, 20, 30, 60], at: [20, 38] },
            { tag: "line midpoint", type: "line", c: [10, 20, 30, 60], at: [22, 38] },
            { tag: "line at the right edge", type: "line", c: [250, 100, 254, 100], at: [244, 98] },
            { tag: "line at the top", type: "line", c: [10, 2, 30, 2], at: [22, 10] },
            { tag: "circle", type: "arc", c: [50, 60, 5], at: [50, 58] },
            { tag: "circle at the corner", type: "arc", c: [253, 3, 5], at: [248, 8] },
            { tag: "polygon", type: "poly", c: [5, 6, 20, 6, 10, 30], at: [15, 16] },
        ]
    }

    function test_shape_label_position(data) {
        compare(Shapes.shape_label_position(data.type, data.c, 256, 192), data.at)
    }

    function test_result_label_position_data() {
        return [
            { tag: "inside", x: 100, y: 100, at: [102, 102] },
            { tag: "right edge", x: 243, y: 100, at: [227, 102] },
            { tag: "top", x: 100, y: 4, at: [102, 7] },
            { tag: "bottom", x: 100, y: 189, at: [102, 189] },
        ]
    }

    function test_result_label_position(data) {
        compare(Shapes.result_label_position(data.x, data.y, 256, 192), data.at)
    }

    function test_result_labels() {
        var results = [
            [[25.04, 31.0, 28, 10, 11, 12, 13, 0]],
            [],
            [[-5.25, 80.04, 40, 1, 2, 3, 4, 0], [1, 2, 3, 4, 5]],   // the second entry is too short
            [], [],
            [[-20, 300, 25, 10, 10, 200, 150, 0]],
            1766140000,
        ]
        var settings = { "point0": [0.25, 0.95, 0.5, 25, 25, false, 30, 20],
                         "rect0": [0.25, 0.95, 0.5, 25, 25, true, 70, -5] }
        var labels = Shapes.result_labels(results, settings, [true, 30, 20], ["red", "blue"], "white", "℃", false,
                                          256, 192)
        compare(labels.length, 4)
        compare(labels[0], { "x": 10, "y": 11, "lx": 12, "ly": 13, "text": "25.0℃", "color": "white" })
        compare(labels[1], { "x": 12, "y": 13, "lx": 14, "ly": 15, "text": "31.0℃", "color": "red" })
        compare([labels[2].text, labels[2].color], ["-5.3℃", "blue"])
        compare([labels[3].text, labels[3].color], ["80.0℃", "red"])

        var with_global = Shapes.result_labels(results, settings, [false, 30, 20], ["red", "blue"], "white", "K",
                                               true, 256, 192)
        compare(with_global.length, 6)
        compare([with_global[4].text, with_global[5].text], ["-20.0K", "300.0K"])
        compare(with_global[5].color, "white")
        compare(Shapes.result_labels(Shapes.empty_results(), settings, [true, 30, 20], ["red", "blue"], "white",
                                     "℃", true, 256, 192), [])
        compare(Shapes.result_labels(undefined, settings, [true, 30, 20], ["red", "blue"], "white", "℃", true,
                                     256, 192), [])
    }

    function test_curve_labels() {
        var names = ["Point", "Line", "Rectangle", "Circle", "Polygon", "Global"]
        compare(Shapes.curve_label(names, "point", 0), "Point0")
        compare(Shapes.curve_label(names, "arc", 3), "Circle3")
        compare(Shapes.curve_label(names, "global", 0), "Global")
        compare(Shapes.curve_label(undefined, "point", 0), "")
        verify(Shapes.is_recording({ "Point0": [] }, "Point0"))
        verify(!Shapes.is_recording({ "Point0": [] }, "Point1"))
        verify(!Shapes.is_recording(undefined, "Point0"))
        verify(!Shapes.is_recording({ "": [] }, ""))
    }

    function test_settings_of_new_shapes() {
        compare(Shapes.new_settings([1, 0.9, 0.4, 20, 21], [true, "86.00", 68]),
                [1, 0.9, 0.4, 20, 21, false, 86, 68])
        compare(Shapes.global_settings([1, 0.9, 0.4, 20, 21], [true, 30, 20]),
                [1, 0.9, 0.4, 20, 21, true, 30, 20])
        compare(Shapes.new_settings(undefined, [false, 30, 20]), [0.25, 0.95, 0.5, 25, 25, false, 30, 20])
        compare(Shapes.new_settings([1, 2], [false, 30, 20]), [0.25, 0.95, 0.5, 25, 25, false, 30, 20])
    }

    function test_field_specs_follow_the_unit_data() {
        return [
            { tag: "celsius", unit: "℃", low: -20, high: 600 },
            { tag: "fahrenheit", unit: "℉", low: -4, high: 1112 },
            { tag: "kelvin", unit: "K", low: 253.15, high: 873.15 },
        ]
    }

    function test_field_specs_follow_the_unit(data) {
        var specs = Shapes.field_specs(data.unit)
        compare(specs.length, 7)
        compare([specs[0].bottom, specs[0].top, specs[0].decimals], [0.25, 5, 2])
        compare([specs[1].bottom, specs[1].top], [0.01, 1])
        compare([specs[2].bottom, specs[2].top], [0, 1])
        compare([specs[3].bottom, specs[3].top, specs[3].decimals], [-10, 55, 1])
        compare([specs[4].bottom, specs[4].top, specs[4].decimals], [-20, 550, 1])
        for (var i = 5; i < 7; ++i) {
            fuzzyCompare(specs[i].bottom, data.low, 1e-9)
            fuzzyCompare(specs[i].top, data.high, 1e-9)
        }
    }

    function test_field_text() {
        compare(Shapes.field_text(0.5, 2, true), "0.50")
        compare(Shapes.field_text(25, 1, true), "25.0")
        compare(Shapes.field_text(303.15000000000003, 2, false), "303.15")
        compare(Shapes.field_text(30, 2, false), "30")
        compare(Shapes.field_text(undefined, 2, false), "")
    }

    function test_convert_limits() {
        var map = { "point0": [0.25, 0.95, 0.5, 25, 25, true, 30, 20],
                    "global0": [0.25, 0.95, 0.5, 25, 25, false, 100, 0] }
        Shapes.convert_limits(map, "℃", "℉")
        compare(map.point0.slice(0, 6), [0.25, 0.95, 0.5, 25, 25, true])
        fuzzy(map.point0.slice(6), [86, 68], "point0")
        fuzzy(map.global0.slice(6), [212, 32], "global0")
        Shapes.convert_limits(map, "℉", "K")
        fuzzyCompare(map.point0[6], 303.15, 1e-9)
        fuzzyCompare(map.point0[7], 293.15, 1e-9)
    }
}

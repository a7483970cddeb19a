#pragma once

#include "draw_window.h"
#include "opengl_render.h"

// The renderer's grid made ready without OpenGL, as initialize leaves it,
// and the item's renderer, for the tests that run without a context.
struct DrawWindowTestAccess
{
    static void prepare(DrawWindow& w)
    {
        w.grid.reset();
        w.initialised = true;
    }
    static const ReliefGrid& grid(const DrawWindow& w) { return w.grid; }
};

struct OpenGlRenderTestAccess
{
    static DrawWindow* renderer(OpenGlRender& item) { return item.renderer; }
};

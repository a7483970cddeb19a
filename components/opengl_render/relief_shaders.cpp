/*
 * Holds one pair of old-style GLSL texts and, for a core profile, puts a header in front that
 * makes them valid GLSL 3.30.
 */
#include "relief_shaders.h"

#include <QOpenGLContext>
#include <QSurfaceFormat>

const char* const relief_vertex_shader =
    "attribute highp vec4 posAttr;\n"
    "attribute lowp vec4 colAttr;\n"
    "varying lowp vec4 col;\n"
    "uniform highp mat4 matrix;\n"
    "void main() {\n"
    "   col = colAttr ;\n"
    "   gl_Position = matrix * posAttr;\n"
    "}\n";

const char* const relief_fragment_shader =
    "varying lowp vec4 col;\n"
    "void main() {\n"
    "   gl_FragColor = col;\n"
    "}\n";

namespace {

// A varying is an output of the vertex stage but an input of the fragment stage, hence two
// headers. The #version line must come before any other code, so the header precedes the shader
// text.
const char* const core_vertex_header =
    "#version 330 core\n"
    "#define attribute in\n"
    "#define varying out\n";

const char* const core_fragment_header =
    "#version 330 core\n"
    "#define varying in\n"
    "out vec4 relief_frag_colour;\n"
    "#define gl_FragColor relief_frag_colour\n";

} // namespace

bool is_core_profile(const QOpenGLContext* context)
{
    // OpenGL ES contexts and a null context give false and so get the plain texts.
    return context && !context->isOpenGLES() && context->format().profile() == QSurfaceFormat::CoreProfile;
}

QByteArray relief_vertex_source(const QOpenGLContext* context)
{
    return is_core_profile(context) ? QByteArray(core_vertex_header) + relief_vertex_shader
                                    : QByteArray(relief_vertex_shader);
}

QByteArray relief_fragment_source(const QOpenGLContext* context)
{
    return is_core_profile(context) ? QByteArray(core_fragment_header) + relief_fragment_shader
                                    : QByteArray(relief_fragment_shader);
}

#pragma once

#include <QByteArray>

class QOpenGLContext;

// The relief's two shaders. A core-profile context has no GLSL 1.10: there
// the same texts are compiled as GLSL 3.30 behind a header that maps the old
// qualifiers and gl_FragColor onto their 3.30 forms.
extern const char* const relief_vertex_shader;
extern const char* const relief_fragment_shader;

QByteArray relief_vertex_source(const QOpenGLContext* context);
QByteArray relief_fragment_source(const QOpenGLContext* context);
bool is_core_profile(const QOpenGLContext* context);

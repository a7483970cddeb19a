/*
 * Draws the relief grid as a GL point cloud. initialize builds the shader program, the two buffers
 * and the vertex array; render draws from them and then refills the buffers from the grid. Arrays
 * uploaded after one draw are shown by the next, while the matrix is read afresh for each draw.
 * rotate, zoom and change_view touch only the grid's matrices and make no GL calls.
 */
#include "draw_window.h"

#include "thpix_report.h"
#include "relief_shaders.h"

#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QQuickWindow>

#ifndef GL_POINT_SMOOTH
#define GL_POINT_SMOOTH 0x0B10
#endif
#ifndef GL_POINT_SMOOTH_HINT
#define GL_POINT_SMOOTH_HINT 0x0C51
#endif

DrawWindow::DrawWindow(QObject* parent) : Openglwindow(parent)
{
    report_both("debug", "DrawWindow::DrawWindow()");
}

DrawWindow::~DrawWindow()
{
    release_gl();
    report_both("debug", "DrawWindow::~DrawWindow()");
}

void DrawWindow::release_gl()
{
    // GL objects are deleted only in their own context; without it they go
    // with the context.
    if (gl_context && QOpenGLContext::currentContext() == gl_context) {
        // gl_context is set only by initialize, so a renderer that never got that far makes no GL
        // call here.
        glDeleteVertexArrays(1, &vertex_array);
        glDeleteBuffers(2, buffers);
    }
    delete program;
    program = nullptr;
}

void DrawWindow::set_window(QQuickWindow* w)
{
    window = w;
}

void DrawWindow::set_width(int width)
{
    grid.set_width(width);
}

void DrawWindow::set_height(int height)
{
    grid.set_height(height);
}

void DrawWindow::initialize()
{
    // set_data drops images while this is false, so none is stored before reset has sized the
    // arrays.
    initialised = false;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    gl_context = context;
    program = new QOpenGLShaderProgram;
    program->addShaderFromSourceCode(QOpenGLShader::Vertex, relief_vertex_source(context));
    program->addShaderFromSourceCode(QOpenGLShader::Fragment, relief_fragment_source(context));
    program_linked = program->link();
    if (!program_linked)
        report_both("debug", "DrawWindow::initialize the shader program did not link, nothing drawn");
    // Both attribute locations are -1 when the program did not link or lacks the name, so each is
    // tested before its cast to unsigned.
    position_attribute = program->attributeLocation("posAttr");
    colour_attribute = program->attributeLocation("colAttr");
    matrix_uniform = program->uniformLocation("matrix");

    grid.reset();

    glPointSize(2.0f);
    // Point smoothing does not exist in a core profile, where enabling it is a GL error.
    if (!is_core_profile(context)) {
        glEnable(GL_POINT_SMOOTH);
        glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    }

    glGenBuffers(2, buffers);
    upload();

    glGenVertexArrays(1, &vertex_array);
    glBindVertexArray(vertex_array);
    if (position_attribute >= 0) {
        // The attribute pointer takes the buffer bound at this moment and the vertex array
        // remembers it, so upload can refill the buffer later without repeating this set-up.
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glVertexAttribPointer(GLuint(position_attribute), 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    if (colour_attribute >= 0) {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
        glVertexAttribPointer(GLuint(colour_attribute), 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    initialised = true;
    report_both("debug", "DrawWindow::initialize done");
}

void DrawWindow::upload()
{
    grid.with_arrays([this](const float* positions, const float* colours, int points) {
        // A grid of 256 x 192 points needs 49152 * 3 * 4 = 589824 bytes in each buffer.
        const GLsizeiptr bytes = GLsizeiptr(points) * 3 * GLsizeiptr(sizeof(float));
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, bytes, positions, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ARRAY_BUFFER, bytes, colours, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    });
}

void DrawWindow::render()
{
    if (window) {
        // The viewport is in device pixels: a window of 800 x 600 at ratio 2 needs 1600 x 1200.
        const QSize pixels = window->size() * window->effectiveDevicePixelRatio();
        glViewport(0, 0, pixels.width(), pixels.height());
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    if (program_linked && position_attribute >= 0 && colour_attribute >= 0) {
        program->bind();
        program->setUniformValue(matrix_uniform, grid.matrix());
        glBlendFunc(GL_ONE, GL_ZERO);
        glBindVertexArray(vertex_array);
        glEnableVertexAttribArray(GLuint(position_attribute));
        glEnableVertexAttribArray(GLuint(colour_attribute));
        glDrawArrays(GL_POINTS, 0, grid.points());
        glBindVertexArray(0);
        program->release();
    }
    upload();
    ++frames_drawn;
    // The scene graph draws next in the same context and expects its default GL state.
    if (window)
        window->resetOpenGLState();
}

void DrawWindow::set_data(const QByteArray& grey, const QByteArray& colour, QSize grey_size, QSize colour_size)
{
    if (!initialised)
        return;
    grid.set_data(grey, grey_size, colour, colour_size);
}

void DrawWindow::rotate(float dx, float dy)
{
    // Vertical movement turns about x and horizontal about y; 62.8 units make about 10 degrees.
    const float a = dy / 6.28318f;
    const float b = dx / 6.28318f;
    report_both("debug", "DrawWindow::rotate %f,%f", double(b), double(a));
    grid.rotate_degrees(a, b);
}

void DrawWindow::zoom(float step)
{
    // A step of 10 scales the depth by 0.9, and repeated steps multiply: two give 0.81.
    const float s = 1.0f - step / 100.0f;
    report_both("debug", "DrawWindow::zoom %f", double(s));
    grid.scale_depth(s);
}

void DrawWindow::change_view(int view)
{
    report_both("debug", "DrawWindow::change_view %d", view);
    grid.change_view(view);
}

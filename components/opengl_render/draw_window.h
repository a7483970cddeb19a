#pragma once

#include "openglwindow.h"
#include "relief_grid.h"

#include <QByteArray>
#include <QPointer>
#include <QSize>

#include <atomic>

class QOpenGLShaderProgram;
class QQuickWindow;

// Draws the relief grid as points with OpenGL into the Qt Quick window,
// before the scene graph draws the controls over it. initialize, render and
// the destructor run on the render thread; set_data, rotate, zoom and
// change_view on the GUI thread, through the grid's lock.
class DrawWindow : public Openglwindow
{
    Q_OBJECT
public:
    explicit DrawWindow(QObject* parent = nullptr);
    ~DrawWindow() override;

    // The window whose size gives the viewport and whose state is reset
    // after each draw.
    void set_window(QQuickWindow* window);
    void set_width(int width);
    void set_height(int height);

    void initialize() override;
    void render() override;

    // Nothing before initialize. The sizes are those of the two images
    // (invalid: the grid's); see ReliefGrid::set_data.
    void set_data(const QByteArray& grey, const QByteArray& colour, QSize grey_size = QSize(),
                  QSize colour_size = QSize());
    void rotate(float dx, float dy);
    void zoom(float step);
    void change_view(int view);

    bool is_initialised() const { return initialised; }
    int drawn_frames() const { return frames_drawn; }

private:
    void upload();
    void release_gl();

    std::atomic<bool> initialised{false};
    unsigned int buffers[2] = {0, 0};
    unsigned int vertex_array = 0;
    int position_attribute = -1;
    int colour_attribute = -1;
    int matrix_uniform = -1;
    ReliefGrid grid;
    QOpenGLShaderProgram* program = nullptr;
    std::atomic<int> frames_drawn{0};
    bool program_linked = false;
    QPointer<QQuickWindow> window;
    // The context the GL objects were made in.
    QPointer<QOpenGLContext> gl_context;

    friend struct DrawWindowTestAccess;
};

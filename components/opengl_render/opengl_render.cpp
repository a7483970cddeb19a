/*
 * Creates, drives and disposes of one DrawWindow across two threads. The window's
 * beforeSynchronizing signal has sync create it, beforeRendering then has it draw, and cleanup or
 * release_renderer takes it away; a later sync makes a new one. renderer_lock guards the pointer,
 * so setData, rotate, zoom and changeView find either a live renderer or null, and with null they
 * do nothing.
 */
#include "opengl_render.h"

#include "draw_window.h"
#include "thpix_report.h"

#include <QQuickWindow>
#include <QRunnable>

namespace {

// Deletes a renderer on the render thread; a job that never runs deletes it
// where it is destroyed.
class ReleaseRendererJob : public QRunnable
{
public:
    explicit ReleaseRendererJob(DrawWindow* r) : renderer(r) {}
    ~ReleaseRendererJob() override { delete renderer; }
    void run() override
    {
        delete renderer;
        // Cleared because the job's destructor deletes the pointer again.
        renderer = nullptr;
    }

private:
    DrawWindow* renderer;
};

// The renderer's view number of a direction; -1 for any other value.
int view_number(OpenGlRender::Direction_e direction)
{
    // The two numberings differ: DIRECTION_MAIN is 1 here but view 5 in the grid.
    switch (direction) {
    case OpenGlRender::DIRECTION_3D: return 0;
    case OpenGlRender::DIRECTION_MAIN: return 5;
    case OpenGlRender::DIRECTION_TOP: return 2;
    case OpenGlRender::DIRECTION_LEFT: return 3;
    case OpenGlRender::DIRECTION_RIGHT: return 4;
    case OpenGlRender::DIRECTION_BOTTOM: return 1;
    case OpenGlRender::DIRECTION_REAR: return 6;
    }
    return -1;
}

} // namespace

OpenGlRender::OpenGlRender(QQuickItem* parent) : QQuickItem(parent)
{
    report_both("debug", "OpenGlRender::OpenGlRender");
    connect(this, &QQuickItem::windowChanged, this, &OpenGlRender::handleWindowChanged);
}

OpenGlRender::~OpenGlRender()
{
    report_both("debug", "OpenGlRender::~OpenGlRender");
    release_renderer();
}

void OpenGlRender::handleWindowChanged(QQuickWindow* win)
{
    if (!win) {
        report_both("debug", "OpenGlRender::handleWindowChanged no window");
        return;
    }
    report_both("debug", "OpenGlRender::handleWindowChanged link signal");
    // Direct, because the slots must run on the render thread that emits these signals; unique, so
    // that entering the same window again does not connect twice.
    connect(win, &QQuickWindow::beforeSynchronizing, this, &OpenGlRender::sync,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    connect(win, &QQuickWindow::sceneGraphInvalidated, this, &OpenGlRender::cleanup,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    // Otherwise the scene graph would clear the window after beforeRendering and wipe out the
    // relief.
    win->setClearBeforeRendering(false);
}

void OpenGlRender::sync()
{
    std::lock_guard<std::mutex> guard(renderer_lock);
    if (renderer)
        return;
    // Created on the render thread, the object belongs to it, so the beforeRendering connection
    // below calls renderNow directly there.
    renderer = new DrawWindow;
    QQuickWindow* win = window();
    renderer->set_window(win);
    if (win)
        connect(win, &QQuickWindow::beforeRendering, renderer, &Openglwindow::renderNow);
}

void OpenGlRender::cleanup()
{
    report_both("debug", "OpenGlRender::cleanup");
    std::lock_guard<std::mutex> guard(renderer_lock);
    // The GL context is still current during sceneGraphInvalidated, so release_gl can delete its
    // objects.
    delete renderer;
    renderer = nullptr;
}

void OpenGlRender::releaseResources()
{
    release_renderer();
}

void OpenGlRender::release_renderer()
{
    DrawWindow* old = nullptr;
    {
        std::lock_guard<std::mutex> guard(renderer_lock);
        // Detached under the lock, so that no later GUI call can reach the renderer while it
        // awaits deletion.
        old = renderer;
        renderer = nullptr;
    }
    if (!old)
        return;
    QQuickWindow* win = window();
    if (win) {
        win->scheduleRenderJob(new ReleaseRendererJob(old), QQuickWindow::BeforeSynchronizingStage);
        // The job runs as part of a frame, so one is requested.
        win->update();
    } else {
        delete old;
    }
}

double OpenGlRender::frame() const
{
    return frame_value;
}

void OpenGlRender::setFrame(double value)
{
    if (value == frame_value)
        return;
    frame_value = value;
    emit frameChanged();
    request_update();
}

void OpenGlRender::setData(const QByteArray& grey, const QByteArray& colour, QSize grey_size, QSize colour_size)
{
    // Holding the lock keeps cleanup from deleting the renderer during the copy. No frame is
    // requested here, unlike in rotate, zoom and changeView.
    std::lock_guard<std::mutex> guard(renderer_lock);
    if (renderer)
        renderer->set_data(grey, colour, grey_size, colour_size);
}

void OpenGlRender::rotate(float dx, float dy)
{
    {
        std::lock_guard<std::mutex> guard(renderer_lock);
        if (!renderer)
            return;
        renderer->rotate(dx, dy);
    }
    request_update();
}

void OpenGlRender::zoom(float step)
{
    {
        std::lock_guard<std::mutex> guard(renderer_lock);
        if (!renderer)
            return;
        renderer->zoom(step);
    }
    request_update();
}

void OpenGlRender::changeView(Direction_e direction)
{
    {
        std::lock_guard<std::mutex> guard(renderer_lock);
        if (!renderer)
            return;
        const int view = view_number(direction);
        if (view >= 0)
            renderer->change_view(view);
    }
    request_update();
}

void OpenGlRender::request_update()
{
    if (QQuickWindow* win = window())
        win->update();
}

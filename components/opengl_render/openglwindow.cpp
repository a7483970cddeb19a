#include "openglwindow.h"

#include "relief_log.h"

#include <QOpenGLContext>
#include <QOpenGLPaintDevice>

Openglwindow::Openglwindow(QObject* parent) : QObject(parent) {}

Openglwindow::~Openglwindow()
{
    relief_log("~Openglwindow");
    delete device;
    relief_log("~Openglwindow1");
    if (context)
        context->doneCurrent();
    relief_log("~Openglwindow2");
}

void Openglwindow::set_animating(bool on)
{
    animating = on;
    if (animating)
        renderNow();
}

void Openglwindow::renderNow()
{
    if (unusable)
        return;
    if (!QOpenGLContext::currentContext()) {
        if (!no_context_logged)
            relief_log("Openglwindow::renderNow no OpenGL context, nothing drawn");
        no_context_logged = true;
        return;
    }
    if (needs_initialising) {
        if (!initializeOpenGLFunctions()) {
            relief_log("Openglwindow::renderNow OpenGL 4.5 functions unavailable, nothing drawn");
            unusable = true;
            return;
        }
        initialize();
        needs_initialising = false;
    }
    render();
}

void Openglwindow::renderLater()
{
    renderNow();
}

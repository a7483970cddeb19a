/*
 * Gates the drawing of a derived renderer: renderNow checks for a current context, sets up once,
 * then calls render.
 */
#include "openglwindow.h"

#include "thpix_report.h"

#include <QOpenGLContext>
#include <QOpenGLPaintDevice>

Openglwindow::Openglwindow(QObject* parent) : QObject(parent) {}

Openglwindow::~Openglwindow()
{
    report_both("debug", "~Openglwindow");
    delete device;
    report_both("debug", "~Openglwindow1");
    if (context)
        context->doneCurrent();
    report_both("debug", "~Openglwindow2");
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
        // A missing context is not final: only the message is limited to once, and a later call
        // with a context starts normally.
        if (!no_context_logged)
            report_both("debug", "Openglwindow::renderNow no OpenGL context, nothing drawn");
        no_context_logged = true;
        return;
    }
    if (needs_initialising) {
        if (!initializeOpenGLFunctions()) {
            report_both("debug", "Openglwindow::renderNow OpenGL 4.5 functions unavailable, nothing drawn");
            // This one is final, since later calls return at the first test.
            unusable = true;
            return;
        }
        // Has to follow the loading of the function table, which its GL calls go through.
        initialize();
        needs_initialising = false;
    }
    render();
}

void Openglwindow::renderLater()
{
    renderNow();
}

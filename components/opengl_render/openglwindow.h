#pragma once

#include <QObject>
#include <QOpenGLFunctions_4_5_Core>
#include <QSize>

#include <atomic>

class QOpenGLContext;
class QOpenGLPaintDevice;

// Base of an OpenGL renderer that draws into a window's current context:
// the first-time initialisation and the render entry point.
class Openglwindow : public QObject, protected QOpenGLFunctions_4_5_Core
{
    Q_OBJECT
public:
    explicit Openglwindow(QObject* parent = nullptr);
    ~Openglwindow() override;

    virtual void render() {}
    virtual void initialize() {}

    void set_animating(bool animating);
    // False once drawing was given up (no context, or no OpenGL 4.5 functions).
    bool usable() const { return !unusable; }

public slots:
    // With a current context: the first call initialises the function table
    // and the renderer, then every call renders once. Without a context, or
    // when the function table cannot be had, nothing is drawn (logged once).
    void renderNow();
    void renderLater();

private:
    bool animating = false;
    QSize size;
    QOpenGLContext* context = nullptr;
    QOpenGLPaintDevice* device = nullptr;
    bool needs_initialising = true;
    std::atomic<bool> unusable{false};
    bool no_context_logged = false;
};

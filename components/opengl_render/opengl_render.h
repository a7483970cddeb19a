#pragma once

#include <QByteArray>
#include <QQuickItem>
#include <QSize>

#include <mutex>

class DrawWindow;
class QQuickWindow;

// The QML item of the 3-D relief. Its renderer draws with OpenGL on Qt
// Quick's render thread before the scene graph draws the page over it; the
// operations called on the GUI thread change the renderer's data and ask
// for a new frame.
class OpenGlRender : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double frame READ frame WRITE setFrame NOTIFY frameChanged)
public:
    enum Direction_e : int {
        DIRECTION_3D = 0,
        DIRECTION_MAIN = 1,
        DIRECTION_TOP = 2,
        DIRECTION_LEFT = 3,
        DIRECTION_RIGHT = 4,
        DIRECTION_BOTTOM = 5,
        DIRECTION_REAR = 6,
    };
    Q_ENUM(Direction_e)

    explicit OpenGlRender(QQuickItem* parent = nullptr);
    ~OpenGlRender() override;

    // The frame's 8-bit image and its RGB888 colours (packed rows), each of
    // the given size (invalid: the grid's); copies go to the renderer.
    void setData(const QByteArray& grey, const QByteArray& colour, QSize grey_size = QSize(),
                 QSize colour_size = QSize());
    void rotate(float dx, float dy);
    void zoom(float step);
    void changeView(Direction_e direction);

signals:
    void frameChanged();

public slots:
    void sync();
    void cleanup();
    double frame() const;
    void setFrame(double frame);

private slots:
    void handleWindowChanged(QQuickWindow* win);

protected:
    // The renderer and its GL objects go on the render thread.
    void releaseResources() override;

private:
    void request_update();
    // Hands the renderer to the render thread for deletion.
    void release_renderer();

    mutable std::mutex renderer_lock;
    DrawWindow* renderer = nullptr;
    double frame_value = 0.0;

    friend struct OpenGlRenderTestAccess;
};

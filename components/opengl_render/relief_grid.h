#pragma once

#include <QByteArray>
#include <QMatrix4x4>
#include <QSize>
#include <QVector3D>

#include <functional>
#include <mutex>
#include <vector>

// The data of the relief: a fixed grid of coloured points whose depth
// follows a grey image, and the camera that looks at it. Written on the GUI
// thread and read by the render thread; every operation takes the grid's
// lock.
class ReliefGrid
{
public:
    // Grid size; takes effect at the next reset.
    void set_width(int width);
    void set_height(int height);
    int width() const;
    int height() const;
    // Points of the arrays allocated by the last reset.
    int points() const;

    // Points on the flat grid (x = 2j / width - 1, y = 2i / height - 1,
    // z = 0), all black, seen from the 3-D view.
    void reset();

    // Depth from the grey image and colours from the RGB888 image. Each
    // image is sampled at its own size onto the grid (an invalid size means
    // the grid's); a byte past the end of an array reads as 0.
    void set_data(const QByteArray& grey, QSize grey_size, const QByteArray& colour, QSize colour_size);

    // view = view x R, R turned by about_x degrees about x, then by about_y about y.
    void rotate_degrees(float about_x, float about_y);
    // projection = projection x scale(1, 1, s).
    void scale_depth(float s);
    // The view of a view number (1 bottom, 2 top, 3 left, 4 right, 5 main,
    // 6 rear, anything else the 3-D view); discards rotation and zoom.
    void change_view(int view);

    QMatrix4x4 projection() const;
    QMatrix4x4 view() const;
    QMatrix4x4 matrix() const;   // projection x view
    QVector3D eye() const;
    QVector3D centre() const;
    // Copies of the arrays, three floats per point.
    std::vector<float> positions() const;
    std::vector<float> colours() const;
    // Calls `use` with both arrays and their point count, under the lock.
    void with_arrays(const std::function<void(const float* positions, const float* colours, int points)>& use) const;

private:
    void set_view_locked(int view);

    mutable std::mutex lock;
    int grid_width = 256;
    int grid_height = 192;
    // Size of the allocated arrays.
    int points_width = 0;
    int points_height = 0;
    int point_count = 0;
    std::vector<float> position_data;
    std::vector<float> colour_data;
    QMatrix4x4 projection_matrix;
    QMatrix4x4 view_matrix;
    QVector3D eye_position;
    QVector3D centre_position;
};

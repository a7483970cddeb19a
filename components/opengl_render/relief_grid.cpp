/*
 * Maps two images onto a regular point grid and keeps the camera matrices for it. set_width and
 * set_height only note a size; reset allocates the arrays in that size and picks the start view,
 * and set_data then fills in depth and colour. One non-recursive mutex guards all of this state:
 * the public methods take it, and set_view_locked expects it to be held already.
 */
#include "relief_grid.h"

namespace {

struct view_eye_t {
    QVector3D eye;
    bool flattened;   // projection scaled by (1, 1, 0.4)
};

view_eye_t eye_of(int view)
{
    // Views 1 and 2 look almost along the up vector (0, 1, 0); their 0.5 in z keeps the two from
    // being parallel, which would leave lookAt without a sideways direction.
    switch (view) {
    case 1: return {QVector3D(0.0f, -2.5f, 0.5f), false};
    case 2: return {QVector3D(0.0f, 2.5f, 0.5f), false};
    case 3: return {QVector3D(-2.5f, 0.0f, 0.0f), false};
    case 4: return {QVector3D(2.5f, 0.0f, 0.0f), false};
    case 5: return {QVector3D(0.0f, 0.0f, 2.5f), false};
    case 6: return {QVector3D(0.0f, 0.0f, -2.5f), false};
    default: return {QVector3D(2.5f, -2.5f, 2.5f), true};
    }
}

// The byte at `index`, 0 past the end.
inline uint8_t byte_at(const QByteArray& bytes, qint64 index)
{
    // char may be signed; without the cast a byte of 200 could read as -56.
    return index >= 0 && index < bytes.size() ? uint8_t(bytes[int(index)]) : 0;
}

// Index of the source pixel under grid point (i, j).
inline qint64 source_index(QSize source, int i, int j, int width, int height)
{
    // Multiplying before dividing loses nothing until the final rounding down: column 255 of 256
    // on a source 640 wide gives 163200 / 256 = 637.
    const qint64 x = qint64(j) * source.width() / width;
    const qint64 y = qint64(i) * source.height() / height;
    return y * source.width() + x;
}

} // namespace

void ReliefGrid::set_width(int width)
{
    std::lock_guard<std::mutex> guard(lock);
    if (width > 0)
        grid_width = width;
}

void ReliefGrid::set_height(int height)
{
    std::lock_guard<std::mutex> guard(lock);
    if (height > 0)
        grid_height = height;
}

int ReliefGrid::width() const
{
    std::lock_guard<std::mutex> guard(lock);
    return grid_width;
}

int ReliefGrid::height() const
{
    std::lock_guard<std::mutex> guard(lock);
    return grid_height;
}

int ReliefGrid::points() const
{
    std::lock_guard<std::mutex> guard(lock);
    return point_count;
}

void ReliefGrid::reset()
{
    std::lock_guard<std::mutex> guard(lock);
    points_width = grid_width;
    points_height = grid_height;
    point_count = points_width * points_height;
    position_data.assign(size_t(point_count) * 3, 0.0f);
    colour_data.assign(size_t(point_count) * 3, 0.0f);
    for (int i = 0; i < points_height; ++i)
        for (int j = 0; j < points_width; ++j) {
            const size_t k = size_t(i) * size_t(points_width) + size_t(j);
            // With 256 columns, j = 0 gives -1, j = 128 gives 0 and j = 255 gives 0.992; +1 is not
            // reached.
            position_data[k * 3] = float(2.0 * j / points_width - 1.0);
            position_data[k * 3 + 1] = float(2.0 * i / points_height - 1.0);
        }
    // Calling change_view here would lock the mutex a second time and deadlock.
    set_view_locked(0);
}

void ReliefGrid::set_data(const QByteArray& grey, QSize grey_size, const QByteArray& colour, QSize colour_size)
{
    std::lock_guard<std::mutex> guard(lock);
    if (point_count == 0)
        return;
    const QSize grid(points_width, points_height);
    const QSize g = grey_size.isEmpty() ? grid : grey_size;
    const QSize c = colour_size.isEmpty() ? grid : colour_size;
    for (int i = 0; i < points_height; ++i)
        for (int j = 0; j < points_width; ++j) {
            const size_t k = size_t(i) * size_t(points_width) + size_t(j);
            const float level = float(byte_at(grey, source_index(g, i, j, points_width, points_height)));
            // Brighter points get a more negative z: 255 gives -0.332, and 0 stays on the plane.
            position_data[k * 3 + 2] = -(level / 256.0f) / 3.0f;
            const qint64 rgb = source_index(c, i, j, points_width, points_height) * 3;
            for (int channel = 0; channel < 3; ++channel)
                colour_data[k * 3 + size_t(channel)] = float(byte_at(colour, rgb + channel)) / 256.0f;
        }
}

void ReliefGrid::rotate_degrees(float about_x, float about_y)
{
    QMatrix4x4 r;
    r.rotate(about_x, 1.0f, 0.0f, 0.0f);
    r.rotate(about_y, 0.0f, 1.0f, 0.0f);
    std::lock_guard<std::mutex> guard(lock);
    // Multiplied on the right, the new turn acts on the points before the earlier ones, so it goes
    // about the grid's own axes.
    view_matrix = view_matrix * r;
}

void ReliefGrid::scale_depth(float s)
{
    std::lock_guard<std::mutex> guard(lock);
    projection_matrix.scale(1.0f, 1.0f, s);
}

void ReliefGrid::change_view(int view)
{
    std::lock_guard<std::mutex> guard(lock);
    set_view_locked(view);
}

void ReliefGrid::set_view_locked(int view)
{
    const view_eye_t v = eye_of(view);
    projection_matrix.setToIdentity();
    projection_matrix.perspective(90.0f, 4.0f / 3.0f, 0.1f, 100.0f);
    // Shrinks the depth seen from the eye: the centre, 4.33 away in this view, is projected as if
    // 1.73 away and so appears larger.
    if (v.flattened)
        projection_matrix.scale(1.0f, 1.0f, 0.4f);
    eye_position = v.eye;
    centre_position = QVector3D(0.0f, 0.0f, 0.0f);
    view_matrix.setToIdentity();
    view_matrix.lookAt(eye_position, centre_position, QVector3D(0.0f, 1.0f, 0.0f));
    // Brings row 0, stored at y = -1, to the top and turns negative z positive, so that bright
    // points rise towards the main view's eye.
    view_matrix.rotate(180.0f, 1.0f, 0.0f, 0.0f);
}

QMatrix4x4 ReliefGrid::projection() const
{
    std::lock_guard<std::mutex> guard(lock);
    return projection_matrix;
}

QMatrix4x4 ReliefGrid::view() const
{
    std::lock_guard<std::mutex> guard(lock);
    return view_matrix;
}

QMatrix4x4 ReliefGrid::matrix() const
{
    std::lock_guard<std::mutex> guard(lock);
    // Both factors are read under one lock, so a change of view cannot fall between them.
    return projection_matrix * view_matrix;
}

QVector3D ReliefGrid::eye() const
{
    std::lock_guard<std::mutex> guard(lock);
    return eye_position;
}

QVector3D ReliefGrid::centre() const
{
    std::lock_guard<std::mutex> guard(lock);
    return centre_position;
}

std::vector<float> ReliefGrid::positions() const
{
    std::lock_guard<std::mutex> guard(lock);
    return position_data;
}

std::vector<float> ReliefGrid::colours() const
{
    std::lock_guard<std::mutex> guard(lock);
    return colour_data;
}

void ReliefGrid::with_arrays(const std::function<void(const float*, const float*, int)>& use) const
{
    std::lock_guard<std::mutex> guard(lock);
    // The pointers hold only during this call, and the callback must not call back into this grid,
    // whose lock is still held.
    use(position_data.data(), colour_data.data(), point_count);
}

#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

// Rows of N-channel elements stored one after the other, tightly packed.
template <typename T, int N>
class Array3D
{
public:
    Array3D() = default;
    Array3D(int rows_, int cols_) { allocate(rows_, cols_); }
    // Copies rows_ x cols_ x N elements from src (zeros when src is null).
    Array3D(int rows_, int cols_, const T* src)
    {
        if (!src) {
            allocate(rows_, cols_);
            return;
        }
        allocate_uninitialised(rows_, cols_);
        if (size > 0)
            std::memcpy(data, src, sizeof(T) * size);
    }
    Array3D(const Array3D& other) : Array3D(other.rows, other.cols, other.data) {}
    Array3D(Array3D&& other) noexcept { take(other); }
    Array3D& operator=(const Array3D& other)
    {
        if (this != &other) {
            Array3D copy(other);
            release();
            take(copy);
        }
        return *this;
    }
    Array3D& operator=(Array3D&& other) noexcept
    {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    virtual ~Array3D() { release(); }

    // Keeps the buffer when it has rows_ x cols_ elements, else replaces it
    // by one whose elements are left for the caller to write.
    void reshape(int rows_, int cols_)
    {
        if (rows_ != rows || cols_ != cols || !data)
            allocate_uninitialised(rows_, cols_);
    }
    // Replaces the buffer by one of rows_ x cols_ zeroed elements.
    void allocate(int rows_, int cols_)
    {
        allocate_uninitialised(rows_, cols_);
        std::fill_n(data, size, T());
    }
    bool empty() const { return size <= 0; }

    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::int32_t stride = 0;
    std::int32_t size = 0;
    T* data = nullptr;

private:
    void allocate_uninitialised(int rows_, int cols_)
    {
        release();
        if (rows_ <= 0 || cols_ <= 0)
            return;
        const long long count = static_cast<long long>(rows_) * cols_ * N;
        if (count > INT32_MAX)
            throw std::bad_alloc();
        data = new T[static_cast<std::size_t>(count)];
        rows = rows_;
        cols = cols_;
        stride = cols_ * N;
        size = static_cast<std::int32_t>(count);
    }
    void release()
    {
        delete[] data;
        data = nullptr;
        rows = cols = stride = size = 0;
    }
    void take(Array3D& other)
    {
        rows = std::exchange(other.rows, 0);
        cols = std::exchange(other.cols, 0);
        stride = std::exchange(other.stride, 0);
        size = std::exchange(other.size, 0);
        data = std::exchange(other.data, nullptr);
    }
};

class Map;

// An array that can be resampled through a map. valid borrows the map's
// mask (rows x cols bytes, nonzero = the pixel has a source); it is null
// until the first remap, which reads as "every pixel has a source".
template <typename T, int N>
class Remappable : public Array3D<T, N>
{
public:
    using Array3D<T, N>::Array3D;

    // Resamples through the map (bilinear, replicated border): afterwards
    // the array has the map's size and borrows the map's valid mask.
    void remap(const Map& map);
    // The same for a source of src_rows x src_cols outside this array; the
    // buffer is kept when it already has the map's size.
    void remap_from(const T* src, int src_rows, int src_cols, const Map& map);
    bool is_valid(int i) const { return !valid || valid[i] != 0; }

    const std::uint8_t* valid = nullptr;
};

template <int N>
class Image : public Remappable<std::uint8_t, N>
{
public:
    using Remappable<std::uint8_t, N>::Remappable;
};

// Raw 16-bit temperature block of the infrared camera.
class Temperature : public Remappable<std::uint16_t, 1>
{
public:
    using Remappable<std::uint16_t, 1>::Remappable;
};

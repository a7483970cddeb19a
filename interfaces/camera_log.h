#pragma once
// Diagnostics and export lookup shared by the camera bindings.

#include <QLibrary>

// Writes the formatted text (at most 1023 characters) to Qt's debug output
// and through write_log at the level.
void camera_log(const char* level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes the formatted text to Qt's debug output only.
void camera_print(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Looks an export up by name at the moment of the call; null, with
// "function is null: <name>" on the debug output, when it is missing.
template <typename Fn>
Fn library_export(QLibrary& library, const char* name)
{
    Fn fn = reinterpret_cast<Fn>(library.resolve(name));
    if (!fn)
        camera_print("function is null: %s", name);
    return fn;
}

// The export of the given name with the type its ABI header declares.
#define ZQ_LIBRARY_EXPORT(library, name) library_export<decltype(&::name)>(library, #name)

// The shared library's own translation unit: everything the library holds comes whole from the static QML
// modules linked into it (see CMakeLists.txt).

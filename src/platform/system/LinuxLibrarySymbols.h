// Functions looked up by name in an opened shared library, for a table of them.
#pragma once

#include <dlfcn.h>

#include <type_traits>

namespace dm::platform {

// Fills the functions of a table from an opened library by their names, noting whether every one
// was found.
class LibrarySymbols {
public:
    explicit LibrarySymbols(void* library) : library_(library) {}

    template <typename Function> void take(Function& function, const char* name) {
        void* address = ::dlsym(library_, name);
        whole_ = whole_ && address;
        function = reinterpret_cast<std::remove_reference_t<Function>>(address);
    }
    bool whole() const { return whole_; }

private:
    void* library_;
    bool whole_ = true;
};

} // namespace dm::platform

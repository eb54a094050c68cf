#pragma once
// A library opened by name when it is first needed instead of linked, so that it and what it
// brings cost nothing at the program's start; its functions are found by name.

#include <dlfcn.h>

namespace Voice {

class TRuntimeLibrary
{
public:
    // The library stays open for the run once opened.
    explicit TRuntimeLibrary(const char *soname) : m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

    bool IsOpen() const { return m_handle != nullptr; }

    // Sets function to the library's function of that name (its dependencies are looked in
    // too); false, and null, when there is none.
    template <typename Function> bool Find(Function &function, const char *name) const
    {
        function = m_handle ? reinterpret_cast<Function>(dlsym(m_handle, name)) : nullptr;
        return function != nullptr;
    }

private:
    void *m_handle;
};

} // namespace Voice

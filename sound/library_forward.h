#pragma once

// Stand-ins for the functions of a library the program opens on first use
// (FluidSynth, PulseAudio's client library). Each file that forwards to such
// a library defines openLibrary() in an anonymous namespace, returning the
// library's handle or null, and then one STRUNOVA_FORWARD line a function.

#include <dlfcn.h>

namespace strunova::library_forward {

// The library's own function of that name, or null without the library.
template <typename Function>
Function *resolve(void *handle, const char *name)
{
    return handle ? reinterpret_cast<Function *>(dlsym(handle, name)) : nullptr;
}

} // namespace strunova::library_forward

// Each stand-in looks its function up once and calls it; `failed` is what
// the caller gets when the library or the function is missing.
#define STRUNOVA_FORWARD(result, name, failed, parameters, arguments)                                          \
    result name parameters                                                                                     \
    {                                                                                                          \
        static const auto real = strunova::library_forward::resolve<result parameters>(openLibrary(), #name);  \
        if (!real)                                                                                             \
            return failed;                                                                                     \
        return real arguments;                                                                                 \
    }

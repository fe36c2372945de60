// The web engine's one known AddressSanitizer report, and nothing else.
//
// The distribution's web engine library deletes an object of its own with a
// size that differs from the one it was made with (inside the destructor of
// its page). AddressSanitizer's suppression files cannot name that kind of
// report, and switching the check off would switch it off for our code too.
// So in sanitizer builds every program replaces the sized operator delete:
// a delete called from inside the web engine library goes to the plain
// delete, which has no size to check; every other delete goes on to the
// sanitizer's own sized delete and is checked as before.

#include <dlfcn.h>
#include <link.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct Range {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

int findWebEngine(dl_phdr_info* info, size_t, void* data)
{
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libQt6WebEngineCore.so"))
        return 0;
    auto* range = static_cast<Range*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& h = info->dlpi_phdr[i];
        if (h.p_type != PT_LOAD || !(h.p_flags & PF_X))
            continue;
        const std::uintptr_t begin = info->dlpi_addr + h.p_vaddr;
        const std::uintptr_t end = begin + h.p_memsz;
        if (range->begin == 0 || begin < range->begin)
            range->begin = begin;
        if (end > range->end)
            range->end = end;
    }
    return 1;
}

// The web engine's code, found once; the library is loaded with the program.
const Range& webEngineCode()
{
    static const Range range = [] {
        Range r;
        dl_iterate_phdr(findWebEngine, &r);
        return r;
    }();
    return range;
}

using PlainDelete = void (*)(void*) noexcept;
using SizedDelete = void (*)(void*, std::size_t) noexcept;

// The sanitizer's own deletes, which these stand in front of.
PlainDelete sanitizerDelete()
{
    static const auto next = reinterpret_cast<PlainDelete>(dlsym(RTLD_NEXT, "_ZdlPv"));
    return next;
}

SizedDelete sanitizerSizedDelete()
{
    static const auto next = reinterpret_cast<SizedDelete>(dlsym(RTLD_NEXT, "_ZdlPvm"));
    return next;
}

} // namespace

void operator delete(void* p) noexcept
{
    sanitizerDelete()(p);
}

void operator delete(void* p, std::size_t size) noexcept
{
    const auto caller = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    const Range& web = webEngineCode();
    if (caller >= web.begin && caller < web.end)
        sanitizerDelete()(p);
    else
        sanitizerSizedDelete()(p, size);
}

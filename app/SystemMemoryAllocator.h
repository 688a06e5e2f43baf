#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include <sys/mman.h>

// Hands out large blocks straight from the system and gives them back when they are freed. The
// C library keeps freed blocks of up to 32 MB for reuse (the program asks it to, so that printing
// does not fault its page buffers in again page after page); the log table's copy of a large log
// and the temporaries of its sorts would then stay with the process long after they are gone.
// Small blocks come from the ordinary heap.
template<typename T> class SystemMemoryAllocator
{
public:
    using value_type = T;

    SystemMemoryAllocator() = default;
    template<typename U> SystemMemoryAllocator(const SystemMemoryAllocator<U> &) noexcept { }

    T *allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < mappedFrom)
            return static_cast<T *>(::operator new(bytes));
        void *block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T *>(block);
    }

    void deallocate(T *block, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < mappedFrom)
            ::operator delete(block);
        else
            munmap(block, bytes);
    }

    friend bool operator==(const SystemMemoryAllocator &, const SystemMemoryAllocator &) { return true; }
    friend bool operator!=(const SystemMemoryAllocator &, const SystemMemoryAllocator &) { return false; }

private:
    static constexpr std::size_t mappedFrom = 256 * 1024;
};

// A vector whose elements, once many, go back to the system as soon as it lets them go.
template<typename T> using SystemVector = std::vector<T, SystemMemoryAllocator<T>>;

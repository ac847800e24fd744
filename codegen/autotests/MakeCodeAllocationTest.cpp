// MakeCode sizes its result before building it: one allocation, never a reallocation.

#include "MakeCode.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>

namespace {
int allocations = 0;
}

// Replaces the global operator for the whole test program, so allocations made inside MakeCode are
// counted too.
void *operator new(std::size_t size)
{
    ++allocations;
    // malloc(0) may return null, which would be taken here for a failure, so an empty request asks
    // for one byte.
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

int AllocationsOf(const Lines &lines)
{
    // Taken after the caller has built its arguments, so their own strings stay out of the
    // difference.
    const int before = allocations;
    const std::string code = MakeCode(lines, true, true);
    return allocations - before;
}

TEST(MakeCodeAllocation, AllocatesOnce)
{
    const std::string full(22, 'W');
    EXPECT_EQ(AllocationsOf({full, full, full, full, full, full, full}), 1);
    EXPECT_EQ(AllocationsOf({"HELLO", "", "WORLD", "", "", "", ""}), 1);
    EXPECT_EQ(AllocationsOf({"", "", "", "", "", "", std::string(1000, 'x')}), 1);
}

} // namespace

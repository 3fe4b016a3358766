#pragma once

#include <cstddef>

namespace tallyra::detail {

// Memory for the node tables of decoded JSON. Blocks of at least hugeBlockBytes are aligned to their size
// so that the system can back each with one huge page (filling tens of MB of nodes page by page costs more
// than the decoding itself), and a few of them are kept for the next big reply once freed: fresh memory
// costs a page fault per 4 KB on first touch.
constexpr std::size_t hugeBlockBytes = std::size_t(2) << 20;

// Uninitialised memory of `bytes` (a power of two for huge blocks). Throws std::bad_alloc.
void *allocateBlockBytes(std::size_t bytes);

// Frees a block from allocateBlockBytes; `huge` says whether it was a huge one.
struct BlockDeleter {
    bool huge = false;
    void operator()(void *block) const;
};

} // namespace tallyra::detail

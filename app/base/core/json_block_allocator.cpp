#include "json_block_allocator.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace tallyra::detail {

namespace {

constexpr std::size_t keptHugeBlocks = 8; // 16 MB

class HugeBlockPool {
public:
    void *take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_blocks.empty())
            return nullptr;
        void *block = m_blocks.back();
        m_blocks.pop_back();
        return block;
    }

    void give(void *block)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_blocks.size() < keptHugeBlocks) {
                m_blocks.push_back(block);
                return;
            }
        }
        std::free(block);
    }

private:
    std::mutex m_mutex;
    std::vector<void *> m_blocks;
};

HugeBlockPool &hugeBlockPool()
{
    // Never destroyed: documents may be dropped by other threads while the program ends.
    static auto *pool = new HugeBlockPool;
    return *pool;
}

} // namespace

void *allocateBlockBytes(std::size_t bytes)
{
    if (bytes >= hugeBlockBytes) {
        void *memory = hugeBlockPool().take();
        if (!memory) {
            if (posix_memalign(&memory, bytes, bytes) != 0)
                throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
            madvise(memory, bytes, MADV_HUGEPAGE);
#endif
        }
        return memory;
    }
    void *memory = std::malloc(bytes);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void BlockDeleter::operator()(void *block) const
{
    if (huge)
        hugeBlockPool().give(block);
    else
        std::free(block);
}

} // namespace tallyra::detail

// The program's allocations are spread over a few heaps, each thread taking
// one: the threads that plan and count allocate and free at once, and on
// one heap every allocation would wait for the others (under Wine, whose
// heaps are not split by thread, they did, and took the time they saved).
// A block remembers its heap, so that any thread may free it.
#include <atomic>
#include <cstddef>
#include <new>

#include "host/windows_api_win32.h"

namespace {

constexpr int kHeaps = 16;
std::atomic<HANDLE> g_heaps[kHeaps];
std::atomic<int> g_threads{0};

HANDLE MadeHeap(std::atomic<HANDLE>& slot) {
  HANDLE heap = slot.load(std::memory_order_acquire);
  if (heap != nullptr) return heap;
  HANDLE made = ::HeapCreate(0, 0, 0);
  if (made == nullptr) return ::GetProcessHeap();
  if (slot.compare_exchange_strong(heap, made, std::memory_order_acq_rel)) return made;
  ::HeapDestroy(made);  // another thread made it first
  return heap;
}

HANDLE HeapOfThread() {
  thread_local HANDLE heap = MadeHeap(g_heaps[g_threads.fetch_add(1) % kHeaps]);
  return heap;
}

// Keeps the block after it aligned as the heap aligns its own.
struct alignas(2 * sizeof(void*)) Header {
  HANDLE heap;
};

void* Allocate(std::size_t size) {
  if (size > static_cast<std::size_t>(-1) - sizeof(Header)) throw std::bad_alloc();
  const HANDLE heap = HeapOfThread();
  void* block = ::HeapAlloc(heap, 0, size + sizeof(Header));
  if (block == nullptr) throw std::bad_alloc();
  static_cast<Header*>(block)->heap = heap;
  return static_cast<Header*>(block) + 1;
}

void Free(void* pointer) noexcept {
  if (pointer == nullptr) return;
  Header* header = static_cast<Header*>(pointer) - 1;
  ::HeapFree(header->heap, 0, header);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Free(pointer); }
void operator delete[](void* pointer) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Free(pointer); }

// What the two vector codes of batch play (batch_avx2.cpp, batch_avx512.cpp) include for their
// intrinsics, before each states its own target pragma: immintrin.h, quietly, and Laundered.
#pragma once

#if defined(__x86_64__)
// GCC 12's AVX-512 header, which immintrin.h includes, reads its own undefined vectors, which
// warns once inlined into a vector code.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace korvanne {

// An object through a pointer laundered by an empty asm, so that the steps read it as memory
// operands: no load of it is hoisted out of the steps' loop and held in a register, which the
// lanes' state needs.
template <class T>
[[gnu::always_inline]] inline const T* Laundered(const T& object) {
  const T* at = &object;
  asm("" : "+r"(at));
  return at;
}

}  // namespace korvanne
#endif

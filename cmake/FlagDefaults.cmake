# Read by CMake before it fills the cache with the compiler's default flags.
# -O3 takes a tenth longer to compile than -O2 and makes none of the benchmarks faster.
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")

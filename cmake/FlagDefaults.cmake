# Read by CMake before it fills the cache with the compiler's default flags.
# The libraries take 8 % longer to compile at -O3 than at -O2, and the benchmarks measure them
# the same at both (within 2 %).
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")

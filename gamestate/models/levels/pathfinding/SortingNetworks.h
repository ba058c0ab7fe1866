#pragma once
#include <cstddef>
#include <cstdint>

namespace Pathfinding {

// Sorting networks for the search's small batches of keys: a fixed run of compare-exchanges,
// so sorting takes no branch on the keys, which cannot be predicted. Rising order.
namespace SortingNetworks {

inline constexpr std::uint8_t kSortFour[][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {1, 2}};
inline constexpr std::uint8_t kSortEight[][2] = {
    {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}, {0, 1}, {2, 3}, {4, 5}, {6, 7},
    {2, 4}, {3, 5}, {1, 4}, {3, 6}, {1, 2}, {3, 4}, {5, 6}};
inline constexpr std::uint8_t kSortSixteen[][2] = {
    {0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}, {0, 2}, {1, 3}, {4, 6},
    {5, 7}, {8, 10}, {9, 11}, {12, 14}, {13, 15}, {1, 2}, {5, 6}, {9, 10}, {13, 14}, {0, 4},
    {1, 5}, {2, 6}, {3, 7}, {8, 12}, {9, 13}, {10, 14}, {11, 15}, {2, 4}, {3, 5}, {10, 12},
    {11, 13}, {1, 2}, {3, 4}, {5, 6}, {9, 10}, {11, 12}, {13, 14}, {0, 8}, {1, 9}, {2, 10},
    {3, 11}, {4, 12}, {5, 13}, {6, 14}, {7, 15}, {4, 8}, {5, 9}, {6, 10}, {7, 11}, {2, 4}, {3, 5},
    {6, 8}, {7, 9}, {10, 12}, {11, 13}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12},
    {13, 14}};

template <std::size_t N>
inline void Apply(std::uint64_t* keys, const std::uint8_t (&network)[N][2]) {
#pragma GCC unroll 64
    for (std::size_t c = 0; c < N; ++c) {
        // Swapped through a mask: compilers turn std::min and std::max into branches here.
        const std::uint64_t a = keys[network[c][0]];
        const std::uint64_t b = keys[network[c][1]];
        const std::uint64_t swap = (a ^ b) & (std::uint64_t{0} - static_cast<std::uint64_t>(b < a));
        keys[network[c][0]] = a ^ swap;
        keys[network[c][1]] = b ^ swap;
    }
}

}  // namespace SortingNetworks

inline void SortFour(std::uint64_t* keys) { SortingNetworks::Apply(keys, SortingNetworks::kSortFour); }
inline void SortEight(std::uint64_t* keys) { SortingNetworks::Apply(keys, SortingNetworks::kSortEight); }
// Batcher's odd-even merge sort.
inline void SortSixteen(std::uint64_t* keys) { SortingNetworks::Apply(keys, SortingNetworks::kSortSixteen); }

}  // namespace Pathfinding

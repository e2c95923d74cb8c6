#include "Engine/Graph/ValueMapping.h"

#include <immintrin.h>

namespace {

/// The mask of a comparison of four doubles, as four lanes of 32 bits.
[[gnu::target("avx2")]] __m128i narrowMask(__m256d mask)
{
    const __m256i lowHalves = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(mask), lowHalves));
}

bool hasLanes()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
    }();
    return has;
}

}  // namespace

int eKeyRows::exactRowOf(std::int64_t key) const
{
    const double raw = m_keysPerValue == 1 ? static_cast<double>(key) : static_cast<double>(key) / m_keysPerValue;
    return m_mapping.rowOf(raw);
}

void eKeyRows::rowsOf(std::span<const std::int64_t> keys, std::span<int> rows) const
{
    std::size_t done = hasLanes() && m_fitsLanes ? rowsOfLanes<false>(keys, rows) : 0;
    for (; done < keys.size(); ++done)
        rows[done] = rowOf(keys[done]);
}

void eKeyRows::rowsOf(std::span<const std::int64_t> keys, std::span<int> rows, std::int64_t spread,
                      std::vector<std::size_t>& uncertain) const
{
    uncertain.clear();
    std::size_t done = hasLanes() && m_fitsLanes ? rowsOfLanes<true>(keys, rows, &uncertain, spread) : 0;
    for (; done < keys.size(); ++done) {
        const std::int64_t key = keys[done];
        rows[done] = rowOf(key);
        if (rowOf(key - spread) != rows[done] || rowOf(key + spread) != rows[done])
            uncertain.push_back(done);
    }
}

template <bool kLists>
[[gnu::target("avx2")]] std::size_t eKeyRows::rowsOfLanes(std::span<const std::int64_t> keys, std::span<int> rows,
                                                          std::vector<std::size_t>* uncertain,
                                                          std::int64_t spread) const
{
    // The steps of `rowOf`, each the same operation on the same doubles, so that every lane gives its very row.
    // A key of fewer than 51 bits, added to the bits of 1.5 x 2^52, makes the double 1.5 x 2^52 plus the key.
    const __m256i shiftBits = _mm256_set1_epi64x(static_cast<std::int64_t>(0x4338000000000000));
    const __m256d shift = _mm256_set1_pd(0x1.8p52);
    const __m256d slope = _mm256_set1_pd(m_slope);
    const __m256d intercept = _mm256_set1_pd(m_intercept);
    const __m256d one = _mm256_set1_pd(1);
    const __m256d twoSlacks = _mm256_set1_pd(2 * m_slack);
    const __m256d belowPlot = _mm256_set1_pd(-0.5);
    const __m256d beyondPlot = _mm256_set1_pd(m_lastRow + 0.5);
    const __m128i lastRow = _mm_set1_epi32(m_lastRow);
    const __m128i oneRow = _mm_set1_epi32(1);
    // Keys within the spread lie within this of the row's y, rounding errors and all: where the ends of that reach
    // round down alike, so do those of each such key.
    const __m256d reach = _mm256_set1_pd(2 * m_slack + std::abs(m_slope) * static_cast<double>(spread) * (1 + 0x1p-40));

    std::size_t first = 0;
    for (; first + 4 <= keys.size(); first += 4) {
        const __m256i key = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keys.data() + first));
        const __m256d value = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_add_epi64(key, shiftBits)), shift);
        const __m256d y = _mm256_add_pd(_mm256_mul_pd(slope, value), intercept);
        const __m256d above = _mm256_add_pd(y, one);
        // Beyond the plot these overflow, and the clamped row takes their place.
        const __m128i low = _mm256_cvttpd_epi32(_mm256_sub_pd(above, twoSlacks));
        const __m128i high = _mm256_cvttpd_epi32(_mm256_add_pd(above, twoSlacks));
        const __m128i isBelow = narrowMask(_mm256_cmp_pd(y, belowPlot, _CMP_LE_OQ));
        const __m128i isBeyond = narrowMask(_mm256_cmp_pd(y, beyondPlot, _CMP_GE_OQ));
        __m128i row = _mm_max_epi32(_mm_sub_epi32(low, oneRow), _mm_setzero_si128());
        row = _mm_blendv_epi8(row, lastRow, isBeyond);
        row = _mm_andnot_si128(isBelow, row);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows.data() + first), row);

        const __m128i isClamped = _mm_or_si128(isBelow, isBeyond);
        const __m128i isNear =
            _mm_andnot_si128(_mm_or_si128(_mm_cmpeq_epi32(low, high), isClamped), _mm_set1_epi32(-1));
        // Near the edge of a row only the value's own mapping tells.
        const int nearLanes = _mm_movemask_ps(_mm_castsi128_ps(isNear));
        for (int lanes = nearLanes; lanes != 0; lanes &= lanes - 1) {
            const std::size_t index = first + static_cast<std::size_t>(__builtin_ctz(lanes));
            rows[index] = exactRowOf(keys[index]);
        }
        if constexpr (kLists) {
            // Beyond the plot both ends overflow alike, as every key within the spread is clamped to the same row.
            const __m128i lowest = _mm256_cvttpd_epi32(_mm256_sub_pd(above, reach));
            const __m128i highest = _mm256_cvttpd_epi32(_mm256_add_pd(above, reach));
            const int spanning = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(lowest, highest))) ^ 0xF;
            for (int lanes = spanning | nearLanes; lanes != 0; lanes &= lanes - 1)
                uncertain->push_back(first + static_cast<std::size_t>(__builtin_ctz(lanes)));
        }
    }
    return first;
}

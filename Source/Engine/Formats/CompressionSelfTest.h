// The command-line option "-c".
#pragma once

/// Compresses the file "lzftestraw" of the user's folder with every compressor, decodes each result, and leaves
/// the results and traces beside it. Returns the exit code: 1 without an input or when a round trip differs, else 0.
[[nodiscard]] int compressionSelfTest();

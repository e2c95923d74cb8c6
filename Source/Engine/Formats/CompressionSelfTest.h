// The command-line option "-c".
#pragma once

/// Compresses the file "lzftestraw" of the user's folder with every compressor, decodes each result, and leaves
/// the results and traces beside it. A missing input is reported and read as an empty one. Returns the exit code: 1
/// when a round trip differs or a result or trace could not be written whole (which is told), else 0.
[[nodiscard]] int compressionSelfTest();

// Fuzzes the ".m" model-library reader: any bytes are read without fault, and every record it keeps
// is written back and read again unchanged (compared as written bytes, since NaN != NaN).
#include <cstdint>
#include <cstdlib>
#include <span>

#include "geometry/model_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tess::ModelLibraryRead read = tess::read_model_library(std::span(data, size));
    if (read.bytes_used > size) std::abort();
    const std::vector<uint8_t> written = tess::write_model_library(read.models);
    const tess::ModelLibraryRead again = tess::read_model_library(written);
    if (again.models.size() != read.models.size() || again.ended_early || again.bytes_used != written.size() ||
        tess::write_model_library(again.models) != written)
        std::abort();
    return 0;
}

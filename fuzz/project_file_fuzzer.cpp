// Fuzzes the project-file loader: any bytes given to PROJECT::load. A file that loads is then
// resized (the walks an edit runs over the attachment graph), copied as the undo history copies
// it, and written again. Runs without an X server: there is no OpenGL context, so the geometry's
// GL calls do nothing.
#include <sys/mman.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "api/workspace.h"
#include "document/project.h"
#include "document/project_file.h"

namespace {

tess::WORKSPACE& the_workspace() {
    static tess::WORKSPACE workspace;
    return workspace;
}

// A memory file holding the input, named through /proc so that the loader opens it like any file.
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : fd_(memfd_create("project", MFD_CLOEXEC)) {
        if (fd_ < 0) return;
        for (size_t written = 0; written < size;) {
            const ssize_t n = write(fd_, data + written, size - written);
            if (n <= 0) std::abort();
            written += static_cast<size_t>(n);
        }
    }
    ~MemoryFile() {
        if (fd_ >= 0) close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    bool ok() const { return fd_ >= 0; }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFile file(data, size);
    if (!file.ok()) std::abort();
    static tess::PROJECT* project = new tess::PROJECT(the_workspace());  // kept for the whole run
    if (!project->load(file.path())) return 0;

    tess::WARDROBE& loaded = project->wardrobe();
    tess::WARDROBE copy;
    copy.copy_from(loaded);
    copy.resize(copy.width * 1.25 + 1, copy.height * 0.75 + 1, copy.thickness);

    tinyxml2::XMLDocument document;
    tess::build_project_document(loaded, document);
    tinyxml2::XMLPrinter printer(nullptr, true);
    document.Print(&printer);
    tinyxml2::XMLDocument again;
    if (again.Parse(printer.CStr()) != tinyxml2::XML_SUCCESS) std::abort();  // what we write must parse
    return 0;
}

// Saving and loading the project file, and the safe replacement of a file on disk.
//
// Saving writes the whole document to a temporary file beside the target, flushes it to disk and
// renames it over the target, so a failure never leaves a half-written project in place of a good
// one. Loading parses and checks the whole file, reads the wardrobe into a spare wardrobe, and only
// then replaces the history with it, so a bad file leaves the design as it was.
#include "document/project_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>

#include "base/log.h"
#include "base/regular_file.h"
#include "base/text.h"
#include "document/project.h"
#include "model/kinds.h"
#include "model/xml_attributes.h"
#include "tessarine.h"

namespace tess {

namespace {

// The file a path names: the target of a symbolic link, also of one that points to no file yet
// (so that replacing the file keeps the link), else the path itself.
std::string resolved_target(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {  // the kernel's own limit on chains of links
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char buffer[PATH_MAX];
        if (realpath(current.c_str(), buffer)) return buffer;
        // A link to nothing yet: the file goes where it points, as opening the link would put it.
        const ssize_t length = readlink(current.c_str(), buffer, sizeof buffer - 1);
        if (length <= 0) return current;
        const std::string link(buffer, static_cast<size_t>(length));
        current = link.front() == '/' ? link : split_path(current).directory + link;
    }
    return current;
}

// A temporary file is named ".<target's name>.<pid>-<serial>-<8 hex digits>.tmp" beside its target.
constexpr int kTemporaryRandomDigits = 8;
// A temporary of ours untouched for this long belongs to a save that was killed: a running save
// writes to its file all the time.
constexpr time_t kLeftoverAgeSeconds = 60;

std::string temporary_prefix(const PathParts& parts) { return "." + parts.name + parts.extension + "."; }

bool all_of_digits(std::string_view text, bool hexadecimal) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!(c >= '0' && c <= '9') && !(hexadecimal && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))) return false;
    return true;
}

// Whether `name` is exactly one of our temporary names for the target with this prefix.
bool is_temporary_name(std::string_view name, const std::string& prefix) {
    const std::string_view suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return false;
    const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t first = middle.find('-');
    const size_t second = first == std::string_view::npos ? first : middle.find('-', first + 1);
    if (second == std::string_view::npos) return false;
    const std::string_view random = middle.substr(second + 1);
    return all_of_digits(middle.substr(0, first), false) && all_of_digits(middle.substr(first + 1, second - first - 1), false) &&
           random.size() == kTemporaryRandomDigits && all_of_digits(random, true);
}

// Removes the temporaries of earlier saves of `target` that were killed before they could clean
// up, leaving those of saves that may still be running.
void remove_leftover_temporaries(const std::string& target) {
    const PathParts parts = split_path(target);
    const std::string prefix = temporary_prefix(parts);
    DIR* directory = opendir(parts.directory.empty() ? "." : parts.directory.c_str());
    if (!directory) return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(directory)) {
        if (!is_temporary_name(entry->d_name, prefix)) continue;
        const std::string path = parts.directory + entry->d_name;
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (now - info.st_mtime < kLeftoverAgeSeconds) continue;
        if (unlink(path.c_str()) == 0) log("Удален оставшийся временный файл %s\n", path.c_str());
    }
    closedir(directory);
}

// Creates a new file with a unique name beside `target`; -1 when none can be made.
int create_temporary(const std::string& target, std::string& temp_path) {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = split_path(target).directory + temporary_prefix(split_path(target));
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_path = prefix + format("%d-%u-%08x.tmp", static_cast<int>(getpid()), counter.fetch_add(1), random());
        const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes a completed rename durable; failure only weakens durability, so it is not reported.
void sync_directory(const std::string& target) {
    const std::string directory = split_path(target).directory;
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

int count_entities(const tinyxml2::XMLElement& wardrobe, int kind) {
    int count = 0;
    for (const auto* e = wardrobe.FirstChildElement("entity"); e; e = e->NextSiblingElement("entity"))
        if (read_int_attribute(*e, "typeid") == kind) ++count;
    return count;
}

}  // namespace

ReplaceResult replace_file(const std::string& path, const std::function<bool(std::FILE*)>& write) {
    const std::string target = resolved_target(path);
    remove_leftover_temporaries(target);
    std::string temp_path;
    const int fd = create_temporary(target, temp_path);
    if (fd < 0) return ReplaceResult::cannot_create;
    struct stat old_file {};
    if (stat(target.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode)) fchmod(fd, old_file.st_mode & 07777);
    std::FILE* file = fdopen(fd, "w");
    if (!file) {
        ::close(fd);
        unlink(temp_path.c_str());
        return ReplaceResult::failed;
    }
    bool ok = false;
    try {
        ok = write(file);
    } catch (...) {  // out of memory while building the content: the caller reports it
        std::fclose(file);
        unlink(temp_path.c_str());
        throw;
    }
    ok = ok && std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temp_path.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp_path.c_str());
        return ReplaceResult::failed;
    }
    sync_directory(target);
    return ReplaceResult::ok;
}

void build_project_document(WARDROBE& wardrobe, tinyxml2::XMLDocument& document) {
    tinyxml2::XMLElement* root = document.NewElement("workspace");
    root->SetAttribute("version", "1.0");
    document.InsertEndChild(root);
    tinyxml2::XMLElement* wardrobe_element = root->InsertNewChildElement("wardrobe");
    TextureList in_use;
    wardrobe.save_xml(*wardrobe_element, in_use);
    tinyxml2::XMLElement* textures = root->InsertNewChildElement("textures");
    // The body and back-wall entries are not compared with each other: a texture used by both is
    // written twice, and the reader registers it once.
    for (const RASTER* texture : in_use)
        if (texture) texture->save_to_element(*textures->InsertNewChildElement("texture"));
}

const tinyxml2::XMLElement* find_project_wardrobe(const tinyxml2::XMLDocument& document, std::string& reason) {
    const tinyxml2::XMLElement* root = document.FirstChildElement("workspace");
    if (!root) {
        reason = "нет элемента workspace";
        return nullptr;
    }
    const tinyxml2::XMLElement* wardrobe = root->FirstChildElement("wardrobe");
    if (!wardrobe) {
        reason = "нет элемента wardrobe";
        return nullptr;
    }
    int elements = 0;
    for (const auto* e = wardrobe->FirstChildElement("entity"); e; e = e->NextSiblingElement("entity")) {
        if (++elements > kMaxFileElements) {
            reason = format("элементов шкафа больше %d", kMaxFileElements);
            return nullptr;
        }
    }
    if (count_entities(*wardrobe, TESS_KIND_WALL_HORIZONTAL) < 2 || count_entities(*wardrobe, TESS_KIND_WALL_VERTICAL) < 2) {
        reason = "нет четырех стенок корпуса";
        return nullptr;
    }
    return wardrobe;
}

bool replace_file_with(const std::string& path, const std::string& bytes) {
    const ReplaceResult result = replace_file(path, [&](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
    if (result == ReplaceResult::cannot_create) log("Невозможно открыть файл %s для записи\n", path.c_str());
    if (result == ReplaceResult::failed) log("Ошибка записи файла %s\n", path.c_str());
    return result == ReplaceResult::ok;
}

bool PROJECT::save(const std::string& path) {
    LockScope guard(lock, kSourceProject, project_line::kSave);
    bool logged_start = false;
    const ReplaceResult result = replace_file(path, [&](std::FILE* file) {
        log("Сохраняем проект %s\n", path.c_str());
        logged_start = true;
        tinyxml2::XMLDocument document;
        build_project_document(wardrobe(), document);
        tinyxml2::XMLPrinter printer(file, true);
        document.Print(&printer);
        return std::ferror(file) == 0;
    });
    if (result == ReplaceResult::ok) return true;
    log("Невозможно открыть файл %s для записи\n", path.c_str());
    if (logged_start) log("Проект не сохранен, прежний файл %s не изменен\n", path.c_str());
    return false;
}

bool PROJECT::load(const std::string& path) {
    {
        LockScope guard(lock, kSourceProject, project_line::kLoad);
        log("Загружаем проект из %s\n", path.c_str());
        FileDescriptor descriptor = open_regular_file(path);
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
            descriptor ? fdopen(descriptor.get(), "r") : nullptr, std::fclose);
        if (!file) {
            log("Невозможно открыть файл %s для чтения\n", path.c_str());
            return false;
        }
        descriptor.release();  // the stream closes it now
        tinyxml2::XMLDocument document;
        const tinyxml2::XMLError parsed = document.LoadFile(file.get());
        if (parsed != tinyxml2::XML_SUCCESS) {
            log("Ошибка! Файл %s не загружен: ошибка разбора XML (%s)\n", path.c_str(), document.ErrorStr());
            return false;
        }
        std::string reason;
        const tinyxml2::XMLElement* wardrobe_element = find_project_wardrobe(document, reason);
        if (!wardrobe_element) {
            log("Ошибка! Файл %s не загружен: %s\n", path.c_str(), reason.c_str());
            return false;
        }
        const tinyxml2::XMLElement* root = document.FirstChildElement("workspace");
        root->Attribute("version");  // any version is read the same way
        const size_t textures_before = textures.count();
        if (const tinyxml2::XMLElement* list = root->FirstChildElement("textures"))
            for (const auto* t = list->FirstChildElement("texture"); t; t = t->NextSiblingElement())
                textures.register_from_element(*t);

        // Read without a project, so that nothing is announced before the file is accepted.
        if (!spare_) spare_ = std::make_unique<WARDROBE>();
        spare_->project = nullptr;
        if (!spare_->load_xml(*wardrobe_element, &textures)) {
            spare_->reset();
            textures.truncate(textures_before);
            log("Ошибка! Файл %s не загружен: описание шкафа непригодно\n", path.c_str());
            return false;
        }
        discard_history();
        std::swap(history[0], spare_);
        spare_->project = nullptr;
        spare_->reset();
        history[0]->project = this;
        history[0]->notify_changed();
        log("Загрузка проекта завершена\n");
        host.refresh_scenes(this, REFRESH_LOAD);
        host.wait_for_rendering();
    }
    notify(TESS_EVENT_SNAPSHOT_RECORDED);
    return true;
}

}  // namespace tess

// Textures: loading from files and project files, the size rule and OpenGL upload, the registry,
// bindings, and the XML and export file forms.
//
// Sections: texture identities; hexadecimal and safe-name forms; RASTER loading; decoding and
// upload; RASTER saving and export; bindings; the registry.
#include "texture/texture.h"

#include <GL/glew.h>
#include <unistd.h>
#include <tinyxml2.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <iterator>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>

#include "base/log.h"
#include "base/number_text.h"
#include "base/paths.h"
#include "base/regular_file.h"
#include "base/text.h"
#include "base/traced_lock.h"
#include "texture/image_decode.h"
#include "external/resampler.h"

namespace tess {

namespace {

// ---- Texture identities -------------------------------------------------------------------------

// Identities behind the "Texture-%08X" names. A process-wide counter: a name could only repeat
// after 2^32 textures were created in one process. (A table of live identities would have to
// outlive every texture, including those a workspace never shut down frees at exit.)
std::atomic<uint32_t> g_next_identity{1};

uint32_t take_identity() {
    uint32_t identity = g_next_identity.fetch_add(1);
    while (identity == 0) identity = g_next_identity.fetch_add(1);
    return identity;
}

// ---- Small helpers ------------------------------------------------------------------------------

char hex_digit(unsigned value) { return "0123456789ABCDEF"[value & 0xF]; }

// The value of one digit of the embedded form; anything but a letter A-F is read as a decimal digit.
int hex_value(char c) {
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - '0';
}

// An attribute read with "%d"; `fallback` when absent or unreadable.
int int_attribute(const tinyxml2::XMLElement& element, const char* name, int fallback) {
    int value = fallback;
    if (const char* text = element.Attribute(name)) std::sscanf(text, "%d", &value);
    return value;
}

double double_attribute(const tinyxml2::XMLElement& element, const char* name, double fallback) {
    const char* text = element.Attribute(name);
    return text ? parse_double(text).value_or(fallback) : fallback;
}

// A name or path read from a project file: UTF-8, or Windows-1251 from older files, with either
// separator.
std::string path_attribute(const char* text) { return normalise_separators(decode_external_text(text)); }

// "oak.jpg", 2 -> "oak_2.jpg": a variant of a file name that keeps its directory and extension.
std::string numbered_name(const std::string& name, int number) {
    const PathParts parts = split_path(name);
    return parts.directory + parts.name + format("_%d", number) + parts.extension;
}

bool is_power_of_two(int value) { return value > 0 && (value & (value - 1)) == 0; }

// The side of the square texture an image of width × height is scaled to; 0 when it is uploaded
// unchanged (a square power of two, whatever its size).
int scaled_side(int width, int height) {
    const int longest = std::max(width, height);
    if (is_power_of_two(longest) && width == height) return 0;
    int side = 1;
    while (side < longest && side < 2048) side *= 2;
    return std::min(side, 2048);
}

// Puts the rows bottom to top, as OpenGL expects, and gives every pixel of the swapped rows the
// alpha 128. Only the middle row of a 1-pixel-high image keeps its alpha.
void flip_rows_and_set_alpha(DecodedImage& image) {
    const size_t row_bytes = static_cast<size_t>(image.width) * 4;
    for (int i = 0; i < image.height / 2; ++i) {
        uint8_t* top = image.pixels.data() + static_cast<size_t>(i) * row_bytes;
        uint8_t* bottom = image.pixels.data() + static_cast<size_t>(image.height - 1 - i) * row_bytes;
        for (size_t x = 0; x < row_bytes; x += 4) {
            for (size_t c = 0; c < 3; ++c) std::swap(top[x + c], bottom[x + c]);
            top[x + 3] = 0x80;
            bottom[x + 3] = 0x80;
        }
    }
}

void log_gl_error(int line) { log("glGetError() = %d (%s:%d)\n", static_cast<int>(glGetError()), __FILE_NAME__, line); }

// How reading a whole file ended. A file that cannot be opened, or is not a regular file, leaves
// `bytes` untouched; the other failures leave it empty.
enum class ReadResult { ok, cannot_open, no_memory, read_error };

ReadResult read_whole_file(const std::string& path, std::vector<unsigned char>& bytes) {
    off_t file_size = 0;
    const FileDescriptor file = open_regular_file(path, &file_size);
    if (!file) return ReadResult::cannot_open;
    const int fd = file.get();
    bytes.clear();
    bytes.shrink_to_fit();
    if (file_size > INT_MAX) return ReadResult::no_memory;
    try {
        bytes.resize(static_cast<size_t>(file_size));
    } catch (const std::bad_alloc&) {
        return ReadResult::no_memory;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            bytes.clear();
            return ReadResult::read_error;
        }
        done += static_cast<size_t>(got);
    }
    return ReadResult::ok;
}

}  // namespace

// ---- Hexadecimal and safe-name forms ------------------------------------------------------------

std::string to_texture_hex(const std::vector<unsigned char>& bytes) {
    std::string text;
    text.resize(bytes.size() * 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        text[2 * i] = hex_digit(bytes[i]);
        text[2 * i + 1] = hex_digit(bytes[i] >> 4u);
    }
    return text;
}

bool from_texture_hex(const char* text, size_t size, std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (!text || strnlen(text, 2 * size) < 2 * size) return false;
    bytes.resize(size);
    for (size_t i = 0; i < size; ++i) {
        const int low = hex_value(text[2 * i]);
        const int high = hex_value(text[2 * i + 1]);
        bytes[i] = static_cast<unsigned char>(low + high * 16);
    }
    return true;
}

std::string safe_file_name(const std::string& name) {
    std::string out;
    for (const char16_t c : utf8_to_utf16(name)) {
        if (c < 128 && c != u' ') {
            out += static_cast<char>(c);
        } else {
            out += hex_digit(c);
            out += hex_digit(c >> 4u);
        }
    }
    return out;
}

// ---- RASTER: loading ----------------------------------------------------------------------------

RASTER::RASTER() : identity_(take_identity()) {}

RASTER::~RASTER() {
    if (gl_name != 0) {
        const GLuint name = gl_name;
        glDeleteTextures(1, &name);
    }
}

std::string RASTER::texture_name() const { return format("Texture-%08X", identity_); }

std::string RASTER::relative_id() const { return unique_id_.empty() ? relative_to_data_dir(path) : unique_id_; }

std::string RASTER::export_file_name() const {
    if (!export_name_.empty()) return export_name_;
    const PathParts parts = split_path(relative_id());
    return safe_file_name(parts.name + parts.extension);
}

void RASTER::load_from_file(const std::string& file_path) {
    path = file_path;
    source_path = file_path;
    unique_id_.clear();
    export_name_.clear();
    switch (read_whole_file(file_path, data)) {
        case ReadResult::cannot_open:
            log("Невозможно открыть файл %s для чтения\n", file_path.c_str());
            return;
        case ReadResult::no_memory:
            log("Ошибка выделения памяти под текстуру %s\n", file_path.c_str());
            size = 0;
            return;
        case ReadResult::read_error:
            log("Ошибка чтения файла %s\n", file_path.c_str());
            size = 0;
            return;
        case ReadResult::ok:
            break;
    }
    size = static_cast<int>(data.size());
    load_src = is_in_data_dir(file_path) ? 2 : 0;
    decode_and_upload();
}

void RASTER::load_from_element(const tinyxml2::XMLElement& element) {
    const char* id_text = element.Attribute("id");
    if (!id_text) {
        log("Текстура без атрибута id пропущена\n");
        return;
    }
    const std::string id = path_attribute(id_text);
    const int declared_size = int_attribute(element, "size", 0);
    load_src = int_attribute(element, "load_src", 0);
    const char* original = element.Attribute("filepath_original");
    source_path = original ? decode_external_text(original) : std::string();

    if (load_src == 2) {
        load_from_file(data_dir() + id);
        return;
    }
    const tinyxml2::XMLNode* child = element.FirstChild();
    const tinyxml2::XMLText* text = child ? child->ToText() : nullptr;
    if (!text) {
        log("Ошибка загрузки текстуры %s  из XML\n", id.c_str());
        return;
    }
    data.clear();
    data.shrink_to_fit();
    size = 0;
    if (declared_size < 0) {
        log("Неверный размер текстуры %s в XML: %d\n", id.c_str(), declared_size);
        return;
    }
    try {
        if (!from_texture_hex(text->Value(), static_cast<size_t>(declared_size), data)) {
            log("Данные текстуры %s в XML короче заявленного размера %d\n", id.c_str(), declared_size);
            return;
        }
    } catch (const std::bad_alloc&) {
        data.clear();
        log("Ошибка выделения памяти под текстуру %s\n", id.c_str());
        return;
    }
    size = declared_size;
    path = id;
    unique_id_.clear();
    export_name_.clear();
    decode_and_upload();
}

// ---- RASTER: decoding and upload ----------------------------------------------------------------

void RASTER::decode_and_upload() {
    try {
        std::string reason;
        std::optional<DecodedImage> image = decode_image_rgba(std::span(data.data(), data.size()), reason);
        if (!image) {
            log("Ошибка загрузки текстуры: %s\n", reason.c_str());
            return;
        }
        log("Текстура загружена из памяти (исходный размер %dx%d)\n", image->width, image->height);

        if (const int side = scaled_side(image->width, image->height)) {
            log("Масштабируем текстуру до размера %dx%d\n", side, side);
            std::optional<std::vector<uint8_t>> scaled =
                resize_rgba(image->pixels.data(), image->width, image->height, side, side,
                            [](const char* message) { log("%s", message); });
            if (!scaled) {
                log("Ошибка масштабирования текстуры\n");
                return;
            }
            image->pixels = std::move(*scaled);
            image->width = image->height = side;
        }
        width = image->width;
        height = image->height;
        flip_rows_and_set_alpha(*image);

        if (gl_name == 0) {
            GLuint name = 0;
            glGenTextures(1, &name);
            gl_name = name;
        }
        if (gl_name == 0) return;
        log("Изменение текстуры %d в потоке %08X\n", static_cast<int>(gl_name), current_thread_id());

        glBindTexture(GL_TEXTURE_2D, gl_name);
        log_gl_error(__LINE__);
        glEnable(GL_TEXTURE_2D);
        log_gl_error(__LINE__);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        log_gl_error(__LINE__);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        log_gl_error(__LINE__);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        log_gl_error(__LINE__);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        log_gl_error(__LINE__);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        log_gl_error(__LINE__);
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, 1);
        log_gl_error(__LINE__);
        // The first letter is a Latin capital A in this message.
        log("Aктивация текстуры (результат выполнения: %d)\n", static_cast<int>(glGetError()));

        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
        log("Загрузка текстуры %s размер %dx%d (результат выполнения: %d)\n", texture_name().c_str(), width,
            height, static_cast<int>(glGetError()));
        if (glGenerateMipmap) {
            glGenerateMipmap(GL_TEXTURE_2D);
            log("Создаем уровни детализации (результат выполнения: %d)\n", static_cast<int>(glGetError()));
        }
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    } catch (const std::bad_alloc&) {
        log("Ошибка выделения памяти под текстуру %s\n", path.c_str());
    }
}

// ---- RASTER: saving and export ------------------------------------------------------------------

void RASTER::save_to_element(tinyxml2::XMLElement& element) const {
    if (data.empty()) return;
    const std::string id = relative_id();
    element.SetAttribute("id", id.c_str());
    element.SetAttribute("size", format("%u", static_cast<unsigned>(size)).c_str());
    element.SetAttribute("load_src", format("%u", static_cast<unsigned>(load_src)).c_str());
    element.SetAttribute("filepath_original", source_path.c_str());
    log("сохранена текстура %s (опции: %d)\n", id.c_str(), load_src);
    if (load_src != 2) element.SetText(to_texture_hex(data).c_str());
}

int RASTER::write_image_file(const std::string& directory) const {
    if (data.empty()) return 0;
    const std::string full_name = directory + export_file_name();
    FILE* file = std::fopen(full_name.c_str(), "wb");
    if (!file) {
        log("Невозможно открыть файл %s для записи текстуры\n", full_name.c_str());
        return 0;
    }
    const size_t written = std::fwrite(data.data(), 1, data.size(), file);
    const bool closed = std::fclose(file) == 0;
    if (written != data.size() || !closed) {
        log("Невозможно открыть файл %s для записи текстуры\n", full_name.c_str());
        return 0;
    }
    return 1;
}

// ---- Bindings -----------------------------------------------------------------------------------

void TEXTURE_BINDING::save_to_element(tinyxml2::XMLElement& element) const {
    element.SetAttribute("id", texture ? texture->relative_id().c_str() : "");
    element.SetAttribute("scale_x", format_double(scale_x).c_str());
    element.SetAttribute("scale_y", format_double(scale_y).c_str());
    log("сохранены масштабные коэффициенты (%f, %f)\n", scale_x, scale_y);
}

void TEXTURE_BINDING::load_from_element(const tinyxml2::XMLElement& element, TEXTURE_REGISTRY& registry) {
    if (const char* id = element.Attribute("id")) texture = registry.find_or_load(data_dir() + path_attribute(id));
    scale_x = double_attribute(element, "scale_x", 1.0);
    scale_y = double_attribute(element, "scale_y", 1.0);
    log("загружены масштабные коэффициенты (%f, %f)\n", scale_x, scale_y);
}

// ---- The registry -------------------------------------------------------------------------------

TEXTURE_REGISTRY::TEXTURE_REGISTRY() = default;
TEXTURE_REGISTRY::~TEXTURE_REGISTRY() = default;

RASTER* TEXTURE_REGISTRY::find_or_create(const std::string& key) {
    if (const auto found = index_by_key_.find(key); found != index_by_key_.end())
        return textures_[found->second].get();
    auto texture = std::make_unique<RASTER>();
    texture->id = static_cast<int>(textures_.size());
    index_by_key_.emplace(key, textures_.size());
    textures_.push_back(std::move(texture));
    return textures_.back().get();
}

RASTER* TEXTURE_REGISTRY::find_or_load(const std::string& path) {
    RASTER* texture = find_or_create(path);
    if (!texture->is_valid()) {
        log("Текстура %s загружается из файла %s\n", path.c_str(), path.c_str());
        texture->load_from_file(path);
        assign_unique_names();
    }
    return texture->is_valid() ? texture : nullptr;
}

RASTER* TEXTURE_REGISTRY::register_from_element(const tinyxml2::XMLElement& element) {
    const char* id = element.Attribute("id");
    if (!id) {
        log("Текстура без атрибута id пропущена\n");
        return nullptr;
    }
    const std::string key = data_dir() + path_attribute(id);
    RASTER* texture = find_or_create(key);
    if (!texture->is_valid()) {
        log("Текстура %s загружается из XML\n", key.c_str());
        texture->load_from_element(element);
        assign_unique_names();
    }
    return texture->is_valid() ? texture : nullptr;
}

void TEXTURE_REGISTRY::clear() {
    textures_.clear();
    index_by_key_.clear();
}

void TEXTURE_REGISTRY::truncate(size_t count) {
    if (count >= textures_.size()) return;
    for (auto entry = index_by_key_.begin(); entry != index_by_key_.end();)
        entry = entry->second >= count ? index_by_key_.erase(entry) : std::next(entry);
    textures_.resize(count);
    assign_unique_names();
}

bool TEXTURE_REGISTRY::key_held_by_other(const std::string& key, const RASTER* texture) const {
    const auto found = index_by_key_.find(key);
    return found != index_by_key_.end() && textures_[found->second].get() != texture;
}

// Textures stored by their path below data_dir keep their natural id (the file must be found under
// it again); the others take their file name, or its first free numbered variant, in registration
// order. A variant is also skipped when data_dir + variant is the key of another texture, because
// the key is what a project file's `id` is read back as. Export file names are made unique the
// same way, in registration order.
void TEXTURE_REGISTRY::assign_unique_names() {
    std::set<std::string> ids;
    for (const auto& texture : textures_) {
        texture->unique_id_.clear();
        texture->export_name_.clear();
        if (!texture->path.empty() && is_in_data_dir(texture->path)) ids.insert(texture->relative_id());
    }
    for (const auto& texture : textures_) {
        if (texture->path.empty() || is_in_data_dir(texture->path)) continue;
        const std::string natural = texture->relative_id();
        std::string candidate = natural;
        for (int number = 2; ids.count(candidate) || key_held_by_other(data_dir() + candidate, texture.get());
             ++number)
            candidate = numbered_name(natural, number);
        ids.insert(candidate);
        if (candidate != natural) texture->unique_id_ = candidate;
    }
    std::set<std::string> export_names;
    for (const auto& texture : textures_) {
        if (texture->path.empty()) continue;
        const std::string natural = texture->export_file_name();
        std::string candidate = natural;
        for (int number = 2; export_names.count(candidate); ++number) candidate = numbered_name(natural, number);
        export_names.insert(candidate);
        if (candidate != natural) texture->export_name_ = candidate;
    }
}

}  // namespace tess

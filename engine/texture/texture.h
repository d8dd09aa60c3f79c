// Textures: RASTER (one registered image, decoded, scaled to a square power of two and uploaded to
// OpenGL, with the source file bytes kept for saving and export), the per-project registry keyed
// by path, and the binding through which materials refer to a texture with their scales.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
class XMLDocument;
}  // namespace tinyxml2

namespace tess {

class RASTER {
public:
    RASTER();
    virtual ~RASTER();  // deletes the OpenGL texture and frees the data
    RASTER(const RASTER&) = delete;
    RASTER& operator=(const RASTER&) = delete;

    bool is_valid() const { return gl_name != 0; }
    // "Texture-%08X" with an identity unique among the live textures of the process.
    std::string texture_name() const;

    // Reads the whole file, then decodes and uploads it. Needs an engine OpenGL context current.
    void load_from_file(const std::string& file_path);
    // Loads from a `texture` element of a project file's `textures` section.
    void load_from_element(const tinyxml2::XMLElement& element);
    // Decodes `data`, scales it by the size rule, flips it and uploads it.
    void decode_and_upload();
    // Writes the `texture` element of the `textures` section; nothing without data.
    void save_to_element(tinyxml2::XMLElement& element) const;
    // Writes the source bytes into `directory` (ending with '/') under export_file_name(); 1 on
    // success, 0 without data or when the file cannot be written.
    int write_image_file(const std::string& directory) const;

    // The id under which project files store the texture and bindings name it: the path below
    // data_dir, or the file name with extension; the registry gives a texture from outside
    // data_dir a numbered variant ("oak_2.jpg") when another texture of the project already
    // uses that id.
    std::string relative_id() const;
    // The safe file name of the copy written beside an exported scene; unique within the registry.
    std::string export_file_name() const;

    int id = 0;                 // position in the registry
    std::string path;           // UTF-8
    std::string source_path;    // UTF-8; written as filepath_original
    unsigned gl_name = 0;       // OpenGL texture name; valid when non-zero
    int width = 0, height = 0;  // of the uploaded image
    std::vector<unsigned char> data;  // the complete source image file
    int size = 0;               // bytes in data
    int load_src = 2;           // 2: stored by path below data_dir; 0: bytes embedded in the file

private:
    friend class TEXTURE_REGISTRY;

    uint32_t identity_;
    std::string unique_id_;    // set by the registry when relative_id() differs from the natural one
    std::string export_name_;  // set by the registry when export_file_name() differs likewise
};

// What a material refers to: a texture and its repetitions per millimetre along the two axes of a
// face. The two further values and flags are carried along unread.
struct TEXTURE_BINDING {
    RASTER* texture = nullptr;
    double scale_x = 1.0, scale_y = 1.0;
    double extra_a = 1.0, extra_b = 1.0;
    int flag_a = 1, flag_b = 0;

    void save_to_element(tinyxml2::XMLElement& element) const;
    void load_from_element(const tinyxml2::XMLElement& element, class TEXTURE_REGISTRY& registry);
};

// Every texture loaded for one project, keyed by path (exact, case-sensitive). Entries are never
// removed while the project lives; one whose load failed is loaded again on the next request.
class TEXTURE_REGISTRY {
public:
    TEXTURE_REGISTRY();
    ~TEXTURE_REGISTRY();
    TEXTURE_REGISTRY(const TEXTURE_REGISTRY&) = delete;
    TEXTURE_REGISTRY& operator=(const TEXTURE_REGISTRY&) = delete;

    // The valid texture for a path, loading it when needed; none when it cannot be loaded.
    RASTER* find_or_load(const std::string& path);
    // The valid texture of a `texture` element of the `textures` section, or none.
    RASTER* register_from_element(const tinyxml2::XMLElement& element);
    void clear();
    // Forgets the textures registered after the first `count` (a load that was refused takes
    // back what it registered; no handle refers to them yet).
    void truncate(size_t count);

    size_t count() const { return textures_.size(); }
    RASTER* at(size_t index) const { return textures_[index].get(); }

private:
    RASTER* find_or_create(const std::string& key);
    // Gives every texture a relative id and an export file name that no other texture shares.
    void assign_unique_names();
    bool key_held_by_other(const std::string& key, const RASTER* texture) const;

    std::vector<std::unique_ptr<RASTER>> textures_;
    std::map<std::string, size_t> index_by_key_;
};

// The safe file-name form used for exported image files.
std::string safe_file_name(const std::string& name);
// The embedded hexadecimal form of file bytes (each byte low half first, upper case), and its reader.
std::string to_texture_hex(const std::vector<unsigned char>& bytes);
// Decodes up to `size` bytes; false (and nothing read past the text) when the text is short.
bool from_texture_hex(const char* text, size_t size, std::vector<unsigned char>& bytes);

}  // namespace tess

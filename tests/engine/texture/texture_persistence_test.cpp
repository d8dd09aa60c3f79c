// Textures in project files and exports: the hexadecimal and safe-name forms, saving and loading
// embedded and catalogue textures with their bindings, distinct ids for equal file names, the
// exported image files, and damaged `texture` elements.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "texture/texture.h"
#include "engine/texture/texture_test_support.h"

namespace tess::test {
namespace {

// Copies each char into an unsigned char, so file contents compare directly with RASTER::data and
// with the hex helpers' byte vectors.
std::vector<unsigned char> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

TEST(TextureForms, HexTextPutsTheLowHalfOfEachByteFirst) {
    // Each byte is written low nibble first: 0x3C gives 'C' then '3'. For "abc" the bytes 0x61,
    // 0x62, 0x63 give "16", "26", "36".
    EXPECT_EQ(to_texture_hex({0x3C}), "C3");
    EXPECT_EQ(to_texture_hex(bytes_of("abc")), "162636");
    EXPECT_EQ(to_texture_hex({0xFF, 0xD8, 0x00, 0x0A}), "FF8D00A0");
    EXPECT_EQ(to_texture_hex({}), "");

    struct Case {
        const char* text;
        size_t size;
        std::vector<unsigned char> bytes;
    };
    // Each case reads `size` bytes from the first 2 x size digits. Lower-case letters read like
    // upper-case ones.
    const Case readable[] = {
        {"C3", 1, {0x3C}},
        {"c3", 1, {0x3C}},
        {"162636", 3, bytes_of("abc")},
        {"FF8D00A0", 4, {0xFF, 0xD8, 0x00, 0x0A}},
        {"1626ZZZZ", 2, bytes_of("ab")},  // digits beyond 2 x size are not read
        {"", 0, {}},
    };
    for (const Case& c : readable) {
        std::vector<unsigned char> out;
        EXPECT_TRUE(from_texture_hex(c.text, c.size, out)) << c.text;
        EXPECT_EQ(out, c.bytes) << c.text;
    }
    // Any other character counts as a decimal digit: 'G' is 23, ' ' is -16.
    std::vector<unsigned char> odd;
    // Each digit is taken as its character minus '0'. "G0" gives 23 + 16 x 0 = 23. " 1" gives -16
    // + 16 x 1 = 0.
    ASSERT_TRUE(from_texture_hex("G0 1", 2, odd));
    EXPECT_EQ(odd, (std::vector<unsigned char>{23, 0}));

    // With size 3, six digits are needed, so one, five or zero digits are refused. The output,
    // which starts as {1, 2}, must come back empty.
    for (const char* short_text : {"C", "16263", ""}) {
        std::vector<unsigned char> out{1, 2};
        EXPECT_FALSE(from_texture_hex(short_text, 3, out)) << short_text;
        EXPECT_TRUE(out.empty());
    }
    std::vector<unsigned char> out;
    EXPECT_FALSE(from_texture_hex(nullptr, 1, out));
}

TEST(TextureForms, SafeNameSpellsBlanksAndNonAsciiAsLowByteDigits) {
    // Non-ASCII characters are spelled by the low byte of their code point, low nibble first. д is
    // U+0434, low byte 0x34, giving "43". A blank (0x20) gives "02", so "oak 1" becomes "oak021".
    // Letters, digits, '_', '(', ')', '-' and '.' are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"oak 1.jpg", "oak021.jpg"},
        {"дуб.jpg", "433413.jpg"},
        {"Oak_(2)-x.PNG", "Oak_(2)-x.PNG"},
        {"é", "9E"},  // U+00E9
        {"", ""},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(safe_file_name(name), safe) << name;
}

// A fixture whose data directory is a fresh "program/" folder with a catalogue subfolder
// "Textures/Cat01". Images under it count as catalogue images with ids relative to it.
class TexturePersistenceTest : public TextureGlTest {
protected:
    void SetUp() override {
        TextureGlTest::SetUp();
        program_ = dir_.file("program/");
        std::filesystem::create_directories(program_ + "Textures/Cat01");
        set_data_dir(program_);
    }

    // A document shaped like a project file: the bindings first, then one `texture` element per
    // binding with a texture, in binding order.
    static std::string save(const std::vector<const TEXTURE_BINDING*>& bindings) {
        // Bindings go into "wardrobe" in order. A texture element is written for every binding
        // that has a texture, so a texture bound twice is written twice.
        tinyxml2::XMLDocument doc;
        tinyxml2::XMLElement* root = doc.NewElement("workspace");
        doc.InsertEndChild(root);
        tinyxml2::XMLElement* uses = root->InsertNewChildElement("wardrobe");
        tinyxml2::XMLElement* textures = root->InsertNewChildElement("textures");
        for (const TEXTURE_BINDING* binding : bindings) {
            binding->save_to_element(*uses->InsertNewChildElement("texture"));
            if (binding->texture) binding->texture->save_to_element(*textures->InsertNewChildElement("texture"));
        }
        // The printer runs in compact mode, so the text has no added whitespace and the tests can
        // search it for exact substrings such as ">hex<".
        tinyxml2::XMLPrinter printer(nullptr, true);
        doc.Print(&printer);
        return printer.CStr();
    }

    // Registers every element of `textures`, then resolves the bindings against the registry.
    static std::vector<TEXTURE_BINDING> load(const std::string& text, TEXTURE_REGISTRY& registry) {
        tinyxml2::XMLDocument doc;
        EXPECT_EQ(doc.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
        const tinyxml2::XMLElement* root = doc.FirstChildElement("workspace");
        // Registration has to come first: loading a binding resolves its id against the registry
        // filled here.
        for (const tinyxml2::XMLElement* e = root->FirstChildElement("textures")->FirstChildElement("texture"); e;
             e = e->NextSiblingElement())
            registry.register_from_element(*e);
        std::vector<TEXTURE_BINDING> bindings;
        for (const tinyxml2::XMLElement* e = root->FirstChildElement("wardrobe")->FirstChildElement(); e;
             e = e->NextSiblingElement()) {
            // Every child of "wardrobe" yields one binding, whatever its tag, so a binding without
            // a texture still has its place.
            bindings.emplace_back();
            bindings.back().load_from_element(*e, registry);
        }
        return bindings;
    }

    static const tinyxml2::XMLElement* texture_element(const tinyxml2::XMLDocument& doc, int index) {
        // Walks to the index-th child of "textures"; returns nullptr when there are fewer
        // children.
        const tinyxml2::XMLElement* e = doc.FirstChildElement("workspace")->FirstChildElement("textures")->FirstChildElement();
        while (e && index-- > 0) e = e->NextSiblingElement();
        return e;
    }

    static TEXTURE_BINDING bind(RASTER* texture, double sx, double sy) {
        TEXTURE_BINDING b;
        b.texture = texture;
        b.scale_x = sx;
        b.scale_y = sy;
        return b;
    }

    std::string program_;
};

TEST_F(TexturePersistenceTest, EmbeddedAndCatalogueTexturesRoundTrip) {
    // A gradient, so the saved bytes differ per pixel and a wrong or missing image would show.
    const std::string jpg = encode_jpg(8, 8, make_pixels(8, 8, [](int x, int y) {
        return Rgba{static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 30), 90, 255};
    }));
    const std::string catalogue_png = solid_png(4, 4, {200, 10, 10, 255});
    const std::string user = put("home/user/pine.jpg", jpg);
    const std::string catalogue = put("program/Textures/Cat01/oak.png", catalogue_png);

    RASTER* embedded = registry_.find_or_load(user);
    RASTER* shipped = registry_.find_or_load(catalogue);
    ASSERT_NE(embedded, nullptr);
    ASSERT_NE(shipped, nullptr);
    // The scales test number formatting. 0.001 prints as "0.001", while 0.0025 needs 17
    // significant digits, "0.0025000000000000001", to read back exactly. 1e-17 must survive even
    // though the log's fixed format shows 0.000000.
    const TEXTURE_BINDING body = bind(shipped, 0.001, 0.0025), back = bind(embedded, 0.5, 1e-17), none;
    const std::string text = save({&body, &back, &none});

    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* binding = doc.FirstChildElement("workspace")->FirstChildElement("wardrobe")->FirstChildElement();
    // The catalogue image is named by its path under the data directory, the user's image by its
    // file name only.
    EXPECT_STREQ(binding->Attribute("id"), "Textures/Cat01/oak.png");
    EXPECT_STREQ(binding->Attribute("scale_x"), "0.001");
    EXPECT_STREQ(binding->Attribute("scale_y"), "0.0025000000000000001");
    EXPECT_STREQ(binding->NextSiblingElement()->Attribute("id"), "pine.jpg");
    // A binding without a texture still saves an id attribute, left empty.
    EXPECT_STREQ(binding->NextSiblingElement()->NextSiblingElement()->Attribute("id"), "");

    const tinyxml2::XMLElement* shipped_element = texture_element(doc, 0);
    EXPECT_STREQ(shipped_element->Attribute("id"), "Textures/Cat01/oak.png");
    EXPECT_EQ(shipped_element->UnsignedAttribute("size"), catalogue_png.size());
    // load_src 2 marks a catalogue image, whose bytes are not embedded (no text). load_src 0 marks
    // an embedded image, whose text is the hex of the file bytes.
    EXPECT_STREQ(shipped_element->Attribute("load_src"), "2");
    EXPECT_EQ(shipped_element->Attribute("filepath_original"), catalogue);
    EXPECT_EQ(shipped_element->GetText(), nullptr);

    const tinyxml2::XMLElement* embedded_element = texture_element(doc, 1);
    EXPECT_STREQ(embedded_element->Attribute("id"), "pine.jpg");
    EXPECT_STREQ(embedded_element->Attribute("load_src"), "0");
    EXPECT_EQ(embedded_element->Attribute("filepath_original"), user);
    ASSERT_NE(embedded_element->GetText(), nullptr);
    EXPECT_EQ(std::string(embedded_element->GetText()), to_texture_hex(bytes_of(jpg)));
    // A JPEG starts with FF D8; low nibble first, that is "FF8D".
    EXPECT_EQ(std::string(embedded_element->GetText()).substr(0, 4), "FF8D");
    EXPECT_EQ(texture_element(doc, 2), nullptr) << "no element for a binding without texture";
    EXPECT_NE(log_text().find("сохранена текстура pine.jpg (опции: 0)\n"), std::string::npos);
    EXPECT_NE(log_text().find("сохранены масштабные коэффициенты (0.500000, 0.000000)\n"), std::string::npos);

    // Another machine: the user's file is gone and the program lives elsewhere.
    std::filesystem::remove(user);
    // The catalogue image exists only below the new data directory, so it loads only if its
    // relative id is resolved against the current data_dir.
    const std::string moved = dir_.file("elsewhere/");
    std::filesystem::create_directories(moved + "Textures/Cat01");
    std::filesystem::copy_file(catalogue, moved + "Textures/Cat01/oak.png");
    set_data_dir(moved);

    // Only log lines written after this point are examined, so messages from the saving half
    // cannot satisfy the checks below.
    const size_t log_before = log_text().size();
    TEXTURE_REGISTRY loaded;
    const std::vector<TEXTURE_BINDING> bindings = load(text, loaded);
    ASSERT_EQ(bindings.size(), 3u);
    ASSERT_NE(bindings[0].texture, nullptr);
    ASSERT_NE(bindings[1].texture, nullptr);
    EXPECT_EQ(bindings[2].texture, nullptr);
    EXPECT_EQ(bindings[0].scale_x, 0.001);
    EXPECT_EQ(bindings[0].scale_y, 0.0025);
    EXPECT_EQ(bindings[1].scale_y, 1e-17);

    const RASTER& shipped_again = *bindings[0].texture;
    EXPECT_TRUE(shipped_again.is_valid());
    EXPECT_EQ(shipped_again.load_src, 2);
    // The catalogue path is rebuilt from the new data directory and its relative id, not from the
    // saved filepath_original.
    EXPECT_EQ(shipped_again.path, moved + "Textures/Cat01/oak.png");
    EXPECT_EQ(shipped_again.source_path, moved + "Textures/Cat01/oak.png");
    EXPECT_EQ(shipped_again.data, bytes_of(catalogue_png));

    const RASTER& embedded_again = *bindings[1].texture;
    EXPECT_TRUE(embedded_again.is_valid());
    EXPECT_EQ(embedded_again.load_src, 0);
    // The embedded image's path is its id. source_path still holds the original user path,
    // although that file was deleted.
    EXPECT_EQ(embedded_again.path, "pine.jpg");
    EXPECT_EQ(embedded_again.source_path, user);
    EXPECT_EQ(embedded_again.data, bytes_of(jpg));
    EXPECT_EQ(embedded_again.width, 8);

    const std::string log = log_text().substr(log_before);
    // The embedded texture is logged as read from XML under data_dir + id. No "from file" line for
    // either id shows the bindings reused the registered textures instead of loading files.
    EXPECT_NE(log.find("Текстура " + moved + "pine.jpg загружается из XML\n"), std::string::npos);
    for (const std::string id : {"pine.jpg", "Textures/Cat01/oak.png"})
        EXPECT_EQ(log.find("Текстура " + moved + id + " загружается из файла"), std::string::npos)
            << "the binding found the registered texture " << id;
    EXPECT_NE(log.find("загружены масштабные коэффициенты (0.001000, 0.002500)\n"), std::string::npos);

    // Saved again, both keep their ids and the embedded bytes.
    const std::string again = save({&bindings[0], &bindings[1], &bindings[2]});
    // Two occurrences per id: one on the binding in "wardrobe" and one on the texture element.
    EXPECT_EQ(count_occurrences(again, "id=\"Textures/Cat01/oak.png\""), 2);
    EXPECT_EQ(count_occurrences(again, "id=\"pine.jpg\""), 2);
    EXPECT_NE(again.find(">" + to_texture_hex(bytes_of(jpg)) + "<"), std::string::npos);
}

// One raster bound twice is written as two texture elements with equal ids. Loading registers it
// once, and both bindings share the same pointer.
TEST_F(TexturePersistenceTest, TextureWrittenTwiceIsRegisteredOnce) {
    RASTER* oak = registry_.find_or_load(put("home/oak.png", solid_png(2, 2, {1, 2, 3, 255})));
    ASSERT_NE(oak, nullptr);
    const TEXTURE_BINDING body = bind(oak, 1, 1), back = bind(oak, 2, 2);
    const std::string text = save({&body, &back});
    EXPECT_EQ(count_occurrences(text, "<texture id=\"oak.png\" size="), 2);

    TEXTURE_REGISTRY loaded;
    const std::vector<TEXTURE_BINDING> bindings = load(text, loaded);
    EXPECT_EQ(loaded.count(), 1u);
    EXPECT_EQ(bindings[0].texture, bindings[1].texture);
    EXPECT_EQ(bindings[1].scale_x, 2);
}

// Different images with equal file names from different folders must stay different after saving
// and loading, and when exported next to each other.
TEST_F(TexturePersistenceTest, EqualFileNamesGetDistinctIdsThatRoundTrip) {
    const std::string red = solid_png(2, 2, {255, 0, 0, 255}), green = solid_png(2, 2, {0, 255, 0, 255}),
                      blue = solid_png(2, 2, {0, 0, 255, 255}), grey = solid_png(2, 2, {90, 90, 90, 255});
    // The first image gets the plain name. Later images with an equal name get "_2", "_3".
    // "c/oak_2.png" finds "oak_2.png" already taken and becomes "oak_2_2.png".
    RASTER* shipped = registry_.find_or_load(put("program/oak.png", red));  // a catalogue image at the top
    RASTER* first = registry_.find_or_load(put("a/oak.png", green));
    RASTER* second = registry_.find_or_load(put("b/oak.png", blue));
    RASTER* taken = registry_.find_or_load(put("c/oak_2.png", grey));  // the name a variant would take
    for (RASTER* t : {shipped, first, second, taken}) ASSERT_NE(t, nullptr);

    EXPECT_EQ(shipped->relative_id(), "oak.png");
    EXPECT_EQ(first->relative_id(), "oak_2.png");
    EXPECT_EQ(second->relative_id(), "oak_3.png");
    EXPECT_EQ(taken->relative_id(), "oak_2_2.png");

    const TEXTURE_BINDING b0 = bind(shipped, 1, 1), b1 = bind(first, 1, 1), b2 = bind(second, 1, 1),
                          b3 = bind(taken, 1, 1);
    const std::string text = save({&b0, &b1, &b2, &b3});
    for (const std::string id : {"oak.png", "oak_2.png", "oak_3.png", "oak_2_2.png"})
        EXPECT_EQ(count_occurrences(text, "id=\"" + id + "\""), 2) << id;

    // With the source folders gone, the loaded images can only come from the embedded bytes.
    for (const char* folder : {"a", "b", "c"}) std::filesystem::remove_all(dir_.file(folder));
    TEXTURE_REGISTRY loaded;
    const std::vector<TEXTURE_BINDING> bindings = load(text, loaded);
    ASSERT_EQ(bindings.size(), 4u);
    const std::string expected[] = {red, green, blue, grey};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(bindings[i].texture, nullptr) << i;
        EXPECT_EQ(bindings[i].texture->data, bytes_of(expected[i])) << i;
    }
    EXPECT_EQ(bindings[1].texture->relative_id(), "oak_2.png");
    EXPECT_EQ(bindings[3].texture->relative_id(), "oak_2_2.png");

    // Exported side by side, every image keeps its own file.
    const std::string out = dir_.file("export/");
    std::filesystem::create_directories(out);
    std::set<std::string> names;
    for (const TEXTURE_BINDING& b : bindings) {
        // write_image_file returns 1 on success. Four distinct export names show that no image
        // overwrote another.
        ASSERT_EQ(b.texture->write_image_file(out), 1);
        names.insert(b.texture->export_file_name());
        EXPECT_EQ(read_file(out + b.texture->export_file_name()), std::string(b.texture->data.begin(), b.texture->data.end()));
    }
    EXPECT_EQ(names.size(), 4u);
}

TEST_F(TexturePersistenceTest, CatalogueImagesOfEqualNamesInTwoFoldersExportToTwoFiles) {
    RASTER* one = registry_.find_or_load(put("program/Textures/Cat01/дуб 1.png", solid_png(2, 2, {1, 1, 1, 255})));
    RASTER* two = registry_.find_or_load(put("program/Textures/Cat02/дуб 1.png", solid_png(2, 2, {2, 2, 2, 255})));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->relative_id(), "Textures/Cat01/дуб 1.png");
    EXPECT_EQ(two->relative_id(), "Textures/Cat02/дуб 1.png");
    // The export name is the safe form of the bare file name: "дуб 1" gives 433413 + 02 + 1. The
    // second image with that name gets "_2".
    EXPECT_EQ(one->export_file_name(), "433413021.png");
    EXPECT_EQ(two->export_file_name(), "433413021_2.png");

    const std::string out = dir_.file("export/");
    std::filesystem::create_directories(out);
    EXPECT_EQ(one->write_image_file(out), 1);
    EXPECT_EQ(two->write_image_file(out), 1);
    EXPECT_EQ(read_file(out + "433413021.png"), std::string(one->data.begin(), one->data.end()));
    EXPECT_EQ(read_file(out + "433413021_2.png"), std::string(two->data.begin(), two->data.end()));

    const std::string missing = dir_.file("no such folder/");
    // A missing target folder gives 0 and logs the full path that failed.
    EXPECT_EQ(one->write_image_file(missing), 0);
    EXPECT_NE(log_text().find("Невозможно открыть файл " + missing + "433413021.png для записи текстуры\n"),
              std::string::npos);
    RASTER empty;
    // A default RASTER has nothing to write and returns 0.
    EXPECT_EQ(empty.write_image_file(out), 0);
}

TEST_F(TexturePersistenceTest, BindingsWithoutUsableIdsGetNoTexture) {
    RASTER* oak = registry_.find_or_load(put("home/oak.png", solid_png(2, 2, {1, 2, 3, 255})));
    ASSERT_NE(oak, nullptr);
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse("<w><texture id=\"\" scale_x=\"2\"/><texture scale_y=\"3\"/>"
                        "<texture id=\"elsewhere.png\" scale_x=\"junk\"/></w>"),
              tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* empty_id = doc.RootElement()->FirstChildElement();
    const tinyxml2::XMLElement* no_id = empty_id->NextSiblingElement();
    const tinyxml2::XMLElement* unknown = no_id->NextSiblingElement();

    // Start each load from a bound texture with scales 5, so changes made by the element show.
    TEXTURE_BINDING binding = bind(oak, 5, 5);
    // An empty id clears the texture, and the scale missing from the element comes back as 1.
    binding.load_from_element(*empty_id, registry_);
    EXPECT_EQ(binding.texture, nullptr);
    EXPECT_EQ(binding.scale_x, 2);
    EXPECT_EQ(binding.scale_y, 1);

    binding = bind(oak, 5, 5);
    // Without an id attribute the old texture stays, while the missing scale_x still becomes 1.
    binding.load_from_element(*no_id, registry_);
    EXPECT_EQ(binding.texture, oak) << "kept without an id attribute";
    EXPECT_EQ(binding.scale_x, 1);
    EXPECT_EQ(binding.scale_y, 3);

    // An embedded image the section lacks is looked for below data_dir and not found.
    binding.load_from_element(*unknown, registry_);
    // scale_x "junk" leaves scale_x at 1.
    EXPECT_EQ(binding.texture, nullptr);
    EXPECT_EQ(binding.scale_x, 1);
    EXPECT_NE(log_text().find("Невозможно открыть файл " + program_ + "elsewhere.png для чтения\n"), std::string::npos);
}

// Damaged `texture` elements of the `textures` section leave the texture invalid.
TEST_F(TexturePersistenceTest, DamagedTextureElementsStayInvalid) {
    const std::string png = solid_png(2, 2, {7, 7, 7, 255});
    const std::string hex = to_texture_hex(bytes_of(png));
    const std::string size = std::to_string(png.size());
    struct Case {
        std::string xml;
        const char* logged;
    };
    // Each element is damaged in one way, and each case's log message must appear once more
    // afterwards. A declared size of 2147483647 is reported as short data, the same as a truncated
    // hex text.
    const Case cases[] = {
        {"<texture size=\"" + size + "\" load_src=\"0\">" + hex + "</texture>", "Текстура без атрибута id пропущена\n"},
        {"<texture id=\"short.png\" size=\"" + size + "\" load_src=\"0\">" + hex.substr(0, hex.size() - 1) + "</texture>",
         "Данные текстуры short.png в XML короче заявленного размера"},
        {"<texture id=\"huge.png\" size=\"2147483647\" load_src=\"0\">" + hex + "</texture>",
         "Данные текстуры huge.png в XML короче заявленного размера"},
        {"<texture id=\"negative.png\" size=\"-5\" load_src=\"0\">" + hex + "</texture>",
         "Неверный размер текстуры negative.png"},
        {"<texture id=\"notext.png\" size=\"" + size + "\" load_src=\"0\"/>",
         "Ошибка загрузки текстуры notext.png  из XML\n"},
        {"<texture id=\"child.png\" size=\"" + size + "\" load_src=\"0\"><x/>" + hex + "</texture>",
         "Ошибка загрузки текстуры child.png  из XML\n"},
        {"<texture id=\"garbage.png\" size=\"4\" load_src=\"0\">zzzzzzzz</texture>", "Ошибка загрузки текстуры: "},
        {"<texture id=\"cut.png\" size=\"40\" load_src=\"0\">" + hex.substr(0, 80) + "</texture>",
         "Ошибка загрузки текстуры: "},
        {"<texture id=\"Textures/missing.png\" size=\"10\" load_src=\"2\"/>", "Невозможно открыть файл "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml.substr(0, 60));
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.Parse(c.xml.c_str()), tinyxml2::XML_SUCCESS);
        // Counts taken before the case, so each check measures only what this element added.
        const size_t count = registry_.count();
        const int logged = count_occurrences(log_text(), c.logged);
        EXPECT_EQ(registry_.register_from_element(*doc.RootElement()), nullptr);
        // Entries left by earlier failed cases stay in the registry; each of them must still be
        // invalid.
        for (size_t i = 0; i < registry_.count(); ++i) EXPECT_FALSE(registry_.at(i)->is_valid());
        EXPECT_EQ(count_occurrences(log_text(), c.logged), logged + 1);
        // An element without an id must add no registry entry. Elements with an id are not checked
        // for count.
        if (c.xml.find(" id=") == std::string::npos) {
            EXPECT_EQ(registry_.count(), count);
        }
    }

    // A texture that failed is loaded again from a good element under the same key.
    tinyxml2::XMLDocument good;
    ASSERT_EQ(good.Parse(("<texture id=\"short.png\" size=\"" + size + "\" load_src=\"0\">" + hex + "</texture>").c_str()),
              tinyxml2::XML_SUCCESS);
    // The good element reuses the key "short.png", which failed above, and must now load with the
    // expected bytes.
    RASTER* fixed = registry_.register_from_element(*good.RootElement());
    ASSERT_NE(fixed, nullptr);
    // The id of the loaded texture is expected to be 0.
    EXPECT_EQ(fixed->id, 0);
    EXPECT_EQ(fixed->data, bytes_of(png));
}

}  // namespace
}  // namespace tess::test

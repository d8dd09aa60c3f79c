// The presets of a catalogue picture, kept beside it in a ".params" file: an INI text with the
// section "Params" and the keys "Scale" (track-bar position, -1: none) and "Mirror".
#pragma once

#include <QString>

#include <optional>

struct TextureParams final {
    bool mirror = false;
    int scale = -1;

    // "picture.jpg" -> "picture.params" in the same folder.
    static QString fileFor(const QString& picture);

    // The presets of the file; missing or malformed keys keep their defaults. nullopt when the file
    // cannot be read (UTF-16 and UTF-8 are both read).
    static std::optional<TextureParams> read(const QString& fileName);
    // The three lines "[Params]", "Scale=…", "Mirror=…" (boolean as "0" or "-1").
    QString text() const;
    // Writes text() as UTF-16 with a byte-order mark; false with the reason in error on failure.
    bool write(const QString& fileName, QString* error = nullptr) const;
};

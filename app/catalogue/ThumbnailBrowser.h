// The gallery's thumbnail view: every picture of a folder as a 163 x 163 cell, a hand pointer over
// a thumbnail and the arrow elsewhere.
#pragma once

#include <QListWidget>

class ThumbnailBrowser final : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kCell = 163;
    static constexpr int kVerticalBorder = 16;
    static constexpr int kPathRole = Qt::UserRole;

    explicit ThumbnailBrowser(QWidget* parent = nullptr);

    // Replaces the thumbnails with the pictures of folder, in natural order of their names; files
    // that are no pictures are left out. captions: whether names are shown under the pictures.
    void fill(const QString& folder, bool captions);
    // The file of the selected thumbnail; empty when none is selected.
    QString selectedFile() const;
    // Selects the thumbnail of fileName (case-insensitive) and scrolls it into view; false if absent.
    bool selectFile(const QString& fileName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void layoutCells();
    void updateCursor(const QPoint& viewportPoint);
};

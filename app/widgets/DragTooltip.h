// Handing the engine the picture that follows the pointer during a drag started in a list, and
// giving the pointer to the scene.
#pragma once

class EngineBinding;
class QImage;

namespace DragTooltip {

// Puts picture into an X pixmap of the screen's depth, hands it to the engine's tooltip window and
// moves the tooltip beside the pointer. The engine copies the pixmap; it is freed here.
void show(const EngineBinding& engine, const QImage& picture);

// Shows the picture of the drag in progress tinted red while the element cannot go where the
// pointer is, and as it is again once it can. Nothing happens without a picture shown by show.
void showRefused(const EngineBinding& engine, bool refused);

// The picture tinted red, as a refused drag shows it.
QImage refusedPicture(const QImage& picture);

// Releases the pointer grab the X server gave us while the button is down in one of our lists: a
// scene grabs the pointer on its own connection for the drag, and the server refuses that grab
// while ours lasts.
void releasePointer();

}  // namespace DragTooltip

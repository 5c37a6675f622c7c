// The scene objects of the player window: pictures and one-line texts laid
// over the background, stacked in the order of the frame's depth list.
#include "ui/unit1.h"

namespace ui {
namespace {

using engine::ObjectKind;

// The original platform's screen resolution, which turns points into pixels.
constexpr int kPixelsPerInch = 96;

platform::Pitch PitchOf(int32_t value) {
  switch (value & 0xFF) {
    case 1:
      return platform::Pitch::Variable;
    case 2:
      return platform::Pitch::Fixed;
    default:
      return platform::Pitch::Default;
  }
}

// The font steps run in a fixed order over the platform's default font, so
// "height" always wins over "size" and an empty face keeps the default one.
platform::Font TextObjectFont(const engine::TextObjectLook& look) {
  platform::Font font;
  const int64_t points = static_cast<int64_t>(look.size) * kPixelsPerInch;
  font.height = -static_cast<int>((points + (points >= 0 ? 36 : -36)) / 72);
  font.colour = look.colour;
  font.height = look.height;
  font.pitch = PitchOf(look.pitch);
  if (!look.face.empty()) font.face = look.face;
  font.charset = static_cast<uint8_t>(look.charset & 0xFF);
  font.bold = look.styles[0];
  font.italic = look.styles[1];
  font.underline = look.styles[2];
  font.strikeOut = look.styles[3];
  return font;
}

}  // namespace

// The pictures are all loaded first, side by side; an object whose picture
// failed still ends the creation at its own place in the stacking order.
void TForm1::CreateObjects(const std::vector<engine::SceneObject>& objects) {
  std::vector<platform::HostFile> files;
  for (const engine::SceneObject& object : objects) {
    if (object.planned.kind == ObjectKind::Image) files.push_back(object.planned.picture);
  }
  std::vector<platform::LoadedPicture> pictures = platform::LoadPictureFiles(files);
  auto picture = pictures.begin();
  for (const engine::SceneObject& object : objects) {
    if (object.planned.kind == ObjectKind::Image) {
      CreateImageObject(object, *picture++);
    } else {
      CreateTextObject(object);
    }
  }
}

// An object pressed may be released by its own transition; the controls
// free it only after its event has been handled.
void TForm1::ReleaseObjects() {
  for (platform::Picture* object : ImageObjects) fon.Release(*object);
  ImageObjects.clear();
  for (platform::Label* object : TextObjects) fon.Release(*object);
  TextObjects.clear();
}

void TForm1::CreateImageObject(const engine::SceneObject& object, platform::LoadedPicture& loaded) {
  auto& picture = fon.Add<platform::Picture>();
  ImageObjects.push_back(&picture);
  // Hidden until its picture is in: one that cannot be read is never shown.
  picture.SetVisible(false);
  picture.SetStretch(true);
  picture.OnMouseDown = [this, number = object.planned.number](platform::Control&, platform::MouseButton) {
    ImageObjectMouseDown(number);
  };
  picture.SetBounds(object.rect.x, object.rect.y, object.rect.w, object.rect.h);
  if (loaded.error) std::rethrow_exception(loaded.error);
  picture.SetPicture(std::move(loaded.bitmap));
  picture.SetVisible(true);
}

void TForm1::CreateTextObject(const engine::SceneObject& object) {
  auto& label = fon.Add<platform::Label>();
  TextObjects.push_back(&label);
  label.SetTransparent(true);
  label.OnMouseDown = [this, number = object.planned.number](platform::Control&, platform::MouseButton) {
    TextObjectMouseDown(number);
  };
  label.OnMouseEnter = [this](platform::Control& control) { LabelMouseEnter(static_cast<platform::Label&>(control)); };
  label.OnMouseLeave = [this](platform::Control& control) { LabelMouseLeave(static_cast<platform::Label&>(control)); };
  label.SetBounds(object.rect.x, object.rect.y, object.rect.w, object.rect.h);
  label.SetCaptionAndFont(object.look.text, TextObjectFont(object.look));
}

}  // namespace ui

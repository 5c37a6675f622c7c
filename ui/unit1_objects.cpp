// The scene objects of the player window: pictures and one-line texts laid
// over the background, stacked in the order of the frame's depth list.
#include "ui/unit1.h"

namespace ui {
namespace {

using engine::ObjectKind;

platform::Font FontOf(const engine::ObjectFont& object) {
  platform::Font font;
  font.face = object.face.empty() ? platform::kDefaultFace : object.face;
  font.height = object.height;
  font.pitch = object.pitch == 1   ? platform::Pitch::Variable
               : object.pitch == 2 ? platform::Pitch::Fixed
                                   : platform::Pitch::Default;
  font.charset = object.charset;
  font.bold = object.styles[0];
  font.italic = object.styles[1];
  font.underline = object.styles[2];
  font.strikeOut = object.styles[3];
  font.colour = object.colour;
  return font;
}

}  // namespace

// The pictures are all loaded first, side by side; an object whose picture
// failed still ends the creation at its own place in the stacking order.
void TForm1::CreateObjects(const std::vector<engine::SceneObject>& objects) {
  std::vector<platform::PictureToLoad> files;
  for (const engine::SceneObject& object : objects) {
    if (object.planned.kind == ObjectKind::Image) {
      files.push_back({object.planned.picture, ShownBy(engine::PictureRole::Object, object.rect)});
    }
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
  label.SetCaptionAndFont(object.look.text, FontOf(engine::TextObjectFont(object.look)));
}

}  // namespace ui

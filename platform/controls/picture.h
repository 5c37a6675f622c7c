#pragma once

#include "platform/controls/control.h"
#include "platform/files/host_file.h"
#include "platform/pictures/bitmap.h"

namespace platform {

// A picture control: its picture drawn from its top-left corner, or
// stretched to its size without keeping the proportions. An auto-sized
// picture takes its picture's size whenever the picture changes.
class Picture : public Control {
 public:
  Picture() : Control(false) {}

  void SetStretch(bool stretch);
  void SetAutoSize(bool autoSize);
  // Throws Error when the file cannot be opened or read; the picture stays.
  void LoadPictureFile(const HostFile& file);
  void SetPicture(SharedBitmap picture);
  const SharedBitmap& GetPicture() const { return picture_; }

 protected:
  void Paint(Painter& painter, int x, int y) override;

 private:
  SharedBitmap picture_;
  bool stretch_ = false;
  bool autoSize_ = false;
};

}  // namespace platform

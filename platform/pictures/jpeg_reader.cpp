#include "platform/pictures/jpeg_reader.h"

#include <algorithm>
#include <csetjmp>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it; jerror.h names its
// messages; jpegint.h declares libjpeg's modules, whose methods a program
// may replace.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
#define JPEG_INTERNALS
#include <jpegint.h>
// clang-format on

#include "platform/pictures/cmyk.h"

namespace platform {

// libjpeg reports an error by calling error_exit, which must not return: it
// jumps back to the step that started the work. The steps that set the jump
// hold no object with a destructor, so the jump skips none.
struct JpegReaderState {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  std::jmp_buf jump{};
  char reason[JMSG_LENGTH_MAX] = "";
  bool created = false;
  const unsigned char* data = nullptr;
  size_t size = 0;
  std::vector<JSAMPROW> rows;
  JDIMENSION rowsRead = 0;
  bool endedEarly = false;
  // The size decoded: the picture's own, or its scaled one.
  JDIMENSION width = 0;
  JDIMENSION height = 0;
};

namespace {

JpegReaderState& StateOf(j_common_ptr info) { return *static_cast<JpegReaderState*>(info->client_data); }

[[noreturn]] void OnError(j_common_ptr info) {
  JpegReaderState& state = StateOf(info);
  info->err->format_message(info, state.reason);
  std::longjmp(state.jump, 1);
}

// Warnings are libjpeg's repairs of damaged data, which the picture shows;
// nothing is printed. Data that ends too soon is remembered for the checker.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) StateOf(info).endedEarly = true;
}

bool Create(JpegReaderState& state) {
  if (setjmp(state.jump) != 0) return false;
  jpeg_create_decompress(&state.info);
  return true;
}

bool ReadHeaderOf(JpegReaderState& state, const unsigned char* data, size_t size) {
  state.endedEarly = false;
  if (setjmp(state.jump) != 0) return false;
  jpeg_mem_src(&state.info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&state.info, TRUE);
  state.width = state.info.image_width;
  state.height = state.info.image_height;
  return true;
}

// libjpeg's colour conversion for YCCK, replaced: libjpeg would turn Y, Cb
// and Cr into inks and interleave the planes, and the inks would then be
// turned into colours; here the planes become colours in one step.
void YcckPlanesToColours(j_decompress_ptr info, JSAMPIMAGE planes, JDIMENSION row, JSAMPARRAY output, int rows) {
  for (int i = 0; i < rows; ++i, ++row) {
    YcckToRgb({planes[0][row], planes[1][row], planes[2][row], planes[3][row]}, reinterpret_cast<uint32_t*>(output[i]),
              info->output_width);
  }
}

// Fills state.rows from the top; a picture whose error comes after its last
// row (damaged data after the picture) is whole all the same. The count is
// kept apart from libjpeg's, which an error may leave as the last picture
// left it.
void ReadRowsOf(JpegReaderState& state, J_COLOR_SPACE space, JDIMENSION columns) {
  state.rowsRead = 0;
  if (setjmp(state.jump) != 0) return;
  state.info.out_color_space = space;
  jpeg_start_decompress(&state.info);
  // The left columns alone: libjpeg-turbo decodes the blocks under them.
  if (columns < state.info.output_width) {
    JDIMENSION left = 0;
    jpeg_crop_scanline(&state.info, &left, &columns);
  }
  // Rows of 4 bytes a pixel for YCCK too: the conversion that replaces
  // libjpeg's writes B, G, R, X.
  if (space == JCS_YCCK) state.info.cconvert->color_convert = YcckPlanesToColours;
  const auto rows = static_cast<JDIMENSION>(state.rows.size());
  while (state.info.output_scanline < rows) {
    const JDIMENSION row = state.info.output_scanline;
    jpeg_read_scanlines(&state.info, &state.rows[row], rows - row);
    state.rowsRead = state.info.output_scanline;
  }
  // The rows below are not decoded: the reading ends here.
  if (rows < state.info.output_height) {
    jpeg_abort_decompress(&state.info);
  } else {
    jpeg_finish_decompress(&state.info);
  }
}

}  // namespace

JpegReader::JpegReader() : state_(std::make_unique<JpegReaderState>()) {
  state_->info.err = jpeg_std_error(&state_->errors);
  state_->errors.error_exit = OnError;
  state_->errors.emit_message = OnMessage;
  state_->info.client_data = state_.get();
  state_->created = Create(*state_);
}

JpegReader::~JpegReader() {
  if (state_->created) jpeg_destroy_decompress(&state_->info);
}

bool JpegReader::Ready() const { return state_->created; }

bool JpegReader::ReadHeader(const unsigned char* data, size_t size) {
  state_->reason[0] = '\0';
  state_->data = data;
  state_->size = size;
  return ReadHeaderOf(*state_, data, size);
}

int JpegReader::Width() const { return static_cast<int>(state_->width); }

int JpegReader::Height() const { return static_cast<int>(state_->height); }

void JpegReader::ScaleDown(int denominator) {
  state_->info.scale_num = 1;
  state_->info.scale_denom = static_cast<unsigned int>(denominator);
  // Only a reader without a header fails here; it then decodes unscaled.
  if (setjmp(state_->jump) != 0) {
    state_->info.scale_denom = 1;
    return;
  }
  jpeg_calc_output_dimensions(&state_->info);
  state_->width = state_->info.output_width;
  state_->height = state_->info.output_height;
}

JpegReader::Pixels JpegReader::PixelKind() const {
  switch (state_->info.jpeg_color_space) {
    case JCS_CMYK:
      return Pixels::Cmyk;
    case JCS_YCCK:
      return Pixels::Ycck;
    default:
      return Pixels::Bgrx;
  }
}

int JpegReader::ReadPixels(unsigned char* pixels, size_t pitch, int columns, int rows) {
  const auto height = static_cast<size_t>(std::clamp(rows, 0, Height()));
  state_->rows.resize(height);
  for (size_t y = 0; y < height; ++y) state_->rows[y] = pixels + y * pitch;
  // YCCK is read in its own space, which has four bytes a pixel as the
  // bitmap does, and turned into colours on the way (YcckPlanesToColours).
  const Pixels kind = PixelKind();
  ReadRowsOf(*state_,
             kind == Pixels::Cmyk   ? JCS_CMYK
             : kind == Pixels::Ycck ? JCS_YCCK
                                    : JCS_EXT_BGRX,
             static_cast<JDIMENSION>(std::clamp(columns, 1, Width())));
  return static_cast<int>(state_->rowsRead);
}

size_t JpegReader::BytesRead() const {
  const jpeg_source_mgr* source = state_->info.src;
  // At the end of the data libjpeg reads an end marker of its own.
  if (source == nullptr || source->next_input_byte < state_->data ||
      source->next_input_byte > state_->data + state_->size) {
    return state_->size;
  }
  return static_cast<size_t>(source->next_input_byte - state_->data);
}

bool JpegReader::EndedEarly() const { return state_->endedEarly; }

void JpegReader::Finish() { jpeg_abort_decompress(&state_->info); }

std::string JpegReader::Reason() const { return state_->reason; }

}  // namespace platform

/*
 * Walks the folder tree one folder at a time in a modal form and gives back the folder that was
 * open when the user took it. Enter is where the listing changes: it sets folder_, entries_ and
 * the list's items together, so a row's index also finds its path. Keys, double-clicks and buttons
 * lead to Enter, GoUp or Finish, and Finish only sets flags that the nested event loop in Choose
 * watches.
 */
#include "app/library/folder_browser.h"

#include <algorithm>
#include <utility>

#include "app/library/library_scan.h"
#include "platform/desktop/event_loop.h"
#include "platform/desktop/stage.h"
#include "platform/files/folder_entries.h"
#include "platform/text/cp1251.h"
#include "platform/text/letter_case.h"

namespace app {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::vector<std::filesystem::path> FoldersIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> folders;
  platform::ForEachFolderEntry(folder.string(), [&](std::string_view name, platform::EntryKind kind) {
    if (name.starts_with('.')) return;
    const std::filesystem::path path = folder / name;
    std::error_code error;
    // An entry of another kind may still be a link to a folder, and is_directory follows it; with
    // the error code a dangling link counts as no folder instead of throwing.
    if (kind == platform::EntryKind::Folder || std::filesystem::is_directory(path, error)) folders.push_back(path);
  });
  std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) {
    return platform::LowerCase1251(ShownName(a.filename())) < platform::LowerCase1251(ShownName(b.filename()));
  });
  return folders;
}

platform::Button& MakeButton(platform::Form& form, const char8_t* caption, int left) {
  platform::Button& button = form.Add<platform::Button>();
  button.SetCaption(platform::Win1251(caption));
  button.SetBounds(left, kHeight - 44, 120, 28);
  return button;
}

}  // namespace

FolderBrowser::FolderBrowser(const std::filesystem::path& start)
    : Form(platform::Win1251(u8"Выбор папки с играми")),
      title_(Add<platform::Label>()),
      path_(Add<platform::Label>()),
      hint_(Add<platform::Label>()),
      list_(Add<platform::ListBox>()),
      choose_(MakeButton(*this, u8"Выбрать", kWidth - 272)),
      cancel_(MakeButton(*this, u8"Отмена", kWidth - 144)) {
  SetBounds(0, 0, kWidth, kHeight);
  title_.SetBounds(16, 14, 0, 0);
  title_.SetCaptionAndFont(platform::Win1251(u8"Выберите папку, где лежат игры"),
                           {.face = platform::kDefaultFace, .height = -16, .bold = true});
  path_.SetFitWidth(kWidth - 32);
  path_.SetBounds(16, 44, 0, 0);
  hint_.SetBounds(16, kHeight - 38, 0, 0);
  hint_.SetFitWidth(kWidth - 300);
  hint_.SetCaptionAndFont(
      platform::Win1251(u8"Return: войти в папку; Backspace: на уровень выше; «Выбрать»: добавить открытую папку"),
      {.face = platform::kDefaultFace, .height = -11, .colour = platform::kClGrayText});
  list_.SetBounds(16, 66, kWidth - 32, kHeight - 126);
  choose_.OnClick = [this](platform::Control&) { Finish(true); };
  cancel_.OnClick = [this](platform::Control&) { Finish(false); };
  list_.OnDoubleClick = [this](platform::Control&) { EnterMarked(); };
  OnKeyDown = list_.OnKeyDown = [this](platform::Control&, int key, bool) { KeyPressed(key); };
  // A button presses itself with Return and Space.
  choose_.OnKeyDown = cancel_.OnKeyDown = [this](platform::Control&, int key, bool) {
    // Passed on, Return would also enter the marked folder, and Choose would give back that one
    // instead of the folder the user had open.
    if (key != platform::kKeyReturn && key != platform::kKeySpace) KeyPressed(key);
  };
  OnCloseRequest = [this](platform::Form&) { Finish(false); };
  platform::JoinStage(*this);
  SetFocus(&list_);
  Enter(start);
}

std::optional<std::filesystem::path> FolderBrowser::Choose(platform::Form& owner) {
  finished_ = chosen_ = false;
  SetModalFor(&owner);
  Show();
  BringToFront();
  // A form hidden in some other way ends the loop too; chosen_ is still false then, so the result
  // is nothing.
  platform::RunEventLoop([this] { return finished_ || !IsShown(); }, this);
  Hide();
  if (chosen_) return folder_;
  return std::nullopt;
}

void FolderBrowser::Enter(const std::filesystem::path& folder) {
  // EnterMarked passes a reference into entries_, which is replaced below, so `folder` must not be
  // read after this line.
  folder_ = folder.lexically_normal();
  // A trailing slash leaves an empty last name: "/home/u/" becomes "/home/u", as GoUp's comparison
  // with the listed paths needs; "/" stays as it is.
  if (folder_.has_parent_path() && !folder_.has_filename()) folder_ = folder_.parent_path();
  entries_ = FoldersIn(folder_);
  std::vector<std::string> items;
  items.reserve(entries_.size() + 1);
  if (folder_ != folder_.root_path()) {
    entries_.insert(entries_.begin(), folder_.parent_path());
    items.push_back(platform::Win1251(u8".. (на уровень выше)"));
  }
  // Starts at 1 when the way up is in both lists and at 0 at the root, so a row and its path keep
  // the same index.
  for (size_t at = items.size(); at < entries_.size(); ++at) items.push_back(ShownName(entries_[at].filename()));
  list_.SetItems(std::move(items));
  list_.SetItemIndex(entries_.empty() ? -1 : 0);
  path_.SetCaption(ShownName(folder_));
}

void FolderBrowser::KeyPressed(int key) {
  if (key == platform::kKeyReturn) EnterMarked();
  if (key == platform::kKeyBack) GoUp();
  if (key == platform::kKeyEscape) Finish(false);
}

// Taking the ".." row goes up as well, but the first row is marked afterwards, not the folder left
// as in GoUp.
void FolderBrowser::EnterMarked() {
  const int marked = list_.ItemIndex();
  if (marked >= 0 && marked < static_cast<int>(entries_.size())) Enter(entries_[marked]);
}

// The folder left stays marked, as the way back into it.
void FolderBrowser::GoUp() {
  if (folder_ == folder_.root_path()) return;
  const std::filesystem::path left = folder_;
  Enter(folder_.parent_path());
  // A hidden folder is not listed, so coming up from one finds nothing and the first row stays
  // marked.
  const auto at = std::find(entries_.begin(), entries_.end(), left);
  if (at != entries_.end()) list_.SetItemIndex(static_cast<int>(at - entries_.begin()));
}

void FolderBrowser::Finish(bool chosen) {
  chosen_ = chosen;
  finished_ = true;
}

}  // namespace app

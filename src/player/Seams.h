#pragma once
// What the player needs from the desktop: message boxes and a help viewer. The program
// uses SDL boxes and the desktop's viewer; tests record what would have been shown.

#include <string>
#include <string_view>

namespace tunvox {

enum class BoxIcon { None, Exclamation };
enum class BoxButtons { Ok, OkCancel };
enum class BoxAnswer { Ok, Cancel };

inline constexpr const char* kCaption = "Tunvox";

struct Box {
  std::string text;
  std::string caption = kCaption;
  BoxIcon icon = BoxIcon::Exclamation;
  BoxButtons buttons = BoxButtons::Ok;
};

class MessageBoxes {
public:
  virtual ~MessageBoxes() = default;
  // Shows the box and returns the button chosen. May be called off the player's thread.
  virtual BoxAnswer show(const Box& box) = 0;
};

class HelpViewer {
public:
  virtual ~HelpViewer() = default;
  // Opens the help page at an anchor ("options", "troubleshooting"), or at its top when
  // the anchor is empty, without waiting for the viewer.
  virtual void open(const std::string& helpPath, std::string_view anchor) = 0;
};

}  // namespace tunvox

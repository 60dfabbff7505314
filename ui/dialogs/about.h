// The about box, and the addresses of the product's publisher that it and
// the newsletter dialogs show.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "core/state.h"

class QLabel;

namespace tw {

namespace gfx {
class ResourceLibrary;
}

// The version line shown under the product name in the about box.
inline constexpr const char* kVersionText = "Version 3.00";
inline constexpr const char* kWebSite = "www.tarnwell2000.example";
inline constexpr const char* kInfoMail = "info@tarnwell2000.example";
inline constexpr const char* kSalesMail = "sales@tarnwell2000.example";
inline constexpr const char* kSupportMail = "support@tarnwell2000.example";
inline constexpr const char* kNewsletterMail = "news@tarnwell2000.example";
inline constexpr const char* kNewsletterPage = "www.tarnwell2000.example/newsletter.htm";
inline constexpr int kAboutHelpContext = 2005;

// Opens an address: kind "HTTP" or "EMAIL".
using AddressOpener = std::function<void(const std::string& kind, const std::string& address)>;

// A modal information dialog. Each lbl*Click method does what clicking its link does, passing a
// kind and an address to the AddressOpener given at construction.
class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  AboutDialog(GameContext& ctx, const gfx::ResourceLibrary& library, AddressOpener open,
              QWidget* parent);

  void lblWebClick();
  void lblMailClick();
  void lblMailMarkClick();
  void lblMailSupportClick();
  // Turns true on the first showEvent and never goes back to false, so an instance plays the about
  // sound at most once.
  bool SoundPlayed() const { return sound_played_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Held by reference: the context must outlive the dialog, because showEvent reads settings and
  // the sound port from it.
  GameContext& ctx_;
  AddressOpener open_;
  bool sound_played_ = false;
};

}  // namespace tw

// The GP menu and the sponsor menu in the editor scene. Both sit at the centre of the screen on a backing, their
// content scaled down to fit narrow windows (MenuFit). The GP menu: the title, the five packs (each with its GP and
// its price), the store message, the video block and the sponsor block, the way back. Every text is a
// localisation key or is set by the menu in the player's language.
#include "game/editor/EditorControl.h"
#include "game/editor/EditorMenus.h"
#include "game/editor/GPMenu.h"
#include "game/editor/SponsorMenu.h"
#include "game/ui/MenuFit.h"
#include "game/ui/MenuKit.h"
#include "game/ui/Palette.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIPanel.h"
#include "uikit/UIRoot.h"
#include "uikit/UISprite.h"

namespace game {
namespace {
using palette::kGold;
using palette::kPale;

uikit::UISprite* Backing(engine::Object& parent, glm::ivec2 size, glm::vec2 at = {0.0f, 0.0f}) {
  uikit::UISprite* s = AddSprite(parent, "Backing", "panel", size, at, {0.05f, 0.08f, 0.18f, 0.9f});
  s->SetType(uikit::UISprite::Type::Sliced);
  s->depth = 1;
  return s;
}

void Tint(uikit::UIButton* b, const glm::vec4& c) {
  if (auto* sprite = b->object().GetComponent<uikit::UISprite>()) sprite->SetColor(c);
}

// A button whose title the menu writes itself (plain text, not a key).
uikit::UILabel* TitleSetByCode(uikit::UIButton* b, int fontSize) {
  uikit::UILabel* l = AddLabel(b->object(), "Label", "", fontSize, {0, 0});
  l->depth = 11;
  return l;
}

engine::Object* BuildSponsor(MainSceneRefs& refs) {
  uikit::UIPanel* panel = AddPanel(*refs.uiRoot, "SponsorMenu", 6);
  engine::Object& m = panel->object();
  auto* menu = m.AddComponent<SponsorMenu>();
  menu->control = refs.control;
  engine::Object* content = AddGroup(m, "Content");
  auto* fit = content->AddComponent<MenuFit>();
  fit->root = refs.root;
  fit->designSize = {760.0f, 560.0f};
  Backing(*content, {740, 540});
  AddLabel(*content, "Title", "Sponsor GP", 40, {0, 220});
  menu->messageLabel = AddLabel(*content, "MessageLabel", "", 30, {0, 40});
  engine::Object* all = AddGroup(*content, "All");
  menu->all = all;
  AddLabel(*all, "Explain", "Finish sponsor offers to earn GP", 26, {0, 130}, kPale);
  AddLabel(*all, "ExplainClaim", "Then claim the GP you earned", 26, {0, 85}, kPale);
  engine::Object* self = &m;
  menu->CollectButton =
      &AddButton(*all, "CollectButton", "Open Sponsor", {300, 84}, {-165, -60}, self, "OnClickCollectButton")->object();
  uikit::UIButton* claim =
      AddButton(*all, "ClaimButton", "Claim GP", {300, 84}, {165, -60}, self, "OnClickClaimButton");
  Tint(claim, {0.15f, 0.45f, 0.3f, 0.95f});
  menu->ClaimButton = &claim->object();
  menu->CloseButton =
      &AddButton(*content, "CloseButton", "Back", {200, 64}, {-120, -200}, self, "BackToPreviousMenu")->object();
  menu->OkButton = &AddButton(*content, "OkButton", "OK", {200, 64}, {120, -200}, self, "OnClickOkButton")->object();
  m.SetActive(false);
  return &m;
}
} // namespace

engine::Object* BuildGPMenu(MainSceneRefs& refs) {
  uikit::UIPanel* panel = AddPanel(*refs.uiRoot, "GPMenu", 6);
  engine::Object& m = panel->object();
  auto* menu = m.AddComponent<GPMenu>();
  menu->control = refs.control;
  engine::Object* self = &m;

  engine::Object* content = AddGroup(m, "Content");
  auto* fit = content->AddComponent<MenuFit>();
  fit->root = refs.root;
  menu->fit = fit;
  // One backing for both arrangements: the wide one fills most of it, the narrow one stands inside it.
  menu->backing = Backing(*content, {1220, 700});
  uikit::UILabel* title = AddLabel(*content, "Title", "Get GP", 44, {0, 290});
  menu->title = &title->object();

  engine::Object* packs = AddGroup(*content, "PriceButtons");
  menu->priceButtons = packs;
  for (int i = 0; i < GPMenu::kPacks; ++i) {
    const std::string name = "Pack" + std::to_string(i);
    uikit::UIButton* b = AddButton(*packs, name, "", {216, 230}, {0, 0}, self, "OnClickBuyButton" + std::to_string(i));
    engine::Object& o = b->object();
    AddSprite(o, "Coin", "gp", {64, 64}, {0, 50})->depth = 12;
    uikit::UILabel* amount = AddLabel(o, "AmountLabel", "", 32, {0, -15}, kGold);
    amount->depth = 12;
    menu->amountLabel[static_cast<size_t>(i)] = amount;
    uikit::UILabel* price = AddLabel(o, "PriceLabel", "", 28, {0, -70});
    price->depth = 12;
    menu->priceLabel[static_cast<size_t>(i)] = price;
    menu->packButton[static_cast<size_t>(i)] = &o;
  }
  menu->menuMessage = AddLabel(*content, "MenuMessage", "", 30, {0, -140}, kPale);

  engine::Object* reward = AddGroup(*content, "RewardMenu", {0, -280});
  menu->rewardMenu = reward;
  uikit::UIButton* video = AddButton(*reward, "VideoButton", "", {380, 90}, {0, 0}, self, "OnClickGetFreeGP");
  Tint(video, {0.8f, 0.45f, 0.12f, 0.95f});
  menu->rewardLabel = TitleSetByCode(video, 26);
  uikit::UILabel* rewardMessage = AddLabel(*reward, "RewardMessage", "", 28, {0, 72});
  rewardMessage->depth = 30;
  menu->rewardMessage = rewardMessage;

  engine::Object* sponsor = AddGroup(*content, "SponsorBlock", {220, -280});
  menu->sponsorMenu = sponsor;
  uikit::UIButton* sponsorButton =
      AddButton(*sponsor, "SponsorButton", "Sponsor GP", {380, 90}, {0, 0}, self, "OnClickSponsorButton");
  Tint(sponsorButton, {0.15f, 0.45f, 0.3f, 0.95f});

  menu->exitButton =
      &AddButton(*content, "BackButton", "Back", {160, 70}, {520, -280}, self, "BackToPreviousMenu")->object();
  refs.sponsorMenu = BuildSponsor(refs);
  m.SetActive(false);
  return &m;
}

} // namespace game

/*
 * Puts purchase questions to the player's dialog, taps window pixels, and checks which yes-or-no
 * answers come back and how often. The fixture's answers_ list collects them in order, while
 * ClicksBeneath() tells whether a tap went through to the canvas under the overlay. Most tests
 * call the presenter directly; one runs it in an engine where no overlay was added. The last
 * fixture installs the presenters beside the service hub and follows a purchase from
 * InitiatePurchase through the dialog to the listener's callbacks. There the presenters are
 * installed and two seconds are stepped before any purchase starts.
 */
#include "engine/services/window_purchase_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/local_purchase_service.h"
#include "engine/services/window_service_overlay.h"
#include "tests/engine/services/services_test_support.h"
#include "tests/engine/services/window_overlay_fixture.h"

namespace pf::test {
namespace {

// The id stays "pack" whatever the title, so a test can leave the title empty and still know which
// name to expect in the dialog.
Product Pack(const char* title, const char* price) {
  Product p;
  p.definition.id = "pack";
  p.metadata.localizedTitle = title;
  p.metadata.localizedPriceString = price;
  return p;
}

class WindowPurchasePresenterTest : public WindowOverlayTest {
 protected:
  // Appends each answer rather than keeping the last one, so a question answered twice would show
  // as two entries and a question still open as none.
  void Ask(const Product& product = Pack("Coin pack", "$1.99")) {
    presenter_.ConfirmPurchase(product, [this](bool confirmed) { answers_.push_back(confirmed); });
  }

  // The base class constructor has already added the overlay to engine() by the time this member
  // is built.
  WindowPurchasePresenter presenter_{engine()};
  std::vector<bool> answers_;
};

// Places a case can tap; Where() turns them into window pixels.
enum class Spot { Buy, Cancel, Panel, Backdrop };

// One row of the tap table: an empty answers list also means that the dialog must still be open at
// the end.
struct AnswerCase {
  const char* name;
  std::vector<Spot> taps;
  std::vector<bool> answers;
  /// Only taps after the answer get through.
  int tapsReachingTheGame;
};

class WindowPurchaseDialogTaps : public WindowPurchasePresenterTest, public ::testing::WithParamInterface<AnswerCase> {
 protected:
  // Reads the rectangles at the time of the call, so the dialog must have been asked for first.
  // Panel is centred across the dialog but just 4 pixels in from its edge, which keeps it off the
  // buttons; Backdrop is near the window's corner, outside the dialog.
  Vec2 Where(Spot spot) const {
    switch (spot) {
      case Spot::Buy: return overlay_->buyButtonRect().center();
      case Spot::Cancel: return overlay_->cancelButtonRect().center();
      case Spot::Panel: return {overlay_->dialogRect().center().x, overlay_->dialogRect().y + 4};
      case Spot::Backdrop: return {4, 4};
    }
    return {};
  }
};

TEST_P(WindowPurchaseDialogTaps, TheDialogAnswersOnceWithTheButtonTapped) {
  Ask();
  // Each Tap steps a frame of its own, so a second tap meets the state the first one left. In
  // buy_twice_answers_once the first tap gives true and closes the dialog, and the second lands on
  // the canvas beneath, hence one click there.
  for (Spot spot : GetParam().taps) Tap(Where(spot));
  EXPECT_EQ(answers_, GetParam().answers);
  EXPECT_EQ(overlay_->dialogShown(), answers_.empty());
  EXPECT_EQ(ClicksBeneath(), GetParam().tapsReachingTheGame);
}

INSTANTIATE_TEST_SUITE_P(
    WindowPurchaseCases, WindowPurchaseDialogTaps,
    ::testing::Values(AnswerCase{"buy", {Spot::Buy}, {true}, 0}, AnswerCase{"cancel", {Spot::Cancel}, {false}, 0},
                      AnswerCase{"outside_the_buttons_waits", {Spot::Backdrop, Spot::Panel}, {}, 0},
                      AnswerCase{"waits_then_buys", {Spot::Backdrop, Spot::Panel, Spot::Buy}, {true}, 0},
                      AnswerCase{"buy_twice_answers_once", {Spot::Buy, Spot::Buy}, {true}, 1},
                      AnswerCase{"cancel_then_buy_answers_once", {Spot::Cancel, Spot::Buy}, {false}, 1}),
    CaseName{});

TEST_F(WindowPurchasePresenterTest, APressOnBuyReleasedOnCancelAnswersNothing) {
  Ask();
  // Press, move and release are queued together and handled by the single Step below. The press
  // belongs to one button and the release to the other, so neither counts as clicked.
  input_->Push({InputEventType::PointerDown, overlay_->buyButtonRect().center(), {}});
  input_->Push({InputEventType::PointerMove, overlay_->cancelButtonRect().center(), {}});
  input_->Push({InputEventType::PointerUp, overlay_->cancelButtonRect().center(), {}});
  Step();
  EXPECT_TRUE(answers_.empty());
  EXPECT_TRUE(overlay_->dialogShown());
}

TEST_F(WindowPurchasePresenterTest, TheDialogNamesTheProductAndItsLocalisedPrice) {
  Ask(Pack("Coin pack", "$1.99"));
  // The draw list is read after a Render, which draws the dialog's words into it.
  render_->Render();
  const std::string text = render_->drawList().text();
  EXPECT_NE(text.find("Buy Coin pack?"), std::string::npos);
  EXPECT_NE(text.find("$1.99"), std::string::npos);
  EXPECT_NE(text.find("Buy"), std::string::npos);
  EXPECT_NE(text.find("Cancel"), std::string::npos);
}

TEST_F(WindowPurchasePresenterTest, AProductWithoutATitleIsNamedByItsId) {
  Ask(Pack("", "$0.99"));
  render_->Render();
  EXPECT_NE(render_->drawList().text().find("Buy pack?"), std::string::npos);
}

TEST_F(WindowPurchasePresenterTest, TheDialogDimsTheGameAndDrawsItsPanel) {
  // Taken before the question is asked, because the same pixel is compared again once the backdrop
  // covers it. The image beneath is clear, so this is the camera's background colour.
  const Color game = PixelAt(4, 4);
  Ask();
  const Color dimmed = PixelAt(4, 4);
  // The background's blue is 0x99, which is 0.6 of full, so the dimmed pixel has to fall below
  // about 0.36.
  EXPECT_LT(dimmed.b, game.b * 0.6f);
  const ScreenRect panel = overlay_->dialogRect();
  EXPECT_TRUE(Near(PixelAt(static_cast<int>(panel.x) + 30, static_cast<int>(panel.y) + 8), Color::White()));
}

TEST_F(WindowPurchasePresenterTest, ANewQuestionWhileOneIsOpenAnswersTheFirstNo) {
  Ask();
  // The first question is answered false inside this call: no frame is stepped before the check.
  // The Buy tap afterwards therefore belongs to the second question.
  Ask(Pack("Big pack", "$4.99"));
  EXPECT_EQ(answers_, (std::vector<bool>{false}));
  Tap(overlay_->buyButtonRect().center());
  EXPECT_EQ(answers_, (std::vector<bool>{false, true}));
}

TEST_F(WindowPurchasePresenterTest, AnAdOverTheDialogTakesTheTapsUntilItCloses) {
  Ask();
  int closes = 0;
  FullScreenAdEvents events;
  events.closed = [&closes] { ++closes; };
  FullScreenAdView ad;
  ad.format = "INTER";
  overlay_->ShowFullScreen(ad, std::move(events));
  Step();
  // Aims at the Buy button while the ad lies over it; the ad swallows the tap and the dialog stays
  // unanswered. Once the ad's close button is tapped, the same spot answers true.
  Tap(overlay_->buyButtonRect().center());
  EXPECT_TRUE(answers_.empty());
  Tap(overlay_->closeButtonRect().center());
  EXPECT_EQ(closes, 1);
  Tap(overlay_->buyButtonRect().center());
  EXPECT_EQ(answers_, (std::vector<bool>{true}));
}

using WindowPurchasePresenterAlone = TestEngine;

// With no overlay to ask through, the answer is false and arrives before ConfirmPurchase returns,
// so no Step is needed.
TEST_F(WindowPurchasePresenterAlone, WithoutTheOverlayNothingIsBought) {
  WindowPurchasePresenter alone(engine());
  std::vector<bool> answers;
  alone.ConfirmPurchase(Pack("Coin pack", "$1.99"), [&answers](bool confirmed) { answers.push_back(confirmed); });
  EXPECT_EQ(answers, (std::vector<bool>{false}));
}

// --- Installed into the local store ---

class WindowPurchaseThroughTheStore : public ServicesTest {
 protected:
  // Builds the systems in order of need: the presenters take the render system, and the store is
  // initialised last. The two seconds stepped at the end give onInitialized time to set
  // controller_, which Buy() dereferences.
  void SetUp() override {
    input_ = &engine().AddSystem(std::make_unique<Input>(engine()));
    RenderSettings settings;
    settings.loadArt = false;
    settings.fontDir = std::filesystem::path(PINFALL_SOURCE_ASSETS) / "fonts";
    settings.projectFile = dataDir() / "no-project.json";
    auto& render = engine().AddSystem(std::make_unique<RenderSystem>(engine(), settings));
    overlay_ = &InstallWindowServicePresenters(engine(), render);
    PurchaseConfiguration config;
    config.AddProduct("product_1000_coin", ProductType::Consumable);
    PurchaseListener listener;
    listener.onInitialized = [this](PurchaseController& c, PurchaseExtensions&) { controller_ = &c; };
    listener.processPurchase = [this](const PurchaseEventArgs& args) {
      journal_.push_back("process " + args.purchasedProduct.definition.id);
      return PurchaseProcessingResult::Complete;
    };
    listener.onPurchaseFailed = [this](const Product& p, PurchaseFailureReason r) {
      journal_.push_back("failed " + p.definition.id + " " + std::string(PurchaseFailureReasonName(r)));
    };
    hub().purchases().Initialize(std::move(listener), config);
    StepSeconds(2);
  }
  // Works after onInitialized has set controller_, and with the product id registered in SetUp,
  // since the result of WithID is dereferenced directly.
  void Buy() { controller_->InitiatePurchase(*controller_->WithID("product_1000_coin")); }
  void Tap(Vec2 window) {
    input_->Push({InputEventType::PointerDown, window, {}});
    input_->Push({InputEventType::PointerUp, window, {}});
    Step();
  }

  Input* input_ = nullptr;
  WindowServiceOverlay* overlay_ = nullptr;
  PurchaseController* controller_ = nullptr;
  std::vector<std::string> journal_;
};

TEST_F(WindowPurchaseThroughTheStore, BuyingWaitsForThePlayerAndTheirAnswerDecides) {
  ASSERT_NE(controller_, nullptr);
  Buy();
  // Three seconds pass without a tap, and the journal must stay empty: the store neither completes
  // nor fails the purchase by itself.
  StepSeconds(3);
  EXPECT_TRUE(overlay_->dialogShown());
  EXPECT_TRUE(journal_.empty());
  Tap(overlay_->cancelButtonRect().center());
  Step();
  EXPECT_EQ(journal_, (std::vector<std::string>{"failed product_1000_coin UserCancelled"}));

  // Emptied so that the second purchase is judged alone, which also shows that a cancelled
  // purchase does not block a later one.
  journal_.clear();
  Buy();
  Step();
  Tap(overlay_->buyButtonRect().center());
  StepSeconds(3);
  EXPECT_EQ(journal_, (std::vector<std::string>{"process product_1000_coin"}));
  EXPECT_FALSE(overlay_->dialogShown());
}

}  // namespace
}  // namespace pf::test

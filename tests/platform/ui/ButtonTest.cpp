/*
 * Checks what a click runs, which button a screen point lands on, and which buttons a world lists
 * as enabled. Click tests build a Scene whose button has one binding and one code listener. Both
 * append to the global g_calls journal, so its contents show what ran and in what order. Hit tests
 * build a Menu of nested rects and pass pixel positions to Button::at. Because the journal is
 * shared, a new Scene wipes the entries of any earlier one.
 */
#include "platform/ui/Button.hpp"

#include "platform/core/Registry.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Binding;
using engine::BindingArg;
using engine::Button;
using engine::World;

namespace {

// A scene component with a bindable method, as the match controller's PauseGame is.
class Recorder : public engine::Component {
public:
    static constexpr std::string_view type_name = "Recorder";
    std::vector<std::string>* calls = nullptr;
};

// The journal the bound method and the code listeners append to.
std::vector<std::string> g_calls;

// The function-local static runs its lambda on the first call only, so building a Scene per test,
// or per case in a loop, adds the method to the registry once.
void register_record_once() {
    static const bool registered = [] {
        engine::method_registry().add<Recorder>(
            "ButtonTestRecord", {BindingArg{0}, BindingArg{std::string()}},
            [](Recorder&, std::span<const BindingArg> args) {
                // std::get throws if an argument holds another type, so a binding must pass an int
                // and then a string. The arguments 7 and "go" give "record 7 go".
                g_calls.push_back("record " + std::to_string(std::get<int>(args[0])) + " " +
                                  std::get<std::string>(args[1]));
            });
        return true;
    }();
    (void)registered;
}

// Members initialise in declaration order, so world has to come first: the two references are
// obtained from it and hold only until the world frees those objects.
struct Scene {
    World world;
    engine::GameObject& manager = world.create_object("GameManager");
    Button& button = world.create_object("StartButton").add_component<Button>();

    Scene() {
        register_record_once();
        // Without this, entries left by an earlier test or loop case would break the exact
        // comparisons.
        g_calls.clear();
        world.log().set_echo(false);
        manager.add_component<Recorder>();
        // The binding targets the object, while the registered body takes a Recorder&, so the
        // manager needs its Recorder component.
        button.add_binding(
            Binding{&manager, "ButtonTestRecord", {BindingArg{7}, BindingArg{std::string("go")}}});
        button.add_listener([] { g_calls.push_back("listener"); });
    }
};

} // namespace

TEST(Button, AClickRunsBoundCallsWithTheirArgumentsThenCodeListeners) {
    Scene scene;
    EXPECT_TRUE(scene.button.click());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"record 7 go", "listener"}));
}

TEST(Button, AButtonThatCannotBePressedTakesNoClick) {
    struct Case {
        const char* what;
        // The case lambdas capture nothing, so they convert to this plain function pointer and
        // reach everything through the button.
        void (*make_unpressable)(Button&);
    };
    const Case cases[] = {
        {"object inactive", [](Button& b) { b.game_object().set_active(false); }},
        {"parent inactive",
         [](Button& b) {
             // Only the new parent is switched off. The button's own active flag stays set, so
             // click() has to take its ancestors into account.
             auto& panel = b.world().create_object("StartPanel");
             b.game_object().set_parent(&panel);
             panel.set_active(false);
         }},
        {"component disabled", [](Button& b) { b.set_enabled(false); }},
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"destroyed", [](Button& b) { b.world().destroy(b.game_object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Scene per case keeps one case's change from making the next one pass.
        Scene scene;
        c.make_unpressable(scene.button);
        // In the destroyed case no tick has run yet, so the object is not freed and the reference
        // can still be used here.
        EXPECT_FALSE(scene.button.click());
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST(Button, ATargetDestroyedAfterLoadingIsSkippedAndLogged) {
    Scene scene;
    scene.world.destroy(scene.manager);
    scene.world.tick(); // frees the target
    // A lost target costs only its own binding: the click still counts and the listener still
    // runs.
    EXPECT_TRUE(scene.button.click());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"listener"}));
    EXPECT_EQ(scene.button.on_click()[0].target, nullptr);
    // ASSERT ends the test if nothing was logged, because back() needs an entry.
    ASSERT_FALSE(scene.world.log().recent().empty());
    EXPECT_EQ(scene.world.log().recent().back(),
              "Button StartButton: onClick ButtonTestRecord found nothing to call on no object");
}

TEST(Button, ListenersChangedDuringAClickCountFromTheNextClick) {
    Scene scene;
    // Declared ahead of the listener because the lambda captures it by reference, and the id is
    // known only once add_listener returns.
    Button::ListenerId self = 0;
    self = scene.button.add_listener([&] {
        g_calls.push_back("once");
        // The listener removes itself while it is running and adds another. The click in progress
        // must keep to the list it started with, so "added" first shows up in the second click,
        // where "once" is gone.
        scene.button.remove_listener(self);
        scene.button.add_listener([] { g_calls.push_back("added"); });
    });
    scene.button.click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"record 7 go", "listener", "once"}));
    g_calls.clear();
    scene.button.click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"record 7 go", "listener", "added"}));

    g_calls.clear();
    // This clears code listeners only. The binding stays, so "record 7 go" is still written.
    scene.button.remove_all_listeners();
    scene.button.click();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"record 7 go"}));
}

namespace {

// A full-screen panel holding a 200 x 100 button at the centre of a 540 x 960 screen, with a label.
struct Menu {
    World world;
    engine::GameObject& panel = world.create_object("StartPanel");
    engine::GameObject& button_object = world.create_object("StartButton", &panel);
    engine::GameObject& label = world.create_object("Label", &button_object);
    Button& button = button_object.add_component<Button>();
    // With this default scaler a 540 x 960 screen has scale 1, so canvas units and pixels are the
    // same there.
    const engine::CanvasScaler scaler{};

    Menu() {
        world.set_screen_size({540, 960});
        auto& panel_rect = panel.add_component<engine::RectTransform>();
        // Anchors at opposite corners stretch the panel over its parent. The size is added to that
        // span, so zero means an exact fit.
        panel_rect.anchor_min = {0, 0};
        panel_rect.anchor_max = {1, 1};
        panel_rect.size = {0, 0};
        panel.add_component<engine::Panel>();
        auto& rect = button_object.add_component<engine::RectTransform>();
        // The default anchors and pivot centre it, so it covers x 170 to 370 and y 430 to 530.
        rect.size = {200, 100};
        button_object.add_component<engine::Image>();
        auto& label_rect = label.add_component<engine::RectTransform>();
        label_rect.size = {150, 40};
        label.add_component<engine::Text>().text = "PLAY";
    }
};

} // namespace

TEST(Button, ATapGoesToTheButtonUnderTheTopmostElement) {
    Menu menu;
    // The label is topmost but has no Button, so the answer comes from the object above it in the
    // tree.
    EXPECT_EQ(Button::at(menu.world, {270, 480}, menu.scaler), &menu.button); // on the label
    EXPECT_EQ(Button::at(menu.world, {180, 440}, menu.scaler), &menu.button); // on the button's edge
    EXPECT_EQ(Button::at(menu.world, {100, 480}, menu.scaler), nullptr);      // on the panel
    // On a screen twice the size, the button is twice the size.
    menu.world.set_screen_size({1080, 1920});
    // At scale 2 the button covers x 340 to 740. At its unscaled size it would start at x 440 and
    // this point would miss it.
    EXPECT_EQ(Button::at(menu.world, {350, 960}, menu.scaler), &menu.button);
    menu.world.set_screen_size({540, 960});

    // A panel shown over it later keeps the tap from it.
    auto& overlay = menu.world.create_object("PausePanel");
    auto& overlay_rect = overlay.add_component<engine::RectTransform>();
    overlay_rect.anchor_min = {0, 0};
    overlay_rect.anchor_max = {1, 1};
    overlay_rect.size = {0, 0};
    overlay.add_component<engine::Panel>();
    // The overlay has no Button, yet the result is null: the search stops at the topmost element
    // and does not go on to what lies beneath.
    EXPECT_EQ(Button::at(menu.world, {270, 480}, menu.scaler), nullptr);
    overlay.set_active(false);
    EXPECT_EQ(Button::at(menu.world, {270, 480}, menu.scaler), &menu.button);

    menu.button_object.set_active(false);
    EXPECT_EQ(Button::at(menu.world, {270, 480}, menu.scaler), nullptr);
}

// UI brought in after the menu (a level's bar) lies over its button in tree order; the menu's higher
// drawOrder keeps it on top, for its children too, unless the late element's own order is higher still.
TEST(Button, AHigherDrawOrderIsOnTopWhereverItSitsInTheTree) {
    Menu menu;
    auto& bar = menu.world.create_object("Bar");
    auto& bar_rect = bar.add_component<engine::RectTransform>();
    // Centred by default, the bar covers x 120 to 420 and y 450 to 510, which includes the tapped
    // point.
    bar_rect.size = {300, 60};
    bar.add_component<engine::Panel>();
    EXPECT_EQ(Button::at(menu.world, {270, 480}, menu.scaler), nullptr);
    // Set on the panel alone, so the button and label must rise with their ancestor.
    menu.panel.get_component<engine::RectTransform>()->draw_order = 1;
    EXPECT_EQ(Button::at(menu.world, {270, 480}, menu.scaler), &menu.button);
    bar_rect.draw_order = 2;
    EXPECT_EQ(Button::at(menu.world, {270, 480}, menu.scaler), nullptr);
}

TEST(Button, TheEnabledListFollowsEnablingInTheOrderASearchWouldFindThem) {
    World world;
    auto& first = world.create_object("First");
    auto& second = world.create_object("Second");
    auto& under_parent = world.create_object("Child", &first);
    // Added to the older object last: still listed by its object's creation.
    Button& b = second.add_component<Button>();
    Button& c = under_parent.add_component<Button>();
    Button& a = first.add_component<Button>();
    const auto listed = [&] { return Button::enabled(world); };
    // Components were added in the order b, c, a, but their objects were created as First, Second,
    // Child, which gives a, b, c.
    EXPECT_EQ(listed(), (std::vector<Button*>{&a, &b, &c}));
    EXPECT_EQ(listed(), world.find_objects_of_type<Button>());

    // The component flag and the object's active flag are separate: reactivating First brings back
    // c, while a waits for its own set_enabled(true).
    a.set_enabled(false);
    first.set_active(false); // takes the child's button too
    EXPECT_EQ(listed(), (std::vector<Button*>{&b}));
    first.set_active(true);
    EXPECT_EQ(listed(), (std::vector<Button*>{&b, &c}));
    a.set_enabled(true);
    EXPECT_EQ(listed(), (std::vector<Button*>{&a, &b, &c}));

    world.destroy(second);
    EXPECT_EQ(listed(), (std::vector<Button*>{&a, &c})) << "a destroyed button leaves the list at once";
    world.tick();
    EXPECT_EQ(listed(), world.find_objects_of_type<Button>());
}

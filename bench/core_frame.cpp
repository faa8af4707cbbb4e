// The cost of one frame of the engine core, and the heap allocations a steady frame makes (the goal is
// none). Global operator new is replaced in this program by a counting one.

#include "CountingAllocator.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/graphics/Camera.hpp"
#include "platform/graphics/MeshRenderer.hpp"
#include "platform/graphics/ParticleEffect.hpp"
#include "platform/graphics/TrailRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

// Moves its object along a small circle, every frame.
class Orbit : public engine::Component {
public:
    static constexpr std::string_view type_name = "Orbit";
    float phase = 0.0f;

protected:
    void update() override {
        phase += world().time().delta;
        transform().set_local_position({std::sin(phase), 0.0f, std::cos(phase)});
    }
};

// Turns its object, every physics step.
class Spin : public engine::Component {
public:
    static constexpr std::string_view type_name = "Spin";

protected:
    void fixed_update() override {
        const float step = world().time().delta;
        transform().set_local_rotation(transform().local_rotation() * engine::heading_rotation(90.0f * step));
    }
};

// Reads its object's world pose after the updates.
class Follow : public engine::Component {
public:
    static constexpr std::string_view type_name = "Follow";
    glm::vec3 seen{0.0f};

protected:
    void late_update() override { seen = transform().position(); }
};

// Waits in a loop, as the game's goal and hold routines do.
class Waiter : public engine::Component {
public:
    static constexpr std::string_view type_name = "Waiter";
    double period = 0.5;
    int resumes = 0;

protected:
    void start() override { start_routine(Loop()); }

private:
    engine::Routine Loop() {
        for (;;) {
            co_await engine::wait(period);
            ++resumes;
        }
    }
};

constexpr int object_count = 200;
constexpr int routine_count = 50;
constexpr int warm_up_frames = 120;

void populate(engine::World& world) {
    world.log().set_echo(false);
    for (int i = 0; i < object_count; ++i) {
        engine::GameObject& object = world.create_object("Object");
        object.add_component<Orbit>().phase = static_cast<float>(i);
        object.add_component<Spin>();
        object.add_component<Follow>();
    }
    for (int i = 0; i < routine_count; ++i)
        world.create_object("Routine").add_component<Waiter>().period = 0.1 + 0.02 * i;
}

// Runs the frames being measured and reports the allocations they made per frame.
template <class Frame> void measure(benchmark::State& state, engine::World& world, Frame frame) {
    for (int i = 0; i < warm_up_frames; ++i)
        frame();
    const std::size_t before = bench::allocations.load(std::memory_order_relaxed);
    for (auto _ : state)
        frame();
    const std::size_t made = bench::allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(world.time().frame_count);
}

// A headless frame: 200 objects of three components each, 50 timed routines waiting.
void BM_CoreFrame(benchmark::State& state) {
    engine::World world;
    populate(world);
    measure(state, world, [&] { world.tick(); });
}
BENCHMARK(BM_CoreFrame);

// Counts its calls: the frame's own cost of reaching a component, with next to no work in it.
class Tally : public engine::Component {
public:
    static constexpr std::string_view type_name = "Tally";
    int calls = 0;

protected:
    void update() override { ++calls; }
    void fixed_update() override { ++calls; }
    void late_update() override { ++calls; }
};

// The frame's bookkeeping alone: 600 components on 200 objects with all three hooks, 50 routines.
void BM_CoreFrameOverhead(benchmark::State& state) {
    engine::World world;
    world.log().set_echo(false);
    for (int i = 0; i < object_count; ++i) {
        engine::GameObject& object = world.create_object("Object");
        for (int c = 0; c < 3; ++c)
            object.add_component<Tally>();
    }
    for (int i = 0; i < routine_count; ++i)
        world.create_object("Routine").add_component<Waiter>().period = 0.1 + 0.02 * i;
    measure(state, world, [&] { world.tick(); });
}
BENCHMARK(BM_CoreFrameOverhead);

// The same frame with the built-in components the game touches every frame: animator parameters set and
// taken, the main camera's pointer ray, a hold-timer fill, a clock label, a trail and an effect.
void BM_FrameWithBuiltins(benchmark::State& state) {
    engine::World world;
    populate(world);
    engine::GameObject& camera = world.create_object("Main Camera");
    camera.set_tag("MainCamera");
    camera.add_component<engine::Camera>();
    engine::GameObject& player = world.create_object("Player");
    auto& anim = player.add_component<engine::Animator>();
    player.add_component<engine::MeshRenderer>();
    player.add_component<engine::TrailRenderer>();
    player.add_component<engine::ParticleEffect>().looping = true;
    auto& fill = world.create_object("hitTimer").add_component<engine::Image>();
    auto& label = world.create_object("timerTxt").add_component<engine::Text>();
    glm::vec3 aim{0.0f};
    measure(state, world, [&] {
        world.tick();
        const auto frame = world.time().frame_count;
        anim.set_bool("run", frame % 2 == 0);
        anim.set_float("move", frame % 3 == 0 ? 1.0f : -1.0f);
        anim.set_trigger("hit");
        anim.take_trigger("hit");
        if (engine::Camera* main = engine::Camera::main(world))
            aim = main->screen_point_to_ray({270.0f, 480.0f}).point_at(10.0f);
        fill.set_fill_amount(static_cast<float>(frame % 90) / 90.0f);
        label.text = frame % 2 == 0 ? "0:59" : "0:58";
        player.transform().set_position(aim + glm::vec3(std::sin(static_cast<float>(frame)), 0.0f, 0.0f));
    });
}
BENCHMARK(BM_FrameWithBuiltins);

} // namespace

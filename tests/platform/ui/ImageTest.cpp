/*
 * Feeds an image finite, infinite and NaN fill amounts through the setter and through reflect(),
 * and expects the same clamped value from both.
 */
#include "platform/ui/Image.hpp"

#include "platform/core/World.hpp"
#include "support/FieldWriter.hpp"

#include <gtest/gtest.h>
#include <limits>

using engine::Image;
using engine::World;

TEST(Image, FillAmountIsClampedFromCodeAndFromData) {
    struct Case {
        float given;
        float kept;
    };
    // NaN compares false with every number, so a plain min and max could let it through; it has to
    // end as 0.
    const Case cases[] = {{0.5f, 0.5f},
                          {0.0f, 0.0f},
                          {1.0f, 1.0f},
                          {-0.25f, 0.0f},
                          {1.5f, 1.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f},
                          {-std::numeric_limits<float>::infinity(), 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    World world;
    auto& image = world.create_object("hitTimer").add_component<Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        image.set_fill_amount(c.given);
        EXPECT_EQ(image.fill_amount(), c.kept);

        // Resetting first keeps the setter's result from standing in for a reflect() that stored
        // nothing.
        image.set_fill_amount(0.5f);
        test::FieldWriter data("fillAmount", c.given);
        image.reflect(data);
        ASSERT_TRUE(data.wrote);
        EXPECT_EQ(image.fill_amount(), c.kept);
    }
}

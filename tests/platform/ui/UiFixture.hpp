#pragma once
// A phone with one scene, "Screen", built by the test, and a driver for it.

#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/ui/UiDriver.hpp"

#include <gtest/gtest.h>

#include <functional>

class UiFixture : public ::testing::Test {
protected:
    void build(std::function<void(platform::Scene&)> builder)
    {
        phone.registerScene("Screen", std::move(builder));
        phone.loadScene("Screen");
    }

    platform::AppHarness phone;
    platform::UiDriver ui{phone.context()};
};

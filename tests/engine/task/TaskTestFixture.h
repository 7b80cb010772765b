#pragma once

#include <exception>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/task/TaskScheduler.h"
#include "engine/task/UnobservedErrors.h"

namespace tb::task::test {

// A world with a task scheduler, stepped at 1/60 s, whose unobserved task errors are collected instead
// of logged.
struct TaskTest : testing::Test {
    TaskTest() {
        UnobservedErrors::SetHandler([this](const std::exception_ptr& error, std::string_view origin) {
            Unobserved.push_back(UnobservedErrors::Describe(error));
            Origins.emplace_back(origin);
        });
    }
    ~TaskTest() override { UnobservedErrors::SetHandler({}); }

    std::vector<std::string> Unobserved;
    std::vector<std::string> Origins;
    std::vector<std::string> Journal;  // outlives the world, whose teardown may still write to it
    World world;
    TaskScheduler& scheduler = world.AddSubsystem<TaskScheduler>(world);
    app::HeadlessRunner runner{world, 1.0f / 60.0f};
};

}  // namespace tb::task::test

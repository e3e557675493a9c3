// What nearly every test unit includes, compiled once per test program:
// GoogleTest and GoogleMock cost more to parse than most test units.
#pragma once

#include "cmake/Precompiled.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

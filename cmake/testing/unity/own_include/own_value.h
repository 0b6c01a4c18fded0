// Found only through the include folder of with_include.cpp.
#pragma once

constexpr int kOwnValue = 16;

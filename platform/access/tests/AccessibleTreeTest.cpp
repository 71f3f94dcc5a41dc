/// \file The accessible objects of a small window: what they are, say and do, and what is
/// reported when the views change.
#include "access/AccessibleTree.h"

#include <gtest/gtest.h>

TEST(AccessibleTree, Builds) {}

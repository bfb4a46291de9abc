// Resource ids of the static control tests.
#pragma once

#define IDB_TEST_QUADRANTS 101
#define IDB_TEST_WHITE 102

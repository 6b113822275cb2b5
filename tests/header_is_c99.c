#include "iris_engine.h"

#include "app/CurrentDiet.h"

CurrentDiet& CurrentDiet::notifier()
{
    static CurrentDiet instance;
    return instance;
}

void CurrentDiet::announce() { emit notifier().changed(); }

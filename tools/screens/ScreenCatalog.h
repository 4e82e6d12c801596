#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace kerav {
class ViewController;
}

namespace kerav::screens {

// One sample screen: make() builds the window's root screen; ready(), when
// given, runs once the screen has appeared (to open an alert, an overlay…).
struct Screen
{
    QString name;
    std::function<ViewController *()> make;
    std::function<void(ViewController *)> ready;
};

std::vector<Screen> &catalog();
// Samples made to fail the check (--broken), kept out of the catalogue.
std::vector<Screen> &brokenCatalog();

struct Registrar
{
    Registrar(const QString &name, std::function<ViewController *()> make,
              std::function<void(ViewController *)> ready = {})
    {
        catalog().push_back(Screen{name, std::move(make), std::move(ready)});
    }
};

struct BrokenRegistrar
{
    BrokenRegistrar(const QString &name, std::function<ViewController *()> make,
                    std::function<void(ViewController *)> ready = {})
    {
        brokenCatalog().push_back(Screen{name, std::move(make), std::move(ready)});
    }
};

} // namespace kerav::screens

#define KERAV_SCREEN_CAT2(a, b) a##b
#define KERAV_SCREEN_CAT(a, b) KERAV_SCREEN_CAT2(a, b)
// Adds a sample screen: KERAV_SCREEN("name", [] { return new MyScreen; });
// an optional third argument runs once the screen has appeared.
#define KERAV_SCREEN(...)                                                                                    \
    static const ::kerav::screens::Registrar KERAV_SCREEN_CAT(kerav_screen_, __COUNTER__)(__VA_ARGS__)

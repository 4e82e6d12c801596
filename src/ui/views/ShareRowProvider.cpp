/*
 * Holds the one provider in a function-local static: install() takes ownership and destroys the
 * one before, so pointers from shared() end there.
 */
#include "ui/views/ShareRowProvider.h"

namespace kerav {

namespace {

std::unique_ptr<ShareRowProvider> &installed()
{
    static std::unique_ptr<ShareRowProvider> provider;
    return provider;
}

} // namespace

ShareRowProvider *ShareRowProvider::shared()
{
    return installed().get();
}

void ShareRowProvider::install(std::unique_ptr<ShareRowProvider> provider)
{
    installed() = std::move(provider);
}

} // namespace kerav

#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kerav::test {

// Gives every test a fresh, empty app root (Documents, Caches, tmp) that is
// removed after the test, and puts back every static service that registered
// a reset (settings overrides, session, screen globals, database connection).
class TestRootListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override;
    void OnTestEnd(const ::testing::TestInfo &) override;

    static QString currentRoot();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace kerav::test

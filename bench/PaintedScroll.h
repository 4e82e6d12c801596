#pragma once

// The painted scroll that the list benchmarks share: a screenful at a time
// from top to bottom, each painted as the screen would paint it, for our
// table and for a QListView floor with the same rows.
#include "platform/ui/TableView.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QListView>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace bench {

// Answers the screens painted.
inline int paintedScroll(QWidget *view, int maximum, int step, const std::function<void(int)> &scrollTo)
{
    int screens = 0;
    for (int y = 0;; y = std::min(y + step, maximum)) {
        scrollTo(y);
        benchmark::DoNotOptimize(view->grab());
        ++screens;
        if (y >= maximum)
            return screens;
    }
}

inline int paintedScroll(kerav::TableView &table, int step)
{
    return paintedScroll(&table, int(table.maximumOffset()), step, [&](int y) { table.setContentOffset(y); });
}

// Shows the view as the floor's list: the model's rows drawn by the
// delegate, scrolled by pixels with no frame or bar, `height` high.
inline void showListView(QListView &view, QAbstractItemModel &model, QAbstractItemDelegate &delegate,
                         int height)
{
    view.setFrameShape(QFrame::NoFrame);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setItemDelegate(&delegate);
    view.setModel(&model);
    view.resize(320, height);
    view.show();
    QCoreApplication::processEvents();
}

// Runs the benchmark over a QListView of the model's rows drawn by the
// delegate, `height` high; answers the screens painted in a round.
inline int scrollListView(benchmark::State &state, QAbstractItemModel &model, QAbstractItemDelegate &delegate,
                          int height)
{
    QListView view;
    showListView(view, model, delegate, height);
    int screens = 0;
    for (auto _ : state)
        screens = paintedScroll(view.viewport(), view.verticalScrollBar()->maximum(), height,
                                [&](int y) { view.verticalScrollBar()->setValue(y); });
    view.setModel(nullptr);
    return screens;
}

} // namespace bench

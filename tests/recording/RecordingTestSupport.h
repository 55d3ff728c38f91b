#pragma once

#include "core/recording/GbkText.h"
#include "core/recording/Recording.h"
#include "support/KeyActions.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace lumeko {

inline void PrintTo(const RecordingEvent& event, std::ostream* os) {
    *os << "(" << event.gap << ", ";
    PrintTo(event.action, os);
    *os << ")";
}

} // namespace lumeko

namespace lumeko::testing {

// Lines joined by CR LF, in GBK as a file holds them.
inline QByteArray gbkBytes(const QString& text) {
    const auto bytes = gbk::encode(text);
    EXPECT_TRUE(bytes.has_value()) << "no GBK converter";
    return bytes.value_or(QByteArray());
}

// Same actions, gaps equal to a millionth of a second (float arithmetic in the reader).
inline ::testing::AssertionResult sameEvents(const Recording& actual, const Recording& expected,
                                             double tolerance = 1e-6) {
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i) {
        same = actual[i].action == expected[i].action &&
               std::abs(double(actual[i].gap) - double(expected[i].gap)) <= tolerance;
    }
    if (same)
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "got";
    for (const auto& e : actual)
        failure << " " << ::testing::PrintToString(e);
    failure << "\n  expected";
    for (const auto& e : expected)
        failure << " " << ::testing::PrintToString(e);
    return failure;
}

} // namespace lumeko::testing

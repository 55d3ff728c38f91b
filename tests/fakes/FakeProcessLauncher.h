#pragma once

#include "core/system/ProcessLauncher.h"

#include <vector>

namespace lumeko::testing {

// Records every start instead of starting anything; `canStart` decides the result.
class FakeProcessLauncher final : public ProcessLauncher {
public:
    struct Started {
        QString program;
        QStringList arguments;
    };

    bool startDetached(const QString& program, const QStringList& arguments) override {
        started.push_back({program, arguments});
        return canStart;
    }

    std::vector<Started> started;
    bool canStart = true;
};

} // namespace lumeko::testing

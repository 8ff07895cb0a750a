#pragma once
// Helpers of the viewer tests: answering the modal windows an action opens, from a timer.

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace torv::test {

// What a modal window showed before it was answered.
struct Modal {
    QString titulo;
    QString texto;
};

// Runs `accion`; every modal window it opens is recorded, in order, and answered: a message box
// with its first button, any other dialog through `responder` (which must close it).
std::vector<Modal> ResponderModales(const std::function<void()>& accion,
                                    const std::function<void(QWidget*)>& responder = {});

}  // namespace torv::test

// The GUI test programs' entry: a QApplication on the offscreen platform (unless the
// environment names another), then GoogleTest.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "gui/Aplicacion.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication aplicacion(argc, argv);
    torv::gui::PrepararAplicacion(aplicacion);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

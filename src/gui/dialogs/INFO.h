#pragma once
// "Información de Interés": the computer's name and the folders where the program keeps its
// files, each value after one blank. Modal; "Aceptar" closes it.

#include <QDialog>
#include <filesystem>

namespace torv::gui {

class INFO : public QDialog {
    Q_OBJECT
public:
    INFO(const std::filesystem::path& app, QWidget* padre = nullptr);
};

}  // namespace torv::gui

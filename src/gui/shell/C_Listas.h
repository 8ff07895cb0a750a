#pragma once
// The list filler of the report list: fills a tick list with the names of the ordinary files of
// `Sendero` that match `Patron` ("?" one character, "*" any run, letter case ignored), sorted by
// name ignoring case, and makes the first one current. A folder that cannot be read gives an
// empty list.

#include <QString>
#include <QStringList>
#include <filesystem>

class QListWidget;

namespace torv {
class Interaccion;
}

namespace torv::gui {

class C_Listas {
public:
    C_Listas(QListWidget* lista, Interaccion& ui);

    std::filesystem::path Sendero;
    std::string Patron;
    bool ok() const { return ok_; }

    // Refills the list; without list, folder or pattern it says so and leaves the list as it is.
    void Refresh_D();
    // The number of items.
    int CANTIDAD() const;
    // The names of the ticked items, in list order.
    QStringList Marcados() const;

private:
    QListWidget* lista_;
    Interaccion& ui_;
    bool ok_ = false;
};

}  // namespace torv::gui

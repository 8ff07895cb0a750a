/*
 * An entry box is built on QLineEdit, and a validator rewrites the text through Windows-1252 and
 * the core's key filters. The validator rejects the whole text at the first character it refuses,
 * so nothing is partly accepted. A key handler can turn Enter into a move to the next control.
 */
#include "gui/CajaTexto.h"

#include <QKeyEvent>
#include <QValidator>

#include "base/Teclas.h"
#include "base/Text.h"

namespace torv::gui {
namespace {

class FiltroCaja : public QValidator {
public:
    FiltroCaja(const FiltroEntrada& filtro, QObject* padre)
        : QValidator(padre),
          permitidos_(Utf8ToCp1252(filtro.permitidos.toStdString())),
          rechazados_(filtro.rechazados),
          mayusculas_(filtro.mayusculas) {}

    // Each code point needs a Windows-1252 code and must not be in rechazados_. It is then
    // upper-cased if asked and passed to FiltroTeclas, where a result of 0 means refused. The
    // accepted text is rebuilt from the filtered codes, so typed "a" is stored as "A" when
    // upper-casing is on.
    State validate(QString& texto, int&) const override {
        QString limpio;
        for (const char32_t c : texto.toUcs4()) {
            const auto byte = Cp1252Code(c);
            if (!byte || rechazados_.contains(QChar(c))) return Invalid;
            int codigo = *byte;
            if (mayusculas_) MayusculaTecla(codigo);
            if (!permitidos_.empty()) {
                FiltroTeclas(permitidos_, codigo, "");
                if (codigo == 0) return Invalid;
            }
            limpio +=
                QString::fromStdString(Cp1252ToUtf8(std::string(1, static_cast<char>(codigo))));
        }
        texto = limpio;
        return Acceptable;
    }

private:
    std::string permitidos_;
    QString rechazados_;
    bool mayusculas_;
};

}  // namespace

CajaTexto::CajaTexto(const QString& nombre, const FiltroEntrada& filtro, QWidget* padre)
    : QLineEdit(padre), enter_como_tab_(filtro.enter_como_tab) {
    setObjectName(nombre);
    setMaxLength(filtro.largo);
    setValidator(new FiltroCaja(filtro, this));
}

void CajaTexto::keyPressEvent(QKeyEvent* evento) {
    // Both the main Return key and the keypad Enter key move the focus.
    if (enter_como_tab_ && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)) {
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

}  // namespace torv::gui

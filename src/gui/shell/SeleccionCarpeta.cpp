/*
 * Lets the user pick a device and a folder, and lists the known input files found in that folder.
 * Drive1 holds the roots of the mounted volumes plus the home folder. Dir1 is a folder-only tree
 * over a QFileSystemModel. File1 lists the files whose upper-cased names match one of the four DBF
 * tables, or in text mode the four TXT files. Every way of choosing a folder ends in Elegir, which
 * stores the normalized folder, refills File1 and emits CarpetaCambiada. The work form then reads
 * the file count through ArchivosEnLista and the selection gathered by SeleccionArchivos.
 */
#include "gui/shell/SeleccionCarpeta.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QStorageInfo>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

#include "base/Interaccion.h"
#include "base/Text.h"
#include "gui/Controles.h"

namespace torv::gui {
namespace {

// A found name is upper-cased before lookup, so "afiliado.dbf" matches "AFILIADO.DBF".
constexpr const char* kTablas[] = {"DATOSEMP.DBF", "AFILIADO.DBF", "REVISTA.DBF", "SALARIO.DBF"};
constexpr const char* kTextos[] = {"DATOSEMP.TXT", "AFILIADO.TXT", "REVISTA.TXT", "SALARIO.TXT"};

// A folder counts as readable when a directory iterator can be opened on it; no entry is read.
bool Legible(const std::filesystem::path& carpeta) {
    std::error_code ec;
    std::filesystem::directory_iterator it(carpeta, ec);
    return !ec;
}

}  // namespace

SeleccionCarpeta::SeleccionCarpeta(std::filesystem::path app, Interaccion& ui, QWidget* padre)
    : QWidget(padre), app_(std::move(app)), ui_(ui) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    drive1_ = new QComboBox(this);
    Nombrar(drive1_, "Drive1", "Dispositivo");
    image1_ = new QToolButton(this);
    Nombrar(image1_, "Image1", "Click aqui para actualizar Dispositivos");
    image1_->setToolTip(" Click aqui para actualizar Dispositivos ");
    image1_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    image1_->setAutoRaise(true);
    auto* fila_drive = new QHBoxLayout;
    fila_drive->addWidget(drive1_, 1);
    fila_drive->addWidget(image1_);
    layout->addLayout(fila_drive, 0, 0);

    modelo_ = new QFileSystemModel(this);
    // The tree shows only folders and drives, since files are listed separately in File1.
    modelo_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modelo_->setRootPath("/");
    dir1_ = new QTreeView(this);
    Nombrar(dir1_, "Dir1", "Carpetas");
    dir1_->setModel(modelo_);
    // Only the name column stays visible; size, type and date are hidden.
    for (int c = 1; c < modelo_->columnCount(); ++c) dir1_->hideColumn(c);
    dir1_->header()->hide();
    dir1_->setMinimumSize(260, 170);
    layout->addWidget(dir1_, 1, 0, 2, 1);

    etiqueta_archivos_ = Etiqueta(this, "ETIQUETA_ARCHIVOS", "");
    layout->addWidget(etiqueta_archivos_, 0, 1);
    file1_ = new QListWidget(this);
    file1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    file1_->setMinimumWidth(170);
    layout->addWidget(file1_, 1, 1);
    directorio_label_ = Valor(this, "DIRECTORIO", "Carpeta seleccionada");
    directorio_label_->setWordWrap(true);
    directorio_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(directorio_label_, 2, 1, Qt::AlignTop);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);

    connect(drive1_, &QComboBox::activated, this, &SeleccionCarpeta::CambiarDispositivo);
    connect(image1_, &QToolButton::clicked, this, &SeleccionCarpeta::ReleerDispositivos);
    connect(dir1_, &QTreeView::clicked, this, &SeleccionCarpeta::AbrirCarpeta);
    connect(dir1_, &QTreeView::activated, this, &SeleccionCarpeta::AbrirCarpeta);
    // The tree reads folders in the background: the folder to show is scrolled into view again
    // once its parents are read.
    connect(modelo_, &QFileSystemModel::directoryLoaded, this, [this](const QString& leida) {
        // mostrar_ is the path last shown by MostrarCarpeta. Each loaded folder that is a string
        // prefix of it re-selects it. For "/home/u/datos", loading "/home" and then "/home/u" both
        // re-center the tree.
        if (!mostrar_.startsWith(leida)) return;
        const QModelIndex indice = modelo_->index(mostrar_);
        dir1_->setCurrentIndex(indice);
        dir1_->scrollTo(indice, QAbstractItemView::PositionAtCenter);
    });
    connect(file1_, &QListWidget::itemSelectionChanged, this, &SeleccionCarpeta::SeleccionArchivos);
    // The devices are filled before ModoTexto sets the table-mode label and the empty file list.
    ReleerDispositivos();
    ModoTexto(false);
}

QWidget* SeleccionCarpeta::ListaCarpetas() const {
    return dir1_;
}

void SeleccionCarpeta::ReleerDispositivos() {
    QStringList raices;
    for (const QStorageInfo& volumen : QStorageInfo::mountedVolumes()) {
        if (volumen.isValid() && volumen.isReady() && QFileInfo(volumen.rootPath()).isDir()) {
            raices << volumen.rootPath();
        }
    }
    // The home folder is added even when it is not a volume root. Duplicates are removed before
    // sorting, so each root appears only once.
    raices << QDir::homePath();
    raices.removeDuplicates();
    std::sort(raices.begin(), raices.end());
    const QString actual = drive1_->currentText();
    drive1_->clear();
    drive1_->addItems(raices);
    // The previously chosen device stays selected when it is still in the refreshed list.
    drive1_->setCurrentText(actual);
}

void SeleccionCarpeta::CambiarDispositivo(int indice) {
    const QString raiz = drive1_->itemText(indice);
    if (Legible(raiz.toStdString())) {
        dir1_->setRootIndex(modelo_->index(raiz));
        Elegir(raiz.toStdString());
        return;
    }
    ui_.Mensaje("Dispositivo \"" + ToUpper(raiz.toStdString()) + "\"\rNO DISPONIBLE", " ERROR !!!",
                Icono::Critico, Botones::Aceptar);
    // For an unreadable device, the tree goes back to "/" and the folder back to APP.
    dir1_->setRootIndex(modelo_->index("/"));
    drive1_->setCurrentText("/");
    MostrarCarpeta(app_);
}

void SeleccionCarpeta::AbrirCarpeta(const QModelIndex& indice) {
    // A user's choice clears mostrar_, so later background loads no longer pull the selection
    // back.
    mostrar_.clear();
    const std::filesystem::path carpeta = modelo_->filePath(indice).toStdString();
    if (!Legible(carpeta)) {
        ui_.Mensaje("NO SE PUEDE ACCEDER A LA CARPETA", " ERROR", Icono::Critico, Botones::Aceptar);
        return;
    }
    Elegir(carpeta);
}

bool SeleccionCarpeta::MostrarCarpeta(const std::filesystem::path& carpeta) {
    const QString ruta = QString::fromStdString(carpeta.lexically_normal().string());
    const QModelIndex indice = modelo_->index(ruta);
    // The folder must be both readable and known to the model. Otherwise the tree is left as it
    // was and false is returned.
    if (!Legible(carpeta) || !indice.isValid()) {
        ui_.Mensaje("NO SE PUEDE ACCEDER A LA CARPETA", " ERROR", Icono::Critico, Botones::Aceptar);
        return false;
    }
    dir1_->setCurrentIndex(indice);
    dir1_->scrollTo(indice, QAbstractItemView::PositionAtCenter);
    // The folder is expanded so that its subfolders start loading. mostrar_ is set afterwards so
    // that directoryLoaded keeps re-centering the tree on it.
    dir1_->expand(indice);
    mostrar_ = ruta;
    return Elegir(carpeta);
}

bool SeleccionCarpeta::Elegir(const std::filesystem::path& carpeta) {
    carpeta_ = carpeta.lexically_normal();
    // Appending an empty path adds a trailing separator: "/datos/emp" becomes "/datos/emp/".
    directorio_ = (carpeta_ / "").string();
    directorio_label_->setText(QString::fromStdString(directorio_));
    LlenarArchivos();
    emit CarpetaCambiada();
    return true;
}

void SeleccionCarpeta::ModoTexto(bool texto) {
    modo_texto_ = texto;
    etiqueta_archivos_->setText(texto ? "Archivos de la Carpeta seleccionada (TXT)"
                                      : "Tablas de la Carpeta Seleccionada (DBF)");
    etiqueta_archivos_->setAccessibleName(etiqueta_archivos_->text());
    Nombrar(file1_, "File1", etiqueta_archivos_->text());
    LlenarArchivos();
}

bool SeleccionCarpeta::LlenarArchivos() {
    // Signals are blocked so that clearing does not fire itemSelectionChanged; the selection is
    // emptied by hand instead.
    const QSignalBlocker quieto(file1_);
    file1_->clear();
    seleccionados_.clear();
    // With no folder chosen yet, the empty list counts as success.
    if (carpeta_.empty()) return true;
    if (!Legible(carpeta_)) return false;
    const auto& nombres = modo_texto_ ? kTextos : kTablas;
    QStringList encontrados;
    std::error_code ec;
    // The error_code form of increment ends the loop quietly on a read error, keeping the names
    // found so far.
    for (std::filesystem::directory_iterator it(carpeta_, ec), fin; !ec && it != fin;
         it.increment(ec)) {
        std::error_code tipo;
        // Entries that are not regular files, or whose type cannot be read, are skipped.
        if (!it->is_regular_file(tipo)) continue;
        const std::string nombre = it->path().filename().string();
        if (std::find(std::begin(nombres), std::end(nombres), ToUpper(nombre)) !=
            std::end(nombres)) {
            encontrados << QString::fromStdString(nombre);
        }
    }
    encontrados.sort(Qt::CaseInsensitive);
    file1_->addItems(encontrados);
    return true;
}

int SeleccionCarpeta::ArchivosEnLista() {
    // The list is re-read from disk on each call, so the count reflects the folder as it is now.
    // -1 comes only after the error message.
    if (!carpeta_.empty() && !LlenarArchivos()) {
        ui_.Mensaje("NO SE PUEDE ACCEDER A LA CARPETA", " ERROR", Icono::Critico, Botones::Aceptar);
        return -1;
    }
    return file1_->count();
}

void SeleccionCarpeta::SeleccionArchivos() {
    seleccionados_.clear();
    for (int i = 0; i < file1_->count(); ++i) {
        if (file1_->item(i)->isSelected())
            seleccionados_ += file1_->item(i)->text().toStdString() + "\r";
    }
}

}  // namespace torv::gui

// The open-file dialog: Qt's own QFileDialog, not the desktop's through its
// platform theme, so that it is the same dialog wherever the program runs
// and the one that the tests drive.

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "widgets/qt6/ControlPeer.h"

namespace {

// Taken literally, "*.*" would hide the many Linux files whose names have no dot.
QString MaskOf(const std::string& AMask) {
    return AMask == "*.*" ? QStringLiteral("*") : QString::fromStdString(AMask);
}

// "Label (mask mask)", one entry per filter, as Qt writes them.
QStringList NameFilters(const WidgetSet::TOpenDialogOptions& AOptions) {
    QStringList Filters;
    for (const auto& [Label, Masks] : AOptions.Filters) {
        QStringList Shown;
        for (const std::string& Mask : Masks) Shown << MaskOf(Mask);
        Filters << QString::fromStdString(Label) + " (" + Shown.join(' ') + ')';
    }
    return Filters;
}

// Opens on the last file, selected in its folder; on its folder alone when
// the file has gone since, and where Qt likes when that has gone too.
void StartAt(QFileDialog& ADialog, const std::string& AFileName) {
    if (AFileName.empty()) return;
    const QFileInfo File(QFile::decodeName(QByteArray::fromStdString(AFileName)));
    if (File.exists() && !File.isDir()) {
        ADialog.setDirectory(File.absolutePath());
        ADialog.selectFile(File.fileName());
    } else if (File.absoluteDir().exists()) {
        ADialog.setDirectory(File.absolutePath());
    }
}

}  // namespace

bool WidgetSet::RunOpenDialog(const TOpenDialogOptions& AOptions, std::string& AFileName,
                              TFormPeer* AParent) {
    QFileDialog Dialog(WindowOf(AParent), QString::fromStdString(AOptions.Title));
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    Dialog.setNameFilters(NameFilters(AOptions));
    // Every kind of file, FIFOs and devices too, as GTK's chooser lists them.
    Dialog.setFilter(Dialog.filter() | QDir::System);
    StartAt(Dialog, AFileName);
    if (Dialog.exec() != QDialog::Accepted) return false;
    const QStringList Chosen = Dialog.selectedFiles();
    if (Chosen.isEmpty()) return false;
    // The file system's bytes, as the locale encodes a file name.
    AFileName = QFile::encodeName(Chosen.front()).toStdString();
    return true;
}

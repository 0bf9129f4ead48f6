// The open-file dialog: Qt's own QFileDialog, not the desktop's through its
// platform theme, so that it is the same dialog wherever the program runs
// and the one that the tests drive.

#include <QFile>
#include <QFileDialog>

#include "widgets/qt6/QtApplicationEnd.h"
#include "widgets/qt6/QtControlPeer.h"

namespace {

// "Label (pattern pattern)", one entry per filter, as Qt writes them; the
// dialog shows the labels alone, as the filter names its entries.
QStringList NameFilters(const std::vector<TFileFilter>& AFilters) {
    QStringList Filters;
    for (const TFileFilter& Filter : AFilters) {
        QStringList Patterns;
        for (const std::string& Pattern : Filter.Patterns)
            Patterns << QString::fromStdString(Pattern);
        Filters << QString::fromStdString(Filter.Label) + " (" + Patterns.join(' ') + ')';
    }
    return Filters;
}

QString FromFileSystem(const std::string& APath) {
    return QFile::decodeName(QByteArray::fromStdString(APath));
}

void StartAt(QFileDialog& ADialog, const TOpenDialogStart& AStart) {
    if (!AStart.SelectedFile.empty())
        ADialog.selectFile(FromFileSystem(AStart.SelectedFile));
    else if (!AStart.Folder.empty())
        ADialog.setDirectory(FromFileSystem(AStart.Folder));
}

}  // namespace

std::optional<std::string> WidgetSet::RunOpenDialog(const TOpenDialogOptions& AOptions,
                                                    TFormPeer* AParent) {
    QFileDialog Dialog(WindowOf(AParent), QString::fromStdString(AOptions.Title));
    Dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    Dialog.setNameFilters(NameFilters(AOptions.Filters));
    // Every kind of file, FIFOs and devices too, as GTK's chooser lists them.
    Dialog.setFilter(Dialog.filter() | QDir::System);
    StartAt(Dialog, AOptions.Start);
    const int Result = Dialog.exec();
    EndApplicationFirstAtExit();
    if (Result != QDialog::Accepted) return std::nullopt;
    const QStringList Chosen = Dialog.selectedFiles();
    if (Chosen.isEmpty()) return std::nullopt;
    // The file system's bytes, as the locale encodes a file name.
    return QFile::encodeName(Chosen.front()).toStdString();
}

#pragma once
// Qt's own dialogs in a scripted seam, for tests that link platform_widgets:
// what the program leaves to Qt (its question before a file is replaced, its
// message boxes' keys) is seen as a user sees it.

#include "platform/UQtUi.h"
#include "tests/support/UScriptedUi.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// Qt's own file dialogs; the rest scripted.
class TRealFileDialogsUi : public TScriptedUi {
public:
    TFileDialogResult fileDialog(const TFileDialogSpec& request) override
    {
        fileDialogs.append(request);
        return FDialogs.fileDialog(request);
    }

private:
    TQtUi FDialogs;
};

// Qt's own message boxes; the rest scripted.
class TRealBoxesUi : public TScriptedUi {
public:
    TModalResult messageBox(const TMessage& message) override
    {
        messages.append(message);
        return FBoxes.messageBox(message);
    }

private:
    TQtUi FBoxes;
};

// While it lives: the first Qt file dialog that comes up gets name typed into
// its name field and is saved (or closed, when it stays open); each Qt message
// box that comes up then is answered with "Yes" when replace, else "No", and
// its text kept in asked.
class TTypedSave {
public:
    TTypedSave(const QString& name, bool replace)
    {
        QObject::connect(&FWatcher, &QTimer::timeout, [this, name, replace] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                if (box == FAnswered)
                    return;
                FAnswered = box;
                asked << box->text();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !FTypedIn) {
                FTypedIn = true;
                dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
                QTimer::singleShot(0, dialog, [dialog] {
                    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
                    if (dialog->isVisible())
                        dialog->reject();
                });
            }
        });
        FWatcher.start(10);
    }

    QStringList asked;

private:
    bool FTypedIn = false;
    QPointer<QMessageBox> FAnswered;
    QTimer FWatcher;
};

// Qt's question before a save dialog replaces file, in the language of Qt's
// texts.
inline QString ReplaceQuestion(const QString& file)
{
    return QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?").arg(file);
}

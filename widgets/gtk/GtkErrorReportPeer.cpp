// The error report's box: GTK's message dialog.

#include "widgets/gtk/GtkControlPeer.h"

bool WidgetSet::RunErrorReport(const std::string& ATitle, const std::string& AText,
                               TFormPeer* AParent) {
    GtkWidgetPtr Box =
        OwnWidget(gtk_message_dialog_new(WindowOf(AParent), GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                         GTK_BUTTONS_NONE, "%s", AText.c_str()));
    gtk_window_set_title(GTK_WINDOW(Box.get()), ATitle.c_str());
    // The message can be selected and copied, to be searched for or passed
    // on: GTK+ 2 makes it so, GTK 3 only for users who browse with a caret.
    GListPtr Parts(gtk_container_get_children(
        GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(Box.get())))));
    for (GList* Part = Parts.get(); Part; Part = Part->next)
        if (GTK_IS_LABEL(Part->data)) gtk_label_set_selectable(GTK_LABEL(Part->data), TRUE);
    GtkWidget* Ok = gtk_button_new_with_label("OK");
    GtkWidget* Cancel = gtk_button_new_with_label("Cancel");
    gtk_dialog_add_action_widget(GTK_DIALOG(Box.get()), Ok, GTK_RESPONSE_OK);
    gtk_dialog_add_action_widget(GTK_DIALOG(Box.get()), Cancel, GTK_RESPONSE_CANCEL);
    gtk_widget_show(Ok);
    gtk_widget_show(Cancel);
    gtk_widget_set_can_default(Ok, TRUE);
    gtk_dialog_set_default_response(GTK_DIALOG(Box.get()), GTK_RESPONSE_OK);
    gtk_widget_grab_focus(Ok);
    return gtk_dialog_run(GTK_DIALOG(Box.get())) == GTK_RESPONSE_OK;
}

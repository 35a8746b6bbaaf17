// korvdesk's entry point: the application object does the rest.
#include "shell/app/KorvdeskApp.h"

int main(int argc, char** argv)
{
    CKorvdeskApp app;
    return AfxWinMain(argc, argv);
}

// korvdesk's entry point: the application object does the rest.
#include "app/KorvdeskApp.h"

int main(int argc, char** argv)
{
    CKorvdeskApp app;
    return AfxWinMain(argc, argv);
}

// Instwiz: installs or updates korvdesk. The wizard itself grows here; for now it starts and
// ends cleanly so that the deliverable is built and checked.
int main()
{
    return 0;
}

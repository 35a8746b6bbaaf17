// The view's command for the sample exposé; no menu item or control carries it.
#define ID_IA_EXPOSE 1630
